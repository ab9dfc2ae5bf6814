// "FTP Upload": the album's FTP account (server, user, password, folder,
// transfer type, passive mode, upload after each build) and the gateway to
// the connection: Browse FTP, and the hand-over the album builder uses.
#pragma once
#include <QList>
#include <functional>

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
    QLabel* hostLabel = nullptr;
    QLineEdit* pfldHost = nullptr;
    QLabel* userLabel = nullptr;
    QLineEdit* pfldUser = nullptr;
    QLabel* passwordLabel = nullptr;
    QLineEdit* pfldPassword = nullptr;
    QLabel* dirLabel = nullptr;
    QLineEdit* pfldDir = nullptr;
    QRadioButton* pradBinary = nullptr;
    QRadioButton* pradASCII = nullptr;
    QCheckBox* PASSBox = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* uploadButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* saveButton = nullptr; // "Save"

    QLabel* secretNote = nullptr; // shown when the keyring did not answer or did not store the password

    void Event_Open();
    // The one dialog, its fields filled from the album open now: a dialog
    // last filled from another album (Open, New, an import or Restore
    // Defaults came since) is filled again, its password from the keyring
    // for the new host and user. Every upload, Browse FTP and the menu's
    // FTP command reach the dialog through this.
    static StartUploadWin& forOpenAlbum();
    // The open album's FTP settings as one text, to tell whether the
    // dialog's fields (or the browser's connection data) came from it.
    static QString openAlbumAccount();
    // The album settings the fields were last filled from.
    const QString& filledFrom() const { return filledFrom_; }
    // The keyring has not answered yet for the password field.
    bool passwordPending() const { return passwordPending_; }
    // Runs `then` once the keyring has answered (or its limit has passed);
    // at once when nothing is pending.
    void whenPasswordKnown(std::function<void()> then);
    // Checks that user, password and host are filled in and hands the
    // account to the browser window; false after telling the user what is missing.
    bool SetFTPDefaults();
    void saveButton_Action();
    void browseButton_Action();
    void uploadButton_Action();
    void cancelButton_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void passwordAnswered(bool answered);
    void showSecretNote(const QString& text);
    QString filledFrom_;
    int fill_ = 0; // counts the fillings: a keyring answer for an earlier one is not heard
    bool passwordPending_ = false;
    bool passwordKnown_ = true; // the field shows what the keyring holds (or the user typed)
    QList<std::function<void()>> waiting_;
};
