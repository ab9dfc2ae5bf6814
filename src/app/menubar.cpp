/*
 * Builds the menu bar from a static table of rows and sends each command item to the application
 * object's handler through a name-keyed map. The constructor reads table() parents-first and turns
 * each row into a submenu, a separator or a command action. It names every action after its row,
 * so item(), menu() and the name accessors at the end can find them later. Triggering a command
 * commits the main window's edit panel, looks the name up in bindings() (filled from kBindings by
 * _ApplicationAddMenuHandlers), runs that member on App, then calls menuUpdate. menuUpdate first
 * resets each command to its AutoEnable flag and then lets App.Event_EnableMenuItems switch
 * particular items on, so the order of those two steps matters.
 */
#include "app/menubar.h"

#include <QAction>
#include <QHash>
#include <QMenu>

#include "app/app.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"

namespace {

using Handler = bool (PellivoApp::*)();

// One entry of the name-to-handler list: an item name and a pointer to the PellivoApp member that
// runs that command, always called on the global App.
struct Binding {
    // Matched against row names without regard to letter case, because key() lowercases both the
    // stored name and the name looked up.
    const char* name;
    Handler handler;
};

// Item name -> handler; 49 items of the bar, and the Readme handler, which
// no item carries.
const Binding kBindings[] = {
    {"FileNew", &PellivoApp::_FileNew_Action},
    {"FileLoadConfig", &PellivoApp::_FileLoadConfig_Action},
    {"FileSaveConfig", &PellivoApp::_FileSaveConfig_Action},
    {"FileSaveAlbumAs", &PellivoApp::_FileSaveAlbumAs_Action},
    {"FileRestoreDefaults", &PellivoApp::_FileRestoreDefaults_Action},
    {"OpenRecentClear", &PellivoApp::_OpenRecentClear_Action},
    {"ImportImportiphotobatch", &PellivoApp::_ImportImportiphotobatch_Action},
    {"ImportVersion1ImageList", &PellivoApp::_ImportVersion1ImageList_Action},
    {"ImportVersion1Layout", &PellivoApp::_ImportVersion1Layout_Action},
    {"ImportVersion2album", &PellivoApp::_ImportVersion2album_Action},
    {"EditPreferences", &PellivoApp::_EditPreferences_Action},
    {"AddtoAlbumImage", &PellivoApp::_AddtoAlbumImage_Action},
    {"AddtoAlbumFolderofImages", &PellivoApp::_AddtoAlbumFolderofImages_Action},
    {"AddtoAlbumNestedFolders", &PellivoApp::_AddtoAlbumNestedFolders_Action},
    {"AddtoAlbumiphotoimport", &PellivoApp::_AddtoAlbumiphotoimport_Action},
    {"NavigationCreate", &PellivoApp::_NavigationCreate_Action},
    {"NavigationDelete", &PellivoApp::_NavigationDelete_Action},
    {"NavigationMoveup", &PellivoApp::_NavigationMoveup_Action},
    {"NavigationPreviousImage", &PellivoApp::_NavigationPreviousImage_Action},
    {"NavigationRefreshImage", &PellivoApp::_NavigationRefreshImage_Action},
    {"NavigationNextImage", &PellivoApp::_NavigationNextImage_Action},
    {"NavigationMoveImageDown", &PellivoApp::_NavigationMoveImageDown_Action},
    {"NavigationRemoveAllImages", &PellivoApp::_NavigationRemoveAllImages_Action},
    {"NavigationMoveImagetoTop", &PellivoApp::_NavigationMoveImagetoTop_Action},
    {"NavigationMoveImagetoBottom", &PellivoApp::_NavigationMoveImagetoBottom_Action},
    {"NavigationPreviewFirst", &PellivoApp::_NavigationPreviewFirst_Action},
    {"NavigationPreviewLastImage", &PellivoApp::_NavigationPreviewLastImage_Action},
    {"WindowsFormatFonts", &PellivoApp::_WindowsFormatFonts_Action},
    {"WindowsHTMLOptions", &PellivoApp::_WindowsHTMLOptions_Action},
    {"WindowsJavascriptOptions", &PellivoApp::_WindowsJavascriptOptions_Action},
    {"WindowsExportOptions", &PellivoApp::_WindowsExportOptions_Action},
    {"OptionsMovieOptions", &PellivoApp::_OptionsMovieOptions_Action},
    {"OptionsUserComments", &PellivoApp::_OptionsUserComments_Action},
    {"OptionsWatermark", &PellivoApp::_OptionsWatermark_Action},
    {"OptionsFTPOptions", &PellivoApp::_OptionsFTPOptions_Action},
    {"ZRVHome", &PellivoApp::_ZRVHome_Action},
    {"ZRVSupport", &PellivoApp::_ZRVSupport_Action},
    {"ZRVDownloads", &PellivoApp::_ZRVDownloads_Action},
    {"ZRVBrowse", &PellivoApp::_ZRVBrowse_Action},
    {"WizardsCustomTemplatesWizard", &PellivoApp::_WizardsCustomTemplatesWizard_Action},
    {"WizardsEntryPageCreator", &PellivoApp::_WizardsEntryPageCreator_Action},
    {"WizardsAlbumAssistant", &PellivoApp::_WizardsAlbumAssistant_Action},
    {"HelpHelp", &PellivoApp::_HelpHelp_Action},
    {"HelpQuickStart", &PellivoApp::_HelpQuickStart_Action},
    {"HelpRequestNewFeature", &PellivoApp::_HelpRequestNewFeature_Action},
    {"HelpSubmitBug", &PellivoApp::_HelpSubmitaBug_Action},
    {"HelpSendComment", &PellivoApp::_HelpSendComment_Action},
    {"HelpCheckforUpdate", &PellivoApp::_HelpCheckforUpdate_Action},
    {"AppleAbout", &PellivoApp::_AppleAbout_Action},
    {"HelpViewReadme", &PellivoApp::_HelpViewReadme_Action},
};

// The lookup map, built empty on first call and filled only by _ApplicationAddMenuHandlers; until
// then every runHandler call finds nothing and returns false.
QHash<QString, Handler>& bindings()
{
    static QHash<QString, Handler> map;
    return map;
}

// Lowercasing both sides makes dispatch case-blind, like item() and menu(); for example
// "HelpSubmitBug" is stored and looked up as "helpsubmitbug".
QString key(const QString& name) { return name.toLower(); }

} // namespace

const QList<Menu::Item>& Menu::table()
{
    // The constructor reads these rows top to bottom and finds a row's parent by name with menu(),
    // so a menu or submenu row must come before the rows it holds; a parent of "" puts the row
    // straight onto the bar. The two flags are autoEnable, then holdsMenu.
    static const QList<Item> items{
        // File
        {"", "FileMenu", "File", "", true, true},
        {"FileMenu", "FileNew", "&New Album", "Ctrl+N", false, false},
        {"FileMenu", "FileLoadConfig", "&Open Album", "Ctrl+O", false, false},
        {"FileMenu", "FileOpenRecent", "Open Recent", "", false, true},
        {"FileMenu", "FileSaveConfig", "&Save Album", "Ctrl+S", false, false},
        {"FileMenu", "FileSaveAlbumAs", "Save Album As", "", false, false},
        {"FileMenu", "FileSeparatorBeforeImport", "-", "", false, false},
        {"FileMenu", "FileImport", "Import", "", true, true},
        {"FileMenu", "FileRestoreDefaults", "&Restore Defaults", "", false, false},
        {"FileMenu", "FileSeparatorBeforeQuit", "-", "", false, false},
        {"FileMenu", "FileQuit", "Quit", "Ctrl+Q", true, false},
        {"FileOpenRecent", "OpenRecentSeparatorBeforeClear", "-", "", false, false},
        {"FileOpenRecent", "OpenRecentClear", "Clear", "", true, false},
        {"FileImport", "ImportImportiphotobatch", "Import iphoto / batch", "", true, false},
        {"FileImport", "ImportVersion1ImageList", "Version 1 Image List", "", true, false},
        {"FileImport", "ImportVersion1Layout", "Version 1 Layout", "", true, false},
        {"FileImport", "ImportVersion2album", "Version 2 album", "", true, false},
        // Edit
        {"", "EditMenu", "Edit", "", true, true},
        {"EditMenu", "EditUndo", "Undo", "Ctrl+Z", false, false},
        {"EditMenu", "EditSeparatorBeforeCut", "-", "", false, false},
        {"EditMenu", "EditCut", "Cut", "Ctrl+X", false, false},
        {"EditMenu", "EditCopy", "Copy", "Ctrl+C", false, false},
        {"EditMenu", "EditPaste", "Paste", "Ctrl+V", false, false},
        {"EditMenu", "EditClear", "Clear", "", false, false},
        {"EditMenu", "EditSelectAll", "Select All", "Ctrl+A", false, false},
        {"EditMenu", "EditSeparatorBeforePreferences", "-", "", false, false},
        {"EditMenu", "EditPreferences", "Preferences", "Ctrl+P", true, false},
        // Add to Album
        {"", "AddtoAlbumMenu", "Add to Album", "", true, true},
        {"AddtoAlbumMenu", "AddtoAlbumImage", "Individual Image", "", true, false},
        {"AddtoAlbumMenu", "AddtoAlbumFolderofImages", "Folder of Images", "", true, false},
        {"AddtoAlbumMenu", "AddtoAlbumNestedFolders", "Nested Folders", "", true, false},
        {"AddtoAlbumMenu", "AddtoAlbumiphotoimport", "iphoto import", "", true, false},
        // Navigation
        {"", "NavigationMenu", "Navigation", "", true, true},
        {"NavigationMenu", "NavigationCreate", "&Create Album", "Ctrl+1", true, false},
        {"NavigationMenu", "NavigationSeparatorBeforeDelete", "-", "", false, false},
        {"NavigationMenu", "NavigationDelete", "&Remove Image", "Ctrl+2", true, false},
        {"NavigationMenu", "NavigationMoveup", "Move Image &Up", "Ctrl+3", true, false},
        {"NavigationMenu", "NavigationPreviousImage", "&Previous Image", "Ctrl+4", true, false},
        {"NavigationMenu", "NavigationRefreshImage", "Re&fresh Image", "Ctrl+5", true, false},
        {"NavigationMenu", "NavigationNextImage", "&Next Image", "Ctrl+6", true, false},
        {"NavigationMenu", "NavigationMoveImageDown", "Move Image &Down", "Ctrl+7", true, false},
        {"NavigationMenu", "NavigationSeparatorBeforeRemoveAllImages", "-", "", false, false},
        {"NavigationMenu", "NavigationRemoveAllImages", "Remove &All Images", "", true, false},
        {"NavigationMenu", "NavigationMoveImagetoTop", "Move Image to &Top", "Ctrl+8", true, false},
        {"NavigationMenu", "NavigationMoveImagetoBottom", "Move Image to &Bottom", "Ctrl+9", true, false},
        {"NavigationMenu", "NavigationPreviewFirst", "Preview First Image", "", true, false},
        {"NavigationMenu", "NavigationPreviewLastImage", "Preview Last Image", "", true, false},
        // Options
        {"", "OptionsMenu", "Options", "", true, true},
        {"OptionsMenu", "WindowsFormatFonts", "Font Options", "Ctrl+F", true, false},
        {"OptionsMenu", "WindowsHTMLOptions", "Page Properties", "Ctrl+H", true, false},
        {"OptionsMenu", "WindowsJavascriptOptions", "Javascript Options", "Ctrl+J", true, false},
        {"OptionsMenu", "WindowsExportOptions", "Export Options", "Ctrl+E", true, false},
        {"OptionsMenu", "OptionsMovieOptions", "Movie Options", "Ctrl+M", true, false},
        {"OptionsMenu", "OptionsUserComments", "User Comments", "", true, false},
        {"OptionsMenu", "OptionsWatermark", "Watermark options", "", true, false},
        {"OptionsMenu", "OptionsFTPOptions", "FTP Options", "", true, false},
        // Links
        {"", "ZRV", "ZRV Design", "", true, true},
        {"ZRV", "ZRVHome", "&Visit us Online", "", true, false},
        {"ZRV", "ZRVSupport", "&Online Support", "", true, false},
        {"ZRV", "ZRVDownloads", "&Updates and Downloads", "", true, false},
        {"ZRV", "ZRVBrowse", "View online &Photo Albums", "", true, false},
        // Wizards
        {"", "WizardsMenu", "Wizards", "", true, true},
        {"WizardsMenu", "WizardsCustomTemplatesWizard", "&Custom Templates Wizard", "", true, false},
        {"WizardsMenu", "WizardsEntryPageCreator", "&Entry Page Creator", "", true, false},
        {"WizardsMenu", "WizardsAlbumAssistant", "Album Assistant", "", true, false},
        // Help
        {"", "Help", "Help", "", true, true},
        {"Help", "HelpHelp", "Pellivo &Help", "Ctrl+?", true, false},
        {"Help", "HelpQuickStart", "&Quick Start", "", true, false},
        {"Help", "BadHyphen", "-", "", false, false},
        {"Help", "HelpRequestNewFeature", "Request New Feature", "", true, false},
        {"Help", "HelpSubmitBug", "Submit Bug", "", true, false},
        {"Help", "HelpSendComment", "Send Comment", "", true, false},
        {"Help", "UntitledSeparator", "-", "", false, false},
        {"Help", "HelpCheckforUpdate", "Check for Update", "", true, false},
        {"Help", "AppleAbout", "&About Pellivo...", "", true, false},
    };
    // A function-local static: built on first use and then shared, unchanged, by every caller.
    return items;
}

Menu::Menu()
{
    setObjectName(QStringLiteral("Menu"));
    // Keeps the bar inside the window rather than handing it to the platform's own menu bar.
    setNativeMenuBar(false);
    for (const Item& row : table()) {
        const QString name = QLatin1String(row.name);
        const QString caption = QLatin1String(row.caption);
        QAction* a = nullptr;
        // For a child row the holding menu has to exist already, which the parents-first order of
        // table() provides.
        QWidget* into = *row.parent ? static_cast<QWidget*>(menu(QLatin1String(row.parent)))
                                    : static_cast<QWidget*>(this);
        if (row.holdsMenu) {
            // The new QMenu is owned by its holder, so the whole tree goes with the bar when it is
            // deleted.
            auto* m = new QMenu(caption, into);
            m->setObjectName(name);
            // The submenu is placed through its menuAction, and that action is later named after
            // the row, so item("FileOpenRecent") returns it; enabling or disabling it greys the
            // whole submenu.
            a = m->menuAction();
            into->addAction(a);
            // Only menus on the bar refresh before they show; a submenu such as Open Recent or
            // Import is covered by the aboutToShow of the menu above it.
            if (!*row.parent)
                connect(m, &QMenu::aboutToShow, this, &Menu::menuUpdate);
        } else if (caption == QLatin1String("-")) {
            // A caption of "-" gives an unlabelled separator; it still gets its row name below,
            // which is how removeBadHyphen finds one.
            a = new QAction(into);
            a->setSeparator(true);
            into->addAction(a);
        } else {
            a = new QAction(caption, into);
            if (*row.shortcut) {
                a->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
                // The application-wide context lets the shortcut fire from any window of the
                // program, not only the one holding the bar.
                a->setShortcutContext(Qt::ApplicationShortcut);
            }
            into->addAction(a);
            // Quit skips runHandler: it has no entry in kBindings, and it neither commits the edit
            // panel nor runs menuUpdate afterwards.
            if (name == QLatin1String("FileQuit")) {
                a->setMenuRole(QAction::QuitRole);
                connect(a, &QAction::triggered, this, [] { App.quitProgram(); });
            } else {
                // Every command gets an explicit role; NoRole keeps Qt from choosing a role from
                // the caption text.
                if (name == QLatin1String("EditPreferences"))
                    a->setMenuRole(QAction::PreferencesRole);
                else if (name == QLatin1String("AppleAbout"))
                    a->setMenuRole(QAction::AboutRole);
                else
                    a->setMenuRole(QAction::NoRole);
                // `name` is captured by value, because the loop's copy ends with each pass.
                connect(a, &QAction::triggered, this, [this, name] {
                    // A shortcut leaves the focus in the field being typed
                    // into: what it holds goes into the album before any command.
                    if (Main::exists())
                        Main::instance().commitEditPanel();
                    // An item with no binding (the Edit commands such as Undo or Cut) returns
                    // false here and does nothing beyond the commit and the update.
                    runHandler(name);
                    // Runs after the handler, so the enabled states follow whatever the command
                    // changed.
                    menuUpdate();
                });
            }
        }
        // Every action, separators and submenu actions included, is named after its row; item()
        // and the accessors below rely on these names.
        a->setObjectName(name);
        // Stored on every row, but menuUpdate reads it only on named command actions.
        a->setProperty("AutoEnable", row.autoEnable);
    }
    // Sets the first enabled states once the whole tree exists.
    menuUpdate();
}

QAction* Menu::item(const QString& name) const
{
    // findChildren searches recursively, so items inside submenus are found too; the first
    // case-insensitive match in Qt's child order wins, and every call scans all actions again.
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

QMenu* Menu::menu(const QString& name) const
{
    // The same scan over QMenu objects only; a command or separator name finds nothing and gives
    // null.
    for (QMenu* m : findChildren<QMenu*>())
        if (m->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return m;
    return nullptr;
}

void Menu::menuUpdate()
{
    for (QAction* a : findChildren<QAction*>()) {
        // Separators, submenu actions and unnamed actions keep their state; only named command
        // actions are reset.
        if (a->isSeparator() || a->menu() || a->objectName().isEmpty())
            continue;
        const QVariant autoEnable = a->property("AutoEnable");
        // An action without the property is left as it is.
        if (autoEnable.isValid())
            a->setEnabled(autoEnable.toBool());
    }
    // Runs last, so its choices win over the flags: FileNew, for example, has AutoEnable false and
    // is disabled just above, then switched back on here.
    App.Event_EnableMenuItems();
}

// Static, because it dispatches through the global App and needs no Menu object.
bool Menu::runHandler(const QString& name)
{
    const auto it = bindings().constFind(key(name));
    // An unbound name gives false and runs nothing.
    if (it == bindings().constEnd())
        return false;
    // Only std::exception is caught; a thrown value of any other type leaves this function. The
    // handler's own bool result is thrown away.
    try {
        (App.*(it.value()))();
    } catch (const std::exception& e) {
        // A handler that passes its failures on: the report of failures no
        // handler caught, and the program carries on.
        App.Event_UnhandledException(&e);
    }
    // True means a handler was found and run, whether or not it threw.
    return true;
}

void _ApplicationAddMenuHandlers()
{
    // Inserting under an existing key replaces the entry, so a second call leaves the map as it
    // was.
    for (const Binding& b : kBindings)
        bindings().insert(key(QLatin1String(b.name)), b.handler);
}

QStringList boundItemNames()
{
    QStringList names;
    // Includes HelpViewReadme, which has no row in table(), so these names are not limited to
    // items on the bar.
    for (const Binding& b : kBindings)
        names << QLatin1String(b.name);
    return names;
}

void PellivoApp::Event_EnableMenuItems()
{
    try {
        // With no menu bar the step returns before any lookup.
        if (!Menu::exists())
            return;
        // Open Recent is usable only while at least one recent album is listed; with a count of 0
        // its submenu action is greyed.
        FileOpenRecent()->setEnabled(RecentItems.Count() > 0);
        FileNew()->setEnabled(true);
        // FileSaveConfig, FileLoadConfig, FileSaveAlbumAs and FileRestoreDefaults have AutoEnable
        // false, so menuUpdate disables them first and this loop turns them back on; the two
        // Import items are already on through their flag.
        for (QAction* a : {FileSaveConfig(), FileLoadConfig(), FileSaveAlbumAs(), FileRestoreDefaults(),
                           ImportVersion1ImageList(), ImportVersion1Layout()})
            a->setEnabled(true);
        // Comes after the Open Recent action has been set, so the recent-items manager has the
        // last word on that submenu.
        RecentItems.EnableMenu();
    } catch (const std::exception& e) {
        // A lookup through required() that finds no item throws std::runtime_error, which lands
        // here; the message shows its text, and the remaining steps of the try are skipped.
        fw::Dialogs::get().message(
            QStringLiteral("Pellivo encountered an error in the application class enablemenuitems module"),
            QString::fromUtf8(e.what()));
    }
}

void PellivoApp::removeBadHyphen()
{
    // found() rather than required(): once removed the separator is gone, so a second call does
    // nothing.
    if (QAction* a = BadHyphen()) {
        // The separator's parent is the Help menu it was created in; it is taken out of that
        // menu's actions before being deleted.
        if (QWidget* holder = qobject_cast<QWidget*>(a->parent()))
            holder->removeAction(a);
        delete a;
    }
}

namespace {
QAction* found(const char* name)
{
    // Searches the single menu bar; null when no item has that name.
    QAction* a = Menu::instance().item(QLatin1String(name));
    return a;
}
// A missing item fails where it is used, as a reference to nothing would.
QAction* required(const char* name)
{
    QAction* a = found(name);
    // A missing item becomes a std::runtime_error naming it, for example "No menu item named
    // FileNew".
    if (!a)
        throw std::runtime_error(std::string("No menu item named ") + name);
    return a;
}
} // namespace

// Each accessor scans the bar again on every call; nothing is cached between calls.
QAction* FileNew() { return required("FileNew"); }
QAction* FileLoadConfig() { return required("FileLoadConfig"); }
QAction* FileOpenRecent() { return required("FileOpenRecent"); }
QAction* FileSaveConfig() { return required("FileSaveConfig"); }
QAction* FileSaveAlbumAs() { return required("FileSaveAlbumAs"); }
QAction* FileRestoreDefaults() { return required("FileRestoreDefaults"); }
QAction* ImportVersion1ImageList() { return required("ImportVersion1ImageList"); }
QAction* ImportVersion1Layout() { return required("ImportVersion1Layout"); }
// The only accessor that can return null, because removeBadHyphen may already have removed that
// separator.
QAction* BadHyphen() { return found("BadHyphen"); }
