// The two small questions before an album is thrown away: "Save before New?"
// and "Save before Close?". Save applies the Save Album rule; the other button
// (and the close box) goes on without saving. Neither can stop the caller.
#pragma once
#include <QLabel>
#include <QPushButton>

#include "framework/controls.h"
#include "framework/single.h"
#include "framework/window.h"

class SaveBeforeWin : public fw::Window {
public:
    // Shows the question modally and returns once it is dismissed. Under a
    // dialog script the queued answer names the button pressed.
    void ShowModal();
    void SaveButton_Action();
    void CancelButton_Action();

    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* StaticText2 = nullptr;
    fw::Canvas *Canvas1 = nullptr, *Canvas2 = nullptr, *Canvas3 = nullptr;

protected:
    SaveBeforeWin(const QString& title, const QString& cancelCaption, const QString& question);
    // How the question goes away after either button.
    virtual void dismiss() = 0;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool done_ = false;
};

class SaveBeforeNewWin : public SaveBeforeWin, public fw::Single<SaveBeforeNewWin> {
public:
    SaveBeforeNewWin();

protected:
    void dismiss() override; // closed; made anew next time
};

class SaveBeforeCloseWin : public SaveBeforeWin, public fw::Single<SaveBeforeCloseWin> {
public:
    SaveBeforeCloseWin();

protected:
    void dismiss() override; // hidden; kept for the rest of the run
};
