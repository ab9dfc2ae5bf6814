// Save, Cancel and the dialog's closing.
#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

#include "framework/guard.h"
#include "mainwindow/main.h"
#include "prefsdialog/mainprefswin.h"
#include "settings/albummodel.h"

void MainPrefsWin::Event_Open()
{
    table_.load();
}

void MainPrefsWin::SaveButton_Action()
{
    setWindowTitle(QStringLiteral("Page Properties... saving"));
    SaveTimer->start();
}

void MainPrefsWin::SaveTimer_Action()
{
    // One build reads one set of settings: a save made while a build runs
    // waits for its end.
    if (Main::exists() && Main::instance().buildActive()) {
        SaveTimer->start();
        return;
    }
    bool committed = false;
    fw::guard(QStringLiteral("MainPrefsWin.Timer1"), [&] {
        // Every check runs before anything is written, so a refused save
        // leaves every setting as it was.
        if (!table_.checksPass())
            return;
        table_.commit();
        // The settings live only in the album document: the album now has
        // changes that quitting must not lose unasked.
        // The mark lives in the album model: no window is made for it.
        albumModel.ModifiedMBS = true;
        committed = true;
    });
    if (!committed)
        return;
    setWindowTitle(QStringLiteral("Page Properties"));
    closeDialog();
}

void MainPrefsWin::CancelButton1_Action()
{
    setWindowTitle(QStringLiteral("Page Properties"));
    closeDialog();
}

void MainPrefsWin::reject()
{
    // Escape does not press Cancel.
}

void MainPrefsWin::closeEvent(QCloseEvent* event)
{
    if (ending()) {
        event->accept();
        return;
    }
    // The window has no close box; a close asked for by the window manager
    // is Cancel.
    event->ignore();
    CancelButton1_Action();
}

void MainPrefsWin::closeDialog()
{
    if (ending())
        return;
    // A pending save must not run after the dialog has gone.
    SaveTimer->stop();
    // The next opening makes a new dialog loaded from the settings as they are then.
    endOnce();
}
