#include "prefsdialog/movpref.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "mainwindow/main.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/moviespage.h"
#include "settings/albummodel.h"
#include "settings/vars.h"

MovPref::MovPref() : fw::Window(QStringLiteral("Movie Preferences"), 365, 272)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    choice.create(this, QPoint(15, 12), 335, 78);
    // The widest caption keeps the same 15-pixel margin on the right as the
    // buttons on the left: the window is made wide enough for it.
    int widest = 335;
    for (QRadioButton* b : {choice.QuickTimeRadio, choice.MediaPlayerRadio, choice.BasicEmbedRadio})
        widest = std::max(widest, b->sizeHint().width());
    const int width = 15 + widest + 15;
    for (QRadioButton* b : {choice.QuickTimeRadio, choice.MediaPlayerRadio, choice.BasicEmbedRadio})
        b->resize(widest, b->height());
    setMinMax(width, 272, width, 272);
    resize(width, 272);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setGeometry(15, 244, 69, 20);
    SaveButton = new QPushButton(QStringLiteral("Save"), this);
    SaveButton->setGeometry(width - 15 - 69, 244, 69, 20);
    SaveButton->setDefault(true);
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Action(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
}

MovPref& MovPref::showWindow()
{
    const bool fresh = !exists();
    MovPref& w = instance();
    if (fresh)
        w.Event_Open();
    w.bringForward();
    return w;
}

void MovPref::Event_Open()
{
    choice.select(vars.QTMovieType);
    hide();
}

void MovPref::SaveButton_Action()
{
    vars.QTMovieType = choice.value();
    // An open settings dialog shows the same choice, so its own Save does
    // not write back the one it loaded.
    if (MainPrefsWin::exists())
        if (auto* page = dynamic_cast<prefs::MoviesPage*>(MainPrefsWin::instance().pageWidget(11)))
            page->choice.select(vars.QTMovieType);
    Main::instance().albumChanged();
    hide();
}

void MovPref::CancelButton_Action()
{
    endOnce();
}

void MovPref::closeEvent(QCloseEvent* event)
{
    if (ending()) {
        event->accept();
        return;
    }
    // No close box: a close asked for by the window manager is Cancel.
    event->ignore();
    CancelButton_Action();
}

void MovPref::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SaveButton->click();
        return;
    }
    // Escape does nothing.
    if (event->key() == Qt::Key_Escape)
        return;
    fw::Window::keyPressEvent(event);
}
