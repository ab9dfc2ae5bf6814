// "FTP Upload in progress ...": the status line and transcript of an upload
// that runs without the server browser, and Cancel, which stops it.
#pragma once
#include "framework/single.h"
#include "framework/window.h"

class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;

class UploadWin : public fw::Window, public fw::Single<UploadWin> {
public:
    UploadWin();

    QLabel* infStatus = nullptr;
    QTextEdit* fldLog = nullptr;
    QPushButton* cancelButton = nullptr;
    QToolButton* DisclosureTriangle1 = nullptr;

    void cancelButton_Action();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent* event) override;
};
