// "FTP Upload in progress ...": the status line and transcript of an upload
// that runs without the server browser, and Cancel, which stops it.
#pragma once
#include "framework/single.h"
#include "framework/window.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QPlainTextEdit;
class QToolButton;

class UploadWin : public fw::Window, public fw::Single<UploadWin> {
public:
    UploadWin();

    QLabel* infStatus = nullptr;
    QPlainTextEdit* fldLog = nullptr;
    QPushButton* cancelButton = nullptr;
    QToolButton* logTriangle = nullptr;
    QProgressBar* progressBar = nullptr; // bytes of the whole upload

    // Shows the window for a new upload: the status and bar start afresh,
    // the log goes on below the last upload's.
    void startUpload();

    void cancelButton_Action();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent* event) override;
};
