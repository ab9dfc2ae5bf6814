// The small questions before an album is thrown away: "Save before New?",
// "Save before Close?" and the unsaved-changes question at quit. Save applies
// the Save Album rule; the other button goes on without saving. A question
// closed unanswered (its close box, Escape) and a Save that saved nothing (its
// dialog cancelled, its write failed) stop the caller, so the album it was
// about to throw away stays: none of these questions has a Cancel button, and
// the close box is how a user backs out.
#pragma once
#include <QLabel>
#include <QPushButton>

#include "framework/controls.h"
#include "framework/single.h"
#include "framework/window.h"
#include "settings/albumdocument.h"

class SaveBeforeWin : public fw::Window {
public:
    // Shows the question modally, centred over the main window, and returns
    // once it is dismissed: false when the caller stops (the question closed
    // unanswered, or Save chosen and the album not saved). Under a dialog
    // script the queued answer names the button pressed; any other answer is
    // the question closed.
    bool ShowModal();
    void SaveButton_Action();
    void CancelButton_Action();

    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* QuestionText = nullptr;
    fw::Canvas *LeftFilm = nullptr, *MiddleFilm = nullptr, *RightFilm = nullptr;

protected:
    SaveBeforeWin(const QString& title, const QString& cancelCaption, const QString& question);
    // How the question goes away after either button.
    virtual void dismiss() = 0;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Closed unanswered: the caller stops.
    void closeUnanswered();
    bool done_ = false;
    bool stop_ = false; // closed unanswered, or Save chosen and nothing written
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

// True once the closing of the main window has put the unsaved-changes
// question (in either form), so the end of the program asks no more. A new
// main window starts with it false.
bool& closeQuestionPut();

// "Unsaved changes to Album": asked when the program ends (or an album is
// opened over one) with changes not saved. The caller saves on "Save".
class DirtyWindow : public fw::Window, public fw::Single<DirtyWindow> {
public:
    DirtyWindow();
    // Shows the question (what the album is about to give way to, quitting
    // or another album) modally over the main window, and says what the user
    // did: a button, or closed it unanswered (its close box, Escape). Under a
    // dialog script the queued answer names the button pressed; any other
    // answer is the question closed.
    albumdoc::UnsavedChoice ask(const QString& question);
    void DontSaveButton_Action();
    void SaveButton_Action();

    QLabel* QuestionText = nullptr;
    QPushButton* DontSaveButton = nullptr;
    QPushButton* SaveButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Until a button is pressed: closed unanswered (the close box, Escape).
    albumdoc::UnsavedChoice choice_ = albumdoc::UnsavedChoice::Closed;
};
