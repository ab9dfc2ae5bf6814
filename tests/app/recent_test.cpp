#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QtEndian>

#include "app/app.h"
#include "app/menubar.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"
#include "support/fixture.h"

using RecentTest = PellivoTest;

namespace {

void startProgram()
{
    Menu::instance();
    _ApplicationAddMenuHandlers();
    App.Event_Open();
}

QStringList recentNames()
{
    QStringList names;
    for (int i = 0; i < App.RecentItems.Count(); ++i)
        names << App.RecentItems.File(i).Name();
    return names;
}

// The captions of the Open Recent submenu, above its separator.
QStringList submenuCaptions()
{
    QStringList captions;
    for (QAction* a : Menu::instance().menu(QStringLiteral("FileOpenRecent"))->actions()) {
        if (a->isSeparator())
            break;
        captions << a->text();
    }
    return captions;
}

QByteArray record(qint32 length, const QByteArray& bytes)
{
    char head[4];
    qToLittleEndian<qint32>(length, head);
    return QByteArray(head, 4) + bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class RecentFiles : public RecentTest {
protected:
    FolderItem album(const QString& name)
    {
        writeFile(tempPath(name), "album");
        return FolderItem(tempPath(name));
    }
};

// Six albums keep the five newest, newest first; the same album again moves
// to the top without a second entry; the list survives a restart.
TEST_F(RecentFiles, SixSavesKeepFiveNewestFirstAndSurviveRestart)
{
    startProgram();
    for (const char* name : {"1.alf", "2.alf", "3.alf", "4.alf", "5.alf", "6.alf"})
        App.RecentItems.Add(album(QLatin1String(name)));
    EXPECT_EQ(recentNames(), (QStringList{"6.alf", "5.alf", "4.alf", "3.alf", "2.alf"}));
    App.RecentItems.Add(album(QStringLiteral("4.ALF"))); // same file by a name in other letter case
    EXPECT_EQ(recentNames(), (QStringList{"4.ALF", "6.alf", "5.alf", "3.alf", "2.alf"}));
    EXPECT_EQ(submenuCaptions(), recentNames());

    App.SaveRecentItems();
    resetPellivoState();
    startProgram();
    EXPECT_EQ(recentNames(), (QStringList{"4.ALF", "6.alf", "5.alf", "3.alf", "2.alf"}));
    EXPECT_EQ(submenuCaptions(), recentNames());
}

// An album saved through the window tops the list (the window hands the
// saved file to the application, which keeps the list).
TEST_F(RecentFiles, ASavedAlbumTopsTheList)
{
    startProgram();
    App.RecentItems.Add(album(QStringLiteral("older.alf")));
    const QString file = tempPath(QStringLiteral("Trip.alf"));
    fw::Dialogs::get().queue(file);
    App._FileSaveAlbumAs_Action();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(recentNames(), (QStringList{"Trip.alf", "older.alf"}));
}

// The file holds, oldest first, a little-endian length and the album's
// absolute path in UTF-8.
TEST_F(RecentFiles, FileFormat)
{
    startProgram();
    const FolderItem a = album(QStringLiteral("älbum.alf"));
    const FolderItem b = album(QStringLiteral("b.alf"));
    App.RecentItems.Add(a);
    App.RecentItems.Add(b);
    const QByteArray pa = a.path().toUtf8(), pb = b.path().toUtf8();
    EXPECT_EQ(App.RecentItems.Data(), record(qint32(pa.size()), pa) + record(qint32(pb.size()), pb));
}

// Damaged recent files start cleanly: what is whole is read, the rest is
// left, and nothing hangs.
TEST_F(RecentFiles, DamagedFilesStartCleanly)
{
    const QByteArray good = album(QStringLiteral("good.alf")).path().toUtf8();
    const QByteArray gone = tempPath(QStringLiteral("gone.alf")).toUtf8();
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList names;
    } cases[] = {
        {"empty", QByteArray(), {}},
        {"length past the end", record(qint32(good.size()), good) + record(1000, good), {"good.alf"}},
        {"negative length", record(qint32(good.size()), good) + record(-5, good), {"good.alf"}},
        {"huge negative length", record(INT32_MIN, good), {}},
        {"short tail", record(qint32(good.size()), good) + QByteArray("\x01\x02", 2), {"good.alf"}},
        {"zero length", record(0, QByteArray()) + record(qint32(good.size()), good), {"good.alf"}},
        {"album gone", record(qint32(gone.size()), gone), {}},
        {"not a path", record(3, "abc"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetPellivoState();
        QDir().mkpath(tempPath(QStringLiteral("xdg-data/Pellivo Web Albums")));
        prefs::appStoreFolder = FolderItem(tempPath(QStringLiteral("xdg-data/Pellivo Web Albums")));
        writeFile(App.RecentItemsFile().path(), c.bytes);
        startProgram();
        EXPECT_EQ(recentNames(), c.names);
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    }
}

// Choosing an entry opens its album and moves it to the top.
TEST_F(RecentFiles, ChoosingAnEntryOpensIt)
{
    startProgram();
    App.RecentItems.Add(album(QStringLiteral("a.alf")));
    App.RecentItems.Add(album(QStringLiteral("b.alf")));
    // Albums written by the program (a file that is no album is refused),
    // and no unsaved change to ask about.
    for (const char* name : {"a.alf", "b.alf"})
        ASSERT_TRUE(albumdoc::writeAlbumDocument(FolderItem(tempPath(QLatin1String(name)))));
    albumdoc::markSaved();
    App.RecentItems.action(1)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(recentNames(), (QStringList{"a.alf", "b.alf"})) << fw::Dialogs::get().messages().join(" | ").toStdString();
    // A deleted album stays listed; choosing it does nothing.
    QFile::remove(tempPath(QStringLiteral("b.alf")));
    fw::Dialogs::get().reset();
    App.RecentItems.action(1)->trigger();
    EXPECT_EQ(recentNames().size(), 2);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

// Quit writes the recent list; the unsaved-changes question comes only with
// the modified mark, and its answers do what they say.
TEST_F(RecentTest, QuitAsksAboutUnsavedChanges)
{
    int ended = 0;
    auto start = [&] {
        resetPellivoState();
        startProgram();
        App.endProgram = [&] { ++ended; };
    };
    fw::Dialogs& d = fw::Dialogs::get();

    start();
    App.quitProgram();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(App.RecentItemsFile().Exists());
    // Named after the program, in its support folder.
    EXPECT_EQ(App.RecentItemsFile().Name().toStdString(), "Pellivo Recent Albums");
    EXPECT_EQ(App.RecentItemsFile().Parent().Name().toStdString(), "Pellivo Web Albums");
    for (const fw::Asked& a : d.asked())
        EXPECT_NE(a.kind, QStringLiteral("confirm"));

    // Don't Save: nothing is saved.
    start();
    albumModel.ModifiedMBS = true;
    d.queue(QStringLiteral("Don't Save"));
    App.Event_Close();
    ASSERT_FALSE(d.asked().isEmpty());
    EXPECT_EQ(d.asked().last().kind, QStringLiteral("confirm"));
    EXPECT_EQ(d.asked().last().text,
              QStringLiteral("Unsaved Changes to your album. Do you want to save the album setup before quitting?"));
    EXPECT_EQ(d.asked().last().buttons, (QStringList{"Save", "Don't Save"}));

    // Save on an untitled album asks for a file; cancelling it saves nothing.
    start();
    albumModel.ModifiedMBS = true;
    d.queue(QStringLiteral("Save"));
    d.queue(QString());
    App.Event_Close();
    EXPECT_EQ(d.asked().last().kind, QStringLiteral("save"));
    EXPECT_EQ(d.pendingAnswers(), 0);

    // Save on an album with a file of its own writes it there.
    start();
    const QString file = tempPath(QStringLiteral("Trip.alf"));
    albumModel.ModifiedMBS = true;
    d.queue(QStringLiteral("Save"));
    d.queue(file);
    App.Event_Close(); // the first save asks where
    ASSERT_TRUE(QFile::exists(file));
    albumModel.ModifiedMBS = true;
    d.queue(QStringLiteral("Save"));
    App.Event_Close(); // now it saves without asking
    EXPECT_EQ(d.asked().last().kind, QStringLiteral("confirm"));
    EXPECT_FALSE(albumModel.ModifiedMBS);
}

// A failure while writing the recent list does not skip the question.
TEST_F(RecentTest, RecentListFailureStillAsks)
{
    startProgram();
    prefs::appStoreFolder = FolderItem();
    albumModel.ModifiedMBS = true;
    fw::Dialogs::get().queue(QStringLiteral("Don't Save"));
    App.Event_Close();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"Error in app.close"});
    EXPECT_EQ(fw::Dialogs::get().pendingAnswers(), 0);
}

// Quitting during a build cancels it and quits once it has returned.
TEST_F(RecentTest, QuitDuringBuildCancelsItFirst)
{
    startProgram();
    int ended = 0;
    App.endProgram = [&] { ++ended; };
    fw::Thread* thread = Main::instance().BuildThread;
    bool sawCancel = false;
    ASSERT_TRUE(thread->Run([&] {
        while (!vars.cancelEverything)
            thread->YieldNow();
        sawCancel = true;
    }));
    // The user quits while the build body is between two of its steps.
    bool runningAtQuit = false;
    QTimer::singleShot(0, [&] {
        runningAtQuit = thread->isRunning();
        App.quitProgram();
        EXPECT_EQ(ended, 0);
    });
    for (int i = 0; i < 100 && ended == 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(runningAtQuit);
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(ended, 1);
}

// Albums of one name in two folders are two entries with one caption; a
// limit of 0 keeps nothing.
TEST_F(RecentFiles, SameNameElsewhereAndZeroLimit)
{
    startProgram();
    QDir().mkpath(tempPath(QStringLiteral("other")));
    App.RecentItems.Add(album(QStringLiteral("Trip.alf")));
    App.RecentItems.Add(album(QStringLiteral("other/Trip.alf")));
    EXPECT_EQ(submenuCaptions(), (QStringList{"Trip.alf", "Trip.alf"}));

    App.RecentItems.setLimit(-3);
    EXPECT_EQ(App.RecentItems.Limit(), 0);
    App.RecentItems.Add(album(QStringLiteral("third.alf")));
    EXPECT_EQ(App.RecentItems.Count(), 0);
    EXPECT_TRUE(submenuCaptions().isEmpty());
}
