/*
 * Tests the menu bar in several ways. It checks the tree as built and the Help menu after
 * start-up. It checks the enabling rules and Ctrl+digit shortcuts, and that each bound item runs
 * its handler with scripted dialogs. It also covers the Links items once an address is set, the
 * effects of the file commands, Create Album starting a build, and screenshots. Most tests call
 * startProgram first so the bar, its handlers and the application's opening work are all in place.
 */
#include <QCoreApplication>
#include <QTimer>
#include <QAction>
#include <QMenu>

#include "app/app.h"
#include "app/menubar.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "mainwindow/main.h"
#include "settings/makeraddress.h"
#include "settings/vars.h"
#include "watermark/editor/watermark.h"
#include "support/fixture.h"

using MenuTest = PellivoTest;

namespace {

void startProgram()
{
    // The bar is built first, then the handlers are attached, then the application's opening step
    // runs; that step changes the bar, for instance by removing a Help separator.
    Menu::instance();
    _ApplicationAddMenuHandlers();
    App.Event_Open();
}

// The bar as the user meets it: "menu path|name|caption|shortcut" per item,
// separators as "-".
void walk(const QList<QAction*>& actions, const QString& path, QStringList& out)
{
    for (QAction* a : actions) {
        // Separators have no text, so they are written as "-".
        const QString caption = a->isSeparator() ? QStringLiteral("-") : a->text();
        // For example, the File menu itself gives "|FileMenu|File|" and its first item
        // "/FileMenu|FileNew|&New Album|Ctrl+N".
        out << path + QLatin1Char('|') + a->objectName() + QLatin1Char('|') + caption + QLatin1Char('|')
                + a->shortcut().toString();
        // Items of a submenu carry the path extended by "/" and the submenu item's name.
        if (a->menu())
            walk(a->menu()->actions(), path + QLatin1Char('/') + a->objectName(), out);
    }
}

QStringList menuTree()
{
    QStringList out;
    walk(Menu::instance().actions(), QString(), out);
    return out;
}

} // namespace

// The bar holds the eight menus with their items, captions, shortcuts and
// separators in order.
TEST_F(MenuTest, MenuTreeAsBuilt)
{
    // The bar as built, before start-up; it still holds the BadHyphen separator under Help.
    const QStringList expected{
        "|FileMenu|File|",
        "/FileMenu|FileNew|&New Album|Ctrl+N",
        "/FileMenu|FileLoadConfig|&Open Album|Ctrl+O",
        "/FileMenu|FileOpenRecent|Open Recent|",
        "/FileMenu/FileOpenRecent|OpenRecentSeparatorBeforeClear|-|",
        "/FileMenu/FileOpenRecent|OpenRecentClear|Clear|",
        "/FileMenu|FileSaveConfig|&Save Album|Ctrl+S",
        "/FileMenu|FileSaveAlbumAs|Save Album As|",
        "/FileMenu|FileSeparatorBeforeImport|-|",
        "/FileMenu|FileImport|Import|",
        "/FileMenu/FileImport|ImportImportiphotobatch|Import iphoto / batch|",
        "/FileMenu/FileImport|ImportVersion1ImageList|Version 1 Image List|",
        "/FileMenu/FileImport|ImportVersion1Layout|Version 1 Layout|",
        "/FileMenu/FileImport|ImportVersion2album|Version 2 album|",
        "/FileMenu|FileRestoreDefaults|&Restore Defaults|",
        "/FileMenu|FileSeparatorBeforeQuit|-|",
        "/FileMenu|FileQuit|Quit|Ctrl+Q",
        "|EditMenu|Edit|",
        "/EditMenu|EditUndo|Undo|Ctrl+Z",
        "/EditMenu|EditSeparatorBeforeCut|-|",
        "/EditMenu|EditCut|Cut|Ctrl+X",
        "/EditMenu|EditCopy|Copy|Ctrl+C",
        "/EditMenu|EditPaste|Paste|Ctrl+V",
        "/EditMenu|EditClear|Clear|",
        "/EditMenu|EditSelectAll|Select All|Ctrl+A",
        "/EditMenu|EditSeparatorBeforePreferences|-|",
        "/EditMenu|EditPreferences|Preferences|Ctrl+P",
        "|AddtoAlbumMenu|Add to Album|",
        "/AddtoAlbumMenu|AddtoAlbumImage|Individual Image|",
        "/AddtoAlbumMenu|AddtoAlbumFolderofImages|Folder of Images|",
        "/AddtoAlbumMenu|AddtoAlbumNestedFolders|Nested Folders|",
        "/AddtoAlbumMenu|AddtoAlbumiphotoimport|iphoto import|",
        "|NavigationMenu|Navigation|",
        "/NavigationMenu|NavigationCreate|&Create Album|Ctrl+1",
        "/NavigationMenu|NavigationSeparatorBeforeDelete|-|",
        "/NavigationMenu|NavigationDelete|&Remove Image|Ctrl+2",
        "/NavigationMenu|NavigationMoveup|Move Image &Up|Ctrl+3",
        "/NavigationMenu|NavigationPreviousImage|&Previous Image|Ctrl+4",
        "/NavigationMenu|NavigationRefreshImage|Re&fresh Image|Ctrl+5",
        "/NavigationMenu|NavigationNextImage|&Next Image|Ctrl+6",
        "/NavigationMenu|NavigationMoveImageDown|Move Image &Down|Ctrl+7",
        "/NavigationMenu|NavigationSeparatorBeforeRemoveAllImages|-|",
        "/NavigationMenu|NavigationRemoveAllImages|Remove &All Images|",
        "/NavigationMenu|NavigationMoveImagetoTop|Move Image to &Top|Ctrl+8",
        "/NavigationMenu|NavigationMoveImagetoBottom|Move Image to &Bottom|Ctrl+9",
        "/NavigationMenu|NavigationPreviewFirst|Preview First Image|",
        "/NavigationMenu|NavigationPreviewLastImage|Preview Last Image|",
        "|OptionsMenu|Options|",
        "/OptionsMenu|WindowsFormatFonts|Font Options|Ctrl+F",
        "/OptionsMenu|WindowsHTMLOptions|Page Properties|Ctrl+H",
        "/OptionsMenu|WindowsJavascriptOptions|Javascript Options|Ctrl+J",
        "/OptionsMenu|WindowsExportOptions|Export Options|Ctrl+E",
        "/OptionsMenu|OptionsMovieOptions|Movie Options|Ctrl+M",
        "/OptionsMenu|OptionsUserComments|User Comments|",
        "/OptionsMenu|OptionsWatermark|Watermark options|",
        "/OptionsMenu|OptionsFTPOptions|FTP Options|",
        "|ZRV|ZRV Design|",
        "/ZRV|ZRVHome|&Visit us Online|",
        "/ZRV|ZRVSupport|&Online Support|",
        "/ZRV|ZRVDownloads|&Updates and Downloads|",
        "/ZRV|ZRVBrowse|View online &Photo Albums|",
        "|WizardsMenu|Wizards|",
        "/WizardsMenu|WizardsCustomTemplatesWizard|&Custom Templates Wizard|",
        "/WizardsMenu|WizardsEntryPageCreator|&Entry Page Creator|",
        "/WizardsMenu|WizardsAlbumAssistant|Album Assistant|",
        "|Help|Help|",
        "/Help|HelpHelp|Pellivo &Help|Ctrl+?",
        "/Help|HelpQuickStart|&Quick Start|",
        "/Help|BadHyphen|-|",
        "/Help|HelpRequestNewFeature|Request New Feature|",
        "/Help|HelpSubmitBug|Submit Bug|",
        "/Help|HelpSendComment|Send Comment|",
        "/Help|UntitledSeparator|-|",
        "/Help|HelpCheckforUpdate|Check for Update|",
        "/Help|AppleAbout|&About Pellivo...|",
    };
    EXPECT_EQ(menuTree(), expected);

    // After start-up the Help menu has no separator below Quick Start.
    startProgram();
    QStringList help;
    for (QAction* a : Menu::instance().menu(QStringLiteral("Help"))->actions())
        help << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(help, (QStringList{"Pellivo &Help", "&Quick Start", "Request New Feature", "Submit Bug",
                                 "Send Comment", "-", "Check for Update", "&About Pellivo..."}));
    // Once removed, the accessor finds no item.
    EXPECT_EQ(BadHyphen(), nullptr);
}

// The menu update: Open Recent follows the list; the file commands are
// always on; the editing items are never enabled by the application.
TEST_F(MenuTest, EnablingStep)
{
    startProgram();
    Menu& bar = Menu::instance();
    // Open Recent is disabled while the recent list is empty.
    EXPECT_FALSE(FileOpenRecent()->isEnabled());
    for (QAction* a : {FileNew(), FileLoadConfig(), FileSaveConfig(), FileSaveAlbumAs(), FileRestoreDefaults(),
                       ImportVersion1ImageList(), ImportVersion1Layout()})
        EXPECT_TRUE(a->isEnabled()) << qPrintable(a->objectName());
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
        EXPECT_FALSE(bar.item(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(bar.item(QStringLiteral("NavigationCreate"))->isEnabled());
    // Ctrl+1 to Ctrl+9 reach the Navigation commands in order.
    const char* byDigit[] = {"NavigationCreate", "NavigationDelete", "NavigationMoveup",
                             "NavigationPreviousImage", "NavigationRefreshImage", "NavigationNextImage",
                             "NavigationMoveImageDown", "NavigationMoveImagetoTop", "NavigationMoveImagetoBottom"};
    // Digit d maps to byDigit[d - 1]; for example, Ctrl+3 reaches NavigationMoveup and Ctrl+8
    // reaches NavigationMoveImagetoTop.
    for (int digit = 1; digit <= 9; ++digit)
        EXPECT_EQ(bar.item(QLatin1String(byDigit[digit - 1]))->shortcut(),
                  QKeySequence(QStringLiteral("Ctrl+%1").arg(digit)));

    // The file is created on disk before it is added, so the recent entry refers to an existing
    // file.
    QFile(tempPath(QStringLiteral("a.alf"))).open(QIODevice::WriteOnly);
    App.RecentItems.Add(FolderItem(tempPath(QStringLiteral("a.alf"))));
    bar.menuUpdate();
    EXPECT_TRUE(FileOpenRecent()->isEnabled());
    // No menuUpdate call follows, so Clear must itself disable Open Recent again.
    bar.item(QStringLiteral("OpenRecentClear"))->trigger();
    EXPECT_EQ(App.RecentItems.Count(), 0);
    EXPECT_FALSE(FileOpenRecent()->isEnabled());
}

// Every binding runs its handler; commands that ask something ask it
// through the scripted dialogs, and none reports a failure.
TEST_F(MenuTest, EveryBoundCommandRunsItsHandler)
{
    struct Row {
        const char* item;
        QStringList answers;           // queued before the command
        const char* expectedMessage;   // "" none
        const char* expectedUrl;       // "" none
    };
    // The empty answer cancels whatever file dialog the command opens.
    const QString none;
    // A build without a maker's address says so instead of opening a page.
    const char* noAddress = "No web address is configured for Pellivo Web Albums.";
    const Row rows[] = {
        {"FileNew", {}, "", ""}, // no unsaved changes: no question
        {"FileLoadConfig", {none}, "", ""},
        {"FileSaveConfig", {none}, "", ""},
        {"FileSaveAlbumAs", {none}, "", ""},
        {"FileRestoreDefaults", {none}, "", ""},
        {"OpenRecentClear", {}, "", ""},
        {"ImportImportiphotobatch", {}, "", ""},
        {"ImportVersion1ImageList", {none}, "", ""},
        {"ImportVersion1Layout", {none}, "", ""},
        {"ImportVersion2album", {none}, "", ""},
        {"EditPreferences", {}, "", ""},
        {"AddtoAlbumImage", {}, "", ""},
        {"AddtoAlbumFolderofImages", {}, "", ""},
        {"AddtoAlbumNestedFolders", {}, "", ""},
        {"AddtoAlbumiphotoimport", {}, "", ""},
        {"NavigationCreate", {}, "", ""},
        {"NavigationDelete", {}, "", ""},
        {"NavigationMoveup", {}, "", ""},
        {"NavigationPreviousImage", {}, "", ""},
        {"NavigationRefreshImage", {}, "", ""},
        {"NavigationNextImage", {}, "", ""},
        {"NavigationMoveImageDown", {}, "", ""},
        {"NavigationRemoveAllImages", {}, "", ""},
        {"NavigationMoveImagetoTop", {}, "", ""},
        {"NavigationMoveImagetoBottom", {}, "", ""},
        {"NavigationPreviewFirst", {}, "", ""},
        {"NavigationPreviewLastImage", {}, "", ""},
        {"WindowsFormatFonts", {}, "", ""},
        {"WindowsHTMLOptions", {}, "", ""},
        {"WindowsJavascriptOptions", {}, "", ""},
        {"WindowsExportOptions", {}, "", ""},
        {"OptionsMovieOptions", {}, "", ""},
        {"OptionsUserComments", {}, "", ""},
        {"OptionsWatermark", {},
         "After you configure your watermark, make sure and set which images to watermark on the options tab", ""},
        {"OptionsFTPOptions", {}, "", ""},
        {"ZRVHome", {}, noAddress, ""},
        {"ZRVSupport", {}, noAddress, ""},
        {"ZRVDownloads", {}, noAddress, ""},
        {"ZRVBrowse", {}, noAddress, ""},
        {"WizardsCustomTemplatesWizard", {}, "", ""},
        {"WizardsEntryPageCreator", {}, "", ""},
        {"WizardsAlbumAssistant", {}, "", ""},
        {"HelpHelp", {}, "", ""},
        {"HelpQuickStart", {}, "", ""},
        {"HelpRequestNewFeature", {}, "", ""},
        {"HelpSubmitBug", {}, "", ""},
        {"HelpSendComment", {}, "", ""},
        {"HelpCheckforUpdate", {}, "", ""},
        {"AppleAbout", {}, "", ""},
        {"HelpViewReadme", {}, "", ""},
    };
    startProgram();
    QStringList covered;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        covered << QLatin1String(row.item);
        fw::Dialogs& d = fw::Dialogs::get();
        // Only the watermark editor waits for its own close inside the handler.
        const bool waits = QLatin1String(row.item) == QLatin1String("OptionsWatermark");
        // Flushes events queued by earlier commands so they do not run inside the editor's wait.
        if (waits) // what earlier commands left queued runs before, not inside, the editor's wait
            QCoreApplication::processEvents();
        d.reset();
        // With scripting on, questions take the queued answers instead of showing dialogs.
        d.setScripted(true);
        for (const QString& a : row.answers)
            d.queue(a);
        if (waits) // the editor waits for its close
            QTimer::singleShot(0, [] { watermark::watermark::instance().CancelButton1_Action(); });
        EXPECT_TRUE(Menu::runHandler(QLatin1String(row.item)));
        // Each queued answer must be consumed, so a command that stopped asking would fail here.
        EXPECT_EQ(d.pendingAnswers(), 0);
        if (*row.expectedMessage)
            EXPECT_EQ(d.messages(), QStringList{QLatin1String(row.expectedMessage)});
        // The handler's own failure reports name the command's module.
        for (const QString& m : d.messages())
            EXPECT_FALSE(m.contains(QStringLiteral("application class"))) << qPrintable(m);
        // Only rows with an address expect a page to be opened; all others must open none.
        EXPECT_EQ(d.opened(), *row.expectedUrl ? QStringList{QLatin1String(row.expectedUrl)} : QStringList());
    }
    EXPECT_EQ(covered, boundItemNames());
    // An item without a binding reports false.
    EXPECT_FALSE(Menu::runHandler(QStringLiteral("EditCut")));
}

// With the maker's address set at build time, the Links menu opens its pages.
TEST_F(MenuTest, LinksMenuOpensTheConfiguredSite)
{
    // Must be set before startProgram so the Links handlers see it.
    maker::setWebAddress(QStringLiteral("http://127.0.0.1:8765/"));
    startProgram();
    fw::Dialogs& d = fw::Dialogs::get();
    d.reset();
    d.setScripted(true);
    for (const char* item : {"ZRVHome", "ZRVSupport", "ZRVDownloads", "ZRVBrowse"})
        EXPECT_TRUE(Menu::runHandler(QLatin1String(item)));
    // Home opens the address itself; the others append their page name.
    EXPECT_EQ(d.opened(), (QStringList{"http://127.0.0.1:8765/", "http://127.0.0.1:8765/support.html",
                                       "http://127.0.0.1:8765/software.html", "http://127.0.0.1:8765/others.html"}));
    EXPECT_TRUE(d.messages().isEmpty());
}

// Effects of the file commands that exist now.
TEST_F(MenuTest, FileCommands)
{
    startProgram();
    fw::Dialogs& d = fw::Dialogs::get();
    const FolderItem recentFile = App.RecentItemsFile();

    // New Album asks first, then starts an untitled album.
    vars.AlbumName = QStringLiteral("Trip");
    albumModel.ModifiedMBS = true;
    d.queue(QStringLiteral("Discard"));
    App._FileNew_Action();
    EXPECT_EQ(d.pendingAnswers(), 0);
    EXPECT_FALSE(albumModel.ModifiedMBS);
    EXPECT_EQ(vars.AlbumName, QStringLiteral("untitled"));
    EXPECT_EQ(Main::instance().windowTitle(), QStringLiteral("Pellivo Web Albums - untitled"));

    // Save Album with "Untitled" asks for a file; the recent file is written
    // even when the dialog is cancelled.
    vars.AlbumName = QStringLiteral("Untitled");
    vars.AlbumFilePath = QStringLiteral("somewhere");
    d.queue(QString());
    App._FileSaveConfig_Action();
    EXPECT_EQ(d.asked().last().kind, QStringLiteral("save"));
    EXPECT_TRUE(recentFile.Exists());

    // Save Album As empties the name and does not write the recent file.
    QFile::remove(recentFile.path());
    vars.AlbumName = QStringLiteral("Trip");
    d.queue(QString());
    App._FileSaveAlbumAs_Action();
    EXPECT_TRUE(vars.AlbumName.isEmpty());
    EXPECT_FALSE(recentFile.Exists());

    // Open Album, cancelled, still writes it.
    d.queue(QString());
    App._FileLoadConfig_Action();
    EXPECT_TRUE(recentFile.Exists());

    // Restore Defaults writes the default configuration; a cancelled choice
    // still sets both frame sizes.
    vars.FBottomField = vars.FLeftField = QStringLiteral("50");
    Main& m = Main::instance();
    // A one-image album with its parallel lists all one entry long, so the list box has one row to
    // keep.
    albumModel.contents = {"a.jpg"};
    albumModel.desc = albumModel.sdesc = albumModel.options = {""};
    albumModel.paths = {"Volume:a.jpg"};
    vars.rotation = {"0"};
    m.ReBuildOrderBox();
    d.queue(QString());
    App._FileRestoreDefaults_Action();
    EXPECT_EQ(m.OrderBox->topLevelItemCount(), 1); // the cancelled choice keeps the album's list
    EXPECT_TRUE(prefs::appStoreFolder.Child(QStringLiteral("PellivoPrefs")).Exists());
    EXPECT_EQ(d.asked().last().kind, QStringLiteral("open"));
    // The dialog opens on the file it has just written, in the hidden folder.
    EXPECT_EQ(d.asked().last().start, prefs::appStoreFolder.Child(QStringLiteral("PellivoPrefs")).path());
    EXPECT_EQ(vars.FBottomField, QStringLiteral("20%"));
    EXPECT_EQ(vars.FLeftField, QStringLiteral("20%"));
    // None of the file commands above may report a message.
    EXPECT_TRUE(d.messages().isEmpty()) << qPrintable(d.messages().join("|"));
}

// Create Album pushes the Create button, which starts the build thread.
TEST_F(MenuTest, CreateAlbumStartsBuild)
{
    startProgram();
    App._NavigationCreate_Action();
    EXPECT_TRUE(Main::instance().BuildThread->isRunning());
    // Set after the check so the build started here is flagged to cancel.
    vars.cancelEverything = true;
}

// The main window with its menu bar, for looking at.
TEST_F(MenuTest, MainWindowWithMenuBarScreenshot)
{
    startProgram();
    Main& m = Main::instance();
    // Without a resize the window could be captured at a size smaller than its contents.
    m.resize(m.sizeHint());
    EXPECT_TRUE(fw::saveScreenshot(&m, screenshotPath(QStringLiteral("main-with-menubar.png"))));
    QMenu* file = Menu::instance().menu(QStringLiteral("FileMenu"));
    // A menu has no geometry until it pops up, so each is shown before capture and hidden
    // afterwards.
    file->popup(QPoint(0, 0));
    EXPECT_TRUE(fw::saveScreenshot(file, screenshotPath(QStringLiteral("menu-file.png"))));
    file->hide();
    QMenu* help = Menu::instance().menu(QStringLiteral("Help"));
    help->popup(QPoint(0, 0));
    EXPECT_TRUE(fw::saveScreenshot(help, screenshotPath(QStringLiteral("menu-help.png"))));
    help->hide();
}
