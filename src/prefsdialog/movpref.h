// "Movie Preferences": the kind of movie embedding in a small window of its
// own, opened from the movie preview. Save stores the choice and hides the
// window (it keeps its choice for the next showing); Cancel closes it.
#pragma once
#include "framework/single.h"
#include "framework/window.h"
#include "prefsdialog/movietypes.h"

class QPushButton;

class MovPref : public fw::Window, public fw::Single<MovPref> {
public:
    MovPref();

    // The accessor's show: a new window runs its open step first.
    static MovPref& showWindow();

    prefs::MovieTypeChoice choice;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void Event_Open();
    void SaveButton_Action();
    void CancelButton_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
};
