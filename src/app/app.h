// The application object: start-up values shared by every part of the program.
#pragma once
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

#include "app/recentitems.h"
#include "platform/folderitem.h"
#include "settings/appstate.h"

class QGuiApplication;

// The start-up values that lower layers and the windows read (line end,
// colon-path separator, movies available, the version text) live in
// `appState` (settings/appstate.h); the album document's routines are free
// functions in src/settings.
struct PellivoApp {
    // ---- start-up and application events (src/app/app.cpp) ----
    bool forceJpegOnly = false;          // JPEG-only mode asked for (command line, tests)
    void Event_Open();
    void Event_OpenDocument(const FolderItem& file);
    // Reports a failure that no handler caught; the program keeps running.
    bool Event_UnhandledException(const std::exception* failure);
    void CheckQuick();
    // "5.1.2 " for a release, "5.1.2  Beta 3" for beta 3 (stage 1 alpha, 2 beta).
    static QString versionText(int major, int minor, int third, int stage, int nonRelease);

    // ---- menus, recent albums and quit (src/app/menubar.cpp, menucommands.cpp, quit.cpp) ----
    RecentItemsManager RecentItems;
    void Event_EnableMenuItems();
    FolderItem RecentItemsFile() const;  // the recent-items file in the support folder
    void SaveRecentItems();
    void startRecentItems();             // makes the list and reads the file (start-up)
    void removeBadHyphen();              // the Help menu's spare separator (start-up)
    // Quit: cancels a running build first, closes the main window, then
    // Event_Close. A Save chosen in one of the questions that saved nothing
    // stops the quit: the program and its main window stay.
    void quitProgram();
    // The program's last window has closed: the program ends, unless it is
    // still starting. A message shown while it starts, before the main
    // window is up, is no last window: start-up goes on.
    void lastWindowClosed();
    // Makes `app` end through lastWindowClosed (not by itself) when its last
    // window closes; the connection, for a test to undo it.
    QMetaObject::Connection endWithLastWindow(QGuiApplication& app);
    bool starting = false;               // Event_Open is under way
    bool quitting = false;               // a quit is under way: closing the window starts no second one
    // False when the quit must stop (Save chosen, nothing saved).
    bool Event_Close();
    std::function<void()> endProgram;    // ends the event loop (replaced in tests)
    // Menu handlers, one per command item, named after the item.
    bool _FileNew_Action();
    bool _FileLoadConfig_Action();
    bool _OpenRecentClear_Action();
    bool _FileSaveConfig_Action();
    bool _FileSaveAlbumAs_Action();
    bool _ImportImportiphotobatch_Action();
    bool _ImportVersion1ImageList_Action();
    bool _ImportVersion1Layout_Action();
    bool _ImportVersion2album_Action();
    bool _FileRestoreDefaults_Action();
    bool _EditPreferences_Action();
    bool _AddtoAlbumImage_Action();
    bool _AddtoAlbumFolderofImages_Action();
    bool _AddtoAlbumNestedFolders_Action();
    bool _AddtoAlbumiphotoimport_Action();
    bool _NavigationCreate_Action();
    bool _NavigationDelete_Action();
    bool _NavigationMoveup_Action();
    bool _NavigationPreviousImage_Action();
    bool _NavigationRefreshImage_Action();
    bool _NavigationNextImage_Action();
    bool _NavigationMoveImageDown_Action();
    bool _NavigationRemoveAllImages_Action();
    bool _NavigationMoveImagetoTop_Action();
    bool _NavigationMoveImagetoBottom_Action();
    bool _NavigationPreviewFirst_Action();
    bool _NavigationPreviewLastImage_Action();
    bool _WindowsFormatFonts_Action();
    bool _WindowsHTMLOptions_Action();
    bool _WindowsJavascriptOptions_Action();
    bool _WindowsExportOptions_Action();
    bool _OptionsMovieOptions_Action();
    bool _OptionsUserComments_Action();
    bool _OptionsWatermark_Action();
    bool _OptionsFTPOptions_Action();
    bool _ZRVHome_Action();
    bool _ZRVSupport_Action();
    bool _ZRVDownloads_Action();
    bool _ZRVBrowse_Action();
    bool _WizardsCustomTemplatesWizard_Action();
    bool _WizardsEntryPageCreator_Action();
    bool _WizardsAlbumAssistant_Action();
    bool _HelpHelp_Action();
    bool _HelpQuickStart_Action();
    bool _HelpRequestNewFeature_Action();
    bool _HelpSubmitaBug_Action();
    bool _HelpSendComment_Action();
    bool _HelpCheckforUpdate_Action();
    bool _AppleAbout_Action();
    bool _HelpViewReadme_Action();
};

// The single application object.
inline PellivoApp App;

