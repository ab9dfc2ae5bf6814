#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <sys/stat.h>

#include "app/app.h"
#include "app/menubar.h"
#include "app/supportfolder.h"
#include "app/unhandled.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "settings/albumdocument.h"
#include "platform/movie.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "support/fixture.h"

using StartupTest = PellivoTest;

namespace {
QString supportPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Pellivo Web Albums");
}

void startProgram()
{
    Menu::instance();
    _ApplicationAddMenuHandlers();
    App.Event_Open();
}
} // namespace

// The first start makes the support folder in the user's data folder, fills
// it, and opens the main window with the start-up values set.
TEST_F(StartupTest, FirstStartFillsSupportFolder)
{
    startProgram();
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << qPrintable(fw::Dialogs::get().messages().join("|"));
    EXPECT_TRUE(supportPath().startsWith(tempPath()));
    EXPECT_EQ(prefs::appStoreFolder.path(), supportPath());
    EXPECT_TRUE(QFile::exists(supportPath() + QStringLiteral("/Frame images/Wood.png")));
    EXPECT_EQ(appState.CurrentVersionZRV, QStringLiteral("5.0.0 "));
    EXPECT_EQ(appState.kBreak, QStringLiteral(":"));
    EXPECT_EQ(appState.KCr, QStringLiteral("\r"));
    ASSERT_TRUE(Main::exists());
    EXPECT_TRUE(Main::instance().isVisible());
    EXPECT_EQ(Main::instance().layout()->menuBar(), &Menu::instance());
}

// The main window opens with its content area at its designed size under
// the menu bar and the toolbar, and its limits hold the content area between
// 710 x 550 and 2100 x 2100.
TEST_F(StartupTest, MainWindowContentAreaHasItsDesignedSizes)
{
    startProgram();
    Main& m = Main::instance();
    QCoreApplication::processEvents();
    EXPECT_EQ(m.Content->size(), QSize(710, 592));
    const std::pair<QSize, QSize> asked[] = {{{100, 100}, {710, 550}}, {{5000, 5000}, {2100, 2100}}};
    for (const auto& [window, content] : asked) {
        m.resize(window);
        QCoreApplication::processEvents();
        EXPECT_EQ(m.Content->size(), content);
    }
}

// Later starts leave the folder as they find it, even an emptied one.
TEST_F(StartupTest, LaterStartsLeaveFolderAlone)
{
    QDir().mkpath(supportPath());
    startProgram();
    EXPECT_TRUE(QDir(supportPath()).isEmpty());

    resetPellivoState();
    QDir(supportPath()).removeRecursively();
    startProgram();
    QFile::remove(supportPath() + QStringLiteral("/Frame images/Wood.png"));
    resetPellivoState();
    startProgram();
    EXPECT_FALSE(QFile::exists(supportPath() + QStringLiteral("/Frame images/Wood.png")));
    EXPECT_TRUE(QFile::exists(supportPath() + QStringLiteral("/Frame images/Thin black.png")));
}

// Entries that would land outside the folder are refused and write nothing
// there; the others are installed.
TEST_F(StartupTest, InstallRefusesEntriesOutsideFolder)
{
    const QString source = tempPath(QStringLiteral("source.txt"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const QString root = tempPath(QStringLiteral("box/support"));
    const QString outside = tempPath(QStringLiteral("outside"));
    QDir().mkpath(root);
    QDir().mkpath(outside);
    QFile::link(outside, root + QStringLiteral("/link"));
    QFile::link(source, tempPath(QStringLiteral("sourcelink")));

    const QList<support::Entry> entries{
        {QStringLiteral("../x"), source},
        {QStringLiteral("a/../../y"), source},
        {tempPath(QStringLiteral("box/z")), source},
        {QStringLiteral("link/w"), source},
        {QStringLiteral("fromlink"), tempPath(QStringLiteral("sourcelink"))},
        {QStringLiteral("Frame images/ok.txt"), source},
    };
    EXPECT_EQ(support::install(entries, FolderItem(root)), 5);
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/Frame images/ok.txt")));
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("box/x"))));
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("box/y"))));
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("box/z"))));
    EXPECT_TRUE(QDir(outside).isEmpty());
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/fromlink")));
}

TEST(VersionText, StagesAndBlanks)
{
    EXPECT_EQ(PellivoApp::versionText(5, 1, 2, 3, 0), QStringLiteral("5.1.2 "));
    EXPECT_EQ(PellivoApp::versionText(5, 1, 2, 2, 3), QStringLiteral("5.1.2  Beta 3"));
    EXPECT_EQ(PellivoApp::versionText(5, 1, 2, 1, 7), QStringLiteral("5.1.2  Alpha 7"));
    EXPECT_EQ(PellivoApp::versionText(5, 1, 2, 4, 9), QStringLiteral("5.1.2 "));
}

// Movies are used when the library is there, unless JPEG-only mode is asked for.
TEST_F(StartupTest, QuickModeAndJpegOnlySwitch)
{
    startProgram();
    EXPECT_EQ(appState.quick, movie::available() ? 1 : 0);
    if (movie::available())
        EXPECT_EQ(vars.AboutQuickText, QStringLiteral("QuickTime installed "));

    resetPellivoState();
    qputenv("PELLIVO_JPEG_ONLY", "1");
    startProgram();
    qunsetenv("PELLIVO_JPEG_ONLY");
    EXPECT_EQ(appState.quick, 0);
    EXPECT_EQ(vars.AboutQuickText, QStringLiteral("QuickTime Not Installed  - JPEG only Mode"));

    resetPellivoState();
    App.forceJpegOnly = true;
    startProgram();
    EXPECT_EQ(appState.quick, 0);
}

// A failure that no handler caught is shown with its class and text, and the
// program goes on.
TEST_F(StartupTest, UnhandledFailureIsReportedAndProgramGoesOn)
{
    const bool delivered = deliverReportingFailures([]() -> bool { throw std::out_of_range("index 7"); });
    EXPECT_FALSE(delivered);
    ASSERT_EQ(fw::Dialogs::get().messages().size(), 1);
    EXPECT_EQ(fw::Dialogs::get().messages().first(), QStringLiteral("std::out_of_range\n\nindex 7"));
    EXPECT_TRUE(deliverReportingFailures([] { return true; }));
    EXPECT_FALSE(App.Event_UnhandledException(nullptr));
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 1);
}

// A document that has gone meanwhile changes nothing and shows nothing.
TEST_F(StartupTest, OpenDocumentThatIsGone)
{
    startProgram();
    App.Event_OpenDocument(FolderItem(tempPath(QStringLiteral("gone.alf"))));
    App.Event_OpenDocument(FolderItem());
    EXPECT_EQ(App.RecentItems.Count(), 0);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

// A file that is no album, handed to the program or chosen from the recent
// list, is refused and does not go to the top of the list.
TEST_F(StartupTest, AFileThatIsNoAlbumStaysOffTheRecentList)
{
    startProgram();
    QFile f(tempPath(QStringLiteral("notes.alf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("my notes");
    f.close();
    App.Event_OpenDocument(FolderItem(f.fileName()));
    EXPECT_EQ(App.RecentItems.Count(), 0);
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 1);
}

// An album handed to the program tops the recent list and is read at once.
TEST_F(StartupTest, OpenDocumentTopsRecentList)
{
    startProgram();
    for (const char* name : {"older.alf", "handed.alf"})
        ASSERT_TRUE(albumdoc::writeAlbumDocument(FolderItem(tempPath(QLatin1String(name)))));
    App.RecentItems.Add(FolderItem(tempPath(QStringLiteral("older.alf"))));
    // The album open at start is given up, should it be asked about.
    fw::Dialogs::get().queue(QStringLiteral("Don't Save"));
    App.Event_OpenDocument(FolderItem(tempPath(QStringLiteral("handed.alf"))));
    ASSERT_EQ(App.RecentItems.Count(), 2);
    EXPECT_EQ(App.RecentItems.File(0).Name(), QStringLiteral("handed.alf"));
    for (const QString& m : fw::Dialogs::get().messages())
        EXPECT_NE(m, QStringLiteral("error in open Document"));
}

// A message shown while the program starts, before its main window is up,
// ends nothing: closing it is no closing of the last window. The main window
// opens with an empty recent list, and each message names the file and why.
// Run in the event loop with real message boxes, as the program meets them,
// its last-window wiring in place.
TEST_F(StartupTest, StartUpGoesOnPastItsMessages)
{
    struct Case {
        const char* what;
        std::function<void(const QString& recent)> breakIt;
        QString startMessage;       // the one message of the start
        QString named, why;         // what its detail names
        bool saveFails;             // the recent list cannot be written at quit
    };
    const QString data = tempPath(QStringLiteral("data"));
    const Case cases[] = {
        {"a folder where the recent-albums file belongs", [](const QString& recent) { QDir().mkpath(recent); },
         QStringLiteral("I couldn't build the Recent Items menu."), QString(), QStringLiteral("is a folder"), true},
        {"a named pipe there", [](const QString& recent) {
             QDir().mkpath(QFileInfo(recent).path());
             ASSERT_EQ(::mkfifo(QFile::encodeName(recent).constData(), 0600), 0);
         }, QStringLiteral("I couldn't build the Recent Items menu."), QString(), QStringLiteral("named pipe"), false},
        {"the data folder is a plain file", [data](const QString&) {
             QFile f(data);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             qputenv("XDG_DATA_HOME", QFile::encodeName(data));
         }, QStringLiteral("Pellivo error code: "), data + QStringLiteral("/Pellivo Web Albums"),
         QStringLiteral("Not a directory"), true},
    };
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetPellivoState();
        qputenv("XDG_DATA_HOME", xdg);
        QFile::remove(data);
        QDir(supportPath()).removeRecursively();
        prefs::appStoreFolder = support::location();
        const QString recent = App.RecentItemsFile().path();
        c.breakIt(recent);
        const QString named = c.named.isEmpty() ? recent : c.named;

        bool ended = false;
        App.endProgram = [&ended] { ended = true; };
        const QMetaObject::Connection wiring = App.endWithLastWindow(*qApp);
        fw::Dialogs::get().setScripted(false);
        QStringList seen; // each message box's text and detail, as OK is pressed
        QTimer closer;
        QPointer<QMessageBox> pressed;
        QObject::connect(&closer, &QTimer::timeout, [&seen, &pressed] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == pressed || !box->isVisible())
                return;
            seen << box->text() << box->informativeText();
            // Pressed from the event loop, as a user would, not from inside
            // this timer (which would not fire again while its call runs).
            pressed = box;
            QTimer::singleShot(0, box, [box] { box->done(0); });
        });
        closer.start(0);
        QTimer::singleShot(0, [] {
            startProgram();
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        closer.stop();
        QObject::disconnect(wiring);
        fw::Dialogs::get().setScripted(true);
        qputenv("XDG_DATA_HOME", xdg);

        EXPECT_FALSE(ended);
        ASSERT_TRUE(Main::exists());
        EXPECT_TRUE(Main::instance().isVisible());
        EXPECT_EQ(App.RecentItems.Count(), 0);
        ASSERT_EQ(seen.size(), 2) << seen.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(seen[0].startsWith(c.startMessage)) << seen[0].toStdString();
        EXPECT_TRUE(seen[1].contains(QLatin1Char('"') + named + QLatin1Char('"'))) << seen[1].toStdString();
        EXPECT_TRUE(seen[1].contains(c.why)) << seen[1].toStdString();

        // The end of the program writes the list, or says which file and why not.
        App.quitProgram();
        EXPECT_TRUE(ended);
        const QStringList saved = fw::Dialogs::get().messages();
        if (!c.saveFails) {
            EXPECT_TRUE(saved.isEmpty()) << saved.join(QLatin1Char('|')).toStdString();
            continue;
        }
        ASSERT_EQ(saved, QStringList{QStringLiteral("I couldn't save the Recent Items menu.")});
        EXPECT_TRUE(fw::Dialogs::get().asked().first().detail.contains(named)) << fw::Dialogs::get().asked().first().detail.toStdString();
    }
}
