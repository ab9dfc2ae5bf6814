// "FTP Upload": the album's FTP account (server, user, password, folder,
// transfer type, passive mode, upload after each build) and the gateway to
// the connection: Browse FTP, and the hand-over the album builder uses.
#pragma once
#include "framework/single.h"
#include "framework/window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class StartUploadWin : public fw::Window, public fw::Single<StartUploadWin> {
public:
    StartUploadWin();

    QCheckBox* ftpautobox = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* pfldHost = nullptr;
    QLabel* StaticText3 = nullptr;
    QLineEdit* pfldUser = nullptr;
    QLabel* StaticText4 = nullptr;
    QLineEdit* pfldPassword = nullptr;
    QLabel* StaticText5 = nullptr;
    QLineEdit* pfldDir = nullptr;
    QRadioButton* pradBinary = nullptr;
    QRadioButton* pradASCII = nullptr;
    QCheckBox* PASSBox = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* uploadButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* PushButton1 = nullptr; // "Save"

    void Event_Open();
    // Checks that user, password and host are filled in and hands the
    // account to the browser window; false after telling the user what is missing.
    bool SetFTPDefaults();
    void PushButton1_Action();
    void browseButton_Action();
    void uploadButton_Action();
    void cancelButton_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
