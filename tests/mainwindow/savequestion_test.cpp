// The questions asked before an album with unsaved changes gives way, met as
// the user meets them: closed by the close box or Escape they back out (the
// album, its unsaved mark and the main window stay, and the command that
// asked stops); their buttons do what they say.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "app/app.h"
#include "app/menubar.h"
#include "programtools.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"
#include "support/fixture.h"

namespace {
namespace savequestion {

// An album of one photo saved into `file`, then opened from it as the
// program starts.
void savedAlbum(const QString& file, const QString& picture)
{
    resetPellivoState();
    programtools::startProgram();
    Vars::ArraysRedim();
    Vars::ArrayAppend({"kept.jpg", "kept", "", programtools::colonOf(programtools::photo(picture)), "N", "0"});
    fw::Dialogs::get().queue(file);
    albumdoc::SaveAlbum();
    resetPellivoState();
    programtools::startProgram();
    App.Event_OpenDocument(FolderItem(file));
}

enum class Act { CloseBox, Escape, SaveCancelled, Save, Discard };

// What the question was and what became of it.
struct Seen {
    QString title;
    QRect frame;
    bool stillOpen = false; // the act did not end it
};

// Waits for the next question window and does `act` to it as a user would.
// A question the act leaves standing is noted and then answered by its second
// button, so the command cannot hang.
QTimer* answerNextQuestion(Act act, Seen& seen)
{
    auto* poll = new QTimer;
    poll->setInterval(2);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, &seen] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        poll->stop();
        seen.title = w->windowTitle();
        seen.frame = w->frameGeometry();
        QPushButton *save = nullptr, *other = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            (b->text() == QLatin1String("Save") ? save : other) = b;
        QPointer<QWidget> question(w);
        switch (act) {
        case Act::CloseBox: {
            QCloseEvent close; // what the window system sends for the close box
            QCoreApplication::sendEvent(w->windowHandle(), &close);
            break;
        }
        case Act::Escape: {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(w->focusWidget() ? w->focusWidget() : w, &escape);
            break;
        }
        case Act::Save:
        case Act::SaveCancelled:
            save->click();
            break;
        case Act::Discard:
            other->click();
            break;
        }
        QTimer::singleShot(0, [question, other, &seen] {
            QTimer::singleShot(0, [question, other, &seen] {
                if (question && question->isVisible()) {
                    seen.stillOpen = true;
                    other->click();
                }
            });
        });
    });
    poll->start();
    return poll;
}

} // namespace savequestion
} // namespace

class SaveQuestionTest : public PellivoTest {};

TEST_F(SaveQuestionTest, ClosingTheQuestionKeepsTheAlbumAndItsButtonsDoWhatTheySay)
{
    using namespace savequestion;
    const QString kNew = QStringLiteral("Save before New?");
    const QString kClose = QStringLiteral("Save before Close?");
    const QString kUnsaved = QStringLiteral("Unsaved changes to Album");
    const auto closeBox = [] {
        Main& m = Main::instance();
        QCloseEvent close;
        QCoreApplication::sendEvent(m.windowHandle(), &close);
        if (!m.isVisible())
            App.quitProgram(); // the last window closed
    };
    struct Command {
        const char* name;
        bool named; // the album has its own file, rather than being untitled
        QString question;
        std::function<void()> run;
        bool opensAFile = false; // the open dialog comes before the question
    };
    const Command commands[] = {
        {"New", true, kNew, [] { App._FileNew_Action(); }},
        {"Open", true, kUnsaved, [] { App._FileLoadConfig_Action(); }, true},
        {"Open Recent", true, kUnsaved, [] {
             Menu::instance().menuUpdate();
             App.RecentItems.action(1)->trigger(); // the other album, below a third
         }},
        {"Quit, named album", true, kClose, [] { App.quitProgram(); }},
        {"Quit, untitled album", false, kUnsaved, [] { App.quitProgram(); }},
        {"main window's close box, named album", true, kClose, closeBox},
        {"main window's close box, untitled album", false, kUnsaved, closeBox},
    };
    const struct {
        Act act;
        const char* name;
    } acts[] = {{Act::CloseBox, "close box"}, {Act::Escape, "Escape"}, {Act::SaveCancelled, "Save, its dialog cancelled"},
                {Act::Save, "Save"}, {Act::Discard, "the other button"}};

    const QString other = tempPath(QStringLiteral("Other.alf"));
    const QString third = tempPath(QStringLiteral("Third.alf"));
    const QString trip = tempPath(QStringLiteral("Trip.alf"));
    const QString savedAs = tempPath(QStringLiteral("Saved.alf"));
    for (const Command& cmd : commands) {
        for (const auto& a : acts) {
            SCOPED_TRACE(std::string(cmd.name) + ", " + a.name);
            savedAlbum(other, tempPath(QStringLiteral("Pictures/other.jpg")));
            QFile::remove(third);
            ASSERT_TRUE(QFile::copy(other, third));
            QFile::remove(savedAs);
            if (cmd.named) {
                savedAlbum(trip, tempPath(QStringLiteral("Pictures/kept.jpg")));
            } else {
                fw::Dialogs::get().queue(QStringLiteral("Discard"));
                App._FileNew_Action();
            }
            App.RecentItems.Add(FolderItem(other));
            App.RecentItems.Add(FolderItem(third));
            Main& m = Main::instance();
            m.show();
            m.move(90, 40);
            QCoreApplication::processEvents();
            // The unsaved edit.
            m.Event_DropObject({FolderItem(programtools::photo(tempPath(QStringLiteral("Pictures/added.jpg"))))});
            ASSERT_TRUE(albumdoc::unsavedChanges());
            if (a.act == Act::SaveCancelled && cmd.named)
                QFile::remove(trip); // its file gone, Save asks where to write
            const QByteArray tripBytes = programtools::fileBytes(trip);
            const QStringList contents = albumModel.contents;
            const QString title = m.windowTitle();
            const QString name = vars.AlbumName;
            QStringList recent;
            for (int i = 0; i < App.RecentItems.Count(); ++i)
                recent << App.RecentItems.File(i).path();
            bool ended = false;
            App.endProgram = [&ended] { ended = true; };

            fw::Dialogs::get().reset();
            fw::Dialogs::get().setQuestionWindowsShown(true);
            if (cmd.opensAFile)
                fw::Dialogs::get().queue(other);
            if (a.act == Act::SaveCancelled)
                fw::Dialogs::get().queue(QString());
            else if (a.act == Act::Save && !cmd.named)
                fw::Dialogs::get().queue(savedAs);
            Seen seen;
            QTimer* poll = answerNextQuestion(a.act, seen);
            cmd.run();
            QCoreApplication::processEvents();
            delete poll;
            App.endProgram = [] {};

            EXPECT_EQ(seen.title.toStdString(), cmd.question.toStdString());
            EXPECT_FALSE(seen.stillOpen) << "the question stayed open";
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(fw::Dialogs::get().pendingAnswers(), 0);
            // Over the main window, wherever that is.
            EXPECT_TRUE(m.frameGeometry().contains(seen.frame)) << seen.frame.x() << "," << seen.frame.y();
            EXPECT_LE((seen.frame.center() - m.frameGeometry().center()).manhattanLength(), 4);

            if (a.act == Act::Save || a.act == Act::Discard) {
                // Answered: the command went on.
                const QByteArray written = programtools::fileBytes(cmd.named ? trip : savedAs);
                EXPECT_EQ(written.contains(">added.jpg</Img"), a.act == Act::Save);
                const QString c = QString::fromLatin1(cmd.name);
                if (c == QLatin1String("New"))
                    EXPECT_TRUE(albumModel.contents.isEmpty());
                else if (c.startsWith(QLatin1String("Open")))
                    EXPECT_EQ(vars.AlbumFilePath.toStdString(), programtools::colonOf(other).toStdString());
                else
                    EXPECT_TRUE(ended);
                continue;
            }
            // Backed out: the command stopped; album, mark, window, file and
            // recent list as they were.
            EXPECT_FALSE(ended);
            EXPECT_TRUE(m.isVisible());
            EXPECT_EQ(albumModel.contents.join('|').toStdString(), contents.join('|').toStdString());
            EXPECT_EQ(m.OrderBox->ListCount(), contents.size());
            EXPECT_TRUE(albumdoc::unsavedChanges());
            EXPECT_EQ(m.windowTitle().toStdString(), title.toStdString());
            EXPECT_EQ(vars.AlbumName.toStdString(), name.toStdString());
            EXPECT_EQ(programtools::fileBytes(trip), tripBytes);
            EXPECT_FALSE(QFileInfo::exists(savedAs));
            QStringList nowRecent;
            for (int i = 0; i < App.RecentItems.Count(); ++i)
                nowRecent << App.RecentItems.File(i).path();
            EXPECT_EQ(nowRecent.join('|').toStdString(), recent.join('|').toStdString());
            EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join('|').toStdString();
        }
    }
}
