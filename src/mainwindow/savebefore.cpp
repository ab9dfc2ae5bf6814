#include "mainwindow/savebefore.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/locks.h"
#include "framework/modal.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"
#include "settings/albumdocument.h"

SaveBeforeWin::SaveBeforeWin(const QString& title, const QString& cancelCaption, const QString& question)
    : fw::Window(title, 400, 100)
{
    setMinMax(64, 64, 32000, 32000);
    SaveButton = new QPushButton(QStringLiteral("Save"));
    fw::place(SaveButton, this, 312, 73, 69, 20);
    SaveButton->setDefault(true);
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Action(); });
    CancelButton = new QPushButton(cancelCaption);
    fw::place(CancelButton, this, 8, 73, 69, 20);
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    QuestionText = new QLabel(question);
    QuestionText->setTextFormat(Qt::PlainText);
    QuestionText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QuestionText->setWordWrap(true);
    fw::place(QuestionText, this, 20, 6, 361, 55);
    fw::Canvas** canvases[] = {&LeftFilm, &MiddleFilm, &RightFilm};
    const int lefts[] = {126, 177, 229};
    for (int i = 0; i < 3; ++i) {
        *canvases[i] = new fw::Canvas;
        (*canvases[i])->setBackdrop(res::film());
        (*canvases[i])->setFocusPolicy(Qt::NoFocus);
        fw::place(*canvases[i], this, lefts[i], 67, 32, 32);
    }
    setTabOrder(SaveButton, CancelButton);
}

bool SaveBeforeWin::ShowModal()
{
    done_ = false;
    stop_ = false;
    fw::Dialogs& d = fw::Dialogs::get();
    if (d.scriptsQuestionWindows()) {
        // The script answers with a button's caption; anything else is the
        // question closed by its close box.
        const QString answer = d.confirm(windowTitle(), QuestionText->text(),
                                         {SaveButton->text(), CancelButton->text()});
        if (answer == SaveButton->text())
            SaveButton_Action();
        else if (answer == CancelButton->text())
            CancelButton_Action();
        else
            closeUnanswered();
        return !stop_;
    }
    // The question belongs to the album in the main window: it stands over it.
    if (Main::exists())
        placeCentredOver(Main::instance());
    fw::showModal(*this);
    return !stop_;
}

void SaveBeforeWin::SaveButton_Action()
{
    // A failed save reports itself; the question goes away all the same, and
    // the caller learns that nothing was saved.
    bool saved = false;
    try {
        saved = albumdoc::SaveAlbum();
    } catch (...) {
        // Safe: SaveAlbum shows its own failure and keeps the unsaved mark;
        // the caller stops as for any save that wrote nothing.
    }
    stop_ = !saved;
    done_ = true;
    dismiss();
}

void SaveBeforeWin::CancelButton_Action()
{
    done_ = true;
    dismiss();
}

void SaveBeforeWin::closeUnanswered()
{
    stop_ = true;
    done_ = true;
    dismiss();
}

void SaveBeforeWin::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SaveButton_Action();
        return;
    }
    // Escape backs out as the close box does.
    if (event->key() == Qt::Key_Escape) {
        if (!done_)
            closeUnanswered();
        return;
    }
    fw::Window::keyPressEvent(event);
}

void SaveBeforeWin::closeEvent(QCloseEvent* event)
{
    // The close box backs out: nothing saved, nothing discarded, and the
    // command that asked stops. The question goes away as after a button.
    if (!done_) {
        stop_ = true;
        done_ = true;
        event->ignore();
        QTimer::singleShot(0, this, [this] { dismiss(); });
        return;
    }
    fw::Window::closeEvent(event);
}

SaveBeforeNewWin::SaveBeforeNewWin()
    : SaveBeforeWin(QStringLiteral("Save before New?"), QStringLiteral("Discard"),
                    QStringLiteral("Do you want to save the album and make a new album.\n"
                                   "OR \n"
                                   "Discard the changes and just start a new album."))
{
}

void SaveBeforeNewWin::dismiss()
{
    hide();
    deleteLater();
}

SaveBeforeCloseWin::SaveBeforeCloseWin()
    : SaveBeforeWin(QStringLiteral("Save before Close?"), QStringLiteral("Close"),
                    QStringLiteral("Do you want to save the album and then close Pellivo.\n"
                                   "OR \n"
                                   "Discard the changes and close Pellivo."))
{
}

void SaveBeforeCloseWin::dismiss()
{
    fw::guardMessage(QStringLiteral("error in SaveBeforeCloseWin.close"), [this] { hide(); });
}

bool& closeQuestionPut()
{
    static bool put = false;
    return put;
}

DirtyWindow::DirtyWindow() : fw::Window(QStringLiteral("Unsaved changes to Album"), 464, 105)
{
    setMinMax(64, 64, 32000, 32000);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    QuestionText = new QLabel(albumdoc::unsavedChangesQuestion());
    QuestionText->setTextFormat(Qt::PlainText);
    QuestionText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QuestionText->setWordWrap(true);
    fw::place(QuestionText, this, 20, 14, 424, 39);
    DontSaveButton = new QPushButton(QStringLiteral("Don't Save"));
    fw::place(DontSaveButton, this, 20, 65, 100, 20);
    connect(DontSaveButton, &QPushButton::clicked, this, [this] { DontSaveButton_Action(); });
    SaveButton = new QPushButton(QStringLiteral("Save"));
    fw::place(SaveButton, this, 344, 65, 100, 20);
    SaveButton->setDefault(true);
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Action(); });
    setTabOrder(DontSaveButton, SaveButton);
}

albumdoc::UnsavedChoice DirtyWindow::ask(const QString& question)
{
    using albumdoc::UnsavedChoice;
    choice_ = UnsavedChoice::Closed;
    QuestionText->setText(question);
    fw::Dialogs& d = fw::Dialogs::get();
    if (d.scriptsQuestionWindows()) {
        const QString answer =
            d.confirm(QuestionText->text(), windowTitle(), {SaveButton->text(), DontSaveButton->text()});
        return answer == SaveButton->text()           ? UnsavedChoice::Save
            : answer == DontSaveButton->text() ? UnsavedChoice::DontSave
                                               : UnsavedChoice::Closed;
    }
    // The question is about the album in the main window: it stands over it.
    if (Main::exists() && Main::instance().isVisible())
        placeCentredOver(Main::instance());
    fw::showModal(*this);
    return choice_;
}

void DirtyWindow::DontSaveButton_Action()
{
    choice_ = albumdoc::UnsavedChoice::DontSave;
    hide();
}

void DirtyWindow::SaveButton_Action()
{
    choice_ = albumdoc::UnsavedChoice::Save;
    hide();
}

void DirtyWindow::keyPressEvent(QKeyEvent* event)
{
    // Return presses Save; Escape presses neither button and backs out, as
    // the close box does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SaveButton_Action();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        choice_ = albumdoc::UnsavedChoice::Closed;
        hide();
        return;
    }
    fw::Window::keyPressEvent(event);
}

