// The application object: start-up values shared by every part of the program.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

#include "app/recentitems.h"
#include "platform/folderitem.h"

struct PellivoApp {
    QString KCr = QStringLiteral("\r");   // ends every generated line
    QString kBreak = QStringLiteral(":"); // colon-path separator
    int quick = 1;                        // 1 when movies can be read, 0 in JPEG-only mode
    QString CurrentVersionZRV;
    QStringList prefs1{QString()};        // values of an older album being imported
    QList<FolderItem> Tempfolders;        // folders where missing images were found
    QString PrefVers;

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
    // Quit: cancels a running build first, closes the main window, then Event_Close.
    void quitProgram();
    void Event_Close();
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

    // ---- album settings and album documents (src/settings) ----
    void CreateLoadSettingXMLonOpen();   // factory defaults, once at start-up
    void CreateLoadSettingXMLDefault();  // fills empty text styles and title
    static QString XMLCreateName(const QString& key, const QString& value);
    QString CreateSaveProductXML();      // image-list part of the document
    QString CreateSaveSettingXML();      // settings part + watermark section
    void PrefsSaveAllXML();              // Save Album As
    void PrefsSaveAllXML1();             // Save Album
    void SaveAlbum();                    // Save Album or Save Album As, by the album's name
    void PrefsLoadAllXML();              // Open Album
    void PrefsLoadAllXML1(const FolderItem& file); // reads one album document
    void CreateLoadSettingXML(const QString& key, const QString& value);
    QString LoadPicListCheck(const QString& name, const QString& path);
    void LoadArrows();
    // Older album formats and Restore Defaults.
    void LoadPrefsAs();                  // version-2 album import
    void createPrefs();                  // writes the default configuration file
    void LoadPrefsasV1();                // version-1 layout import
    void LoadPicListv1();                // version-1 image-list import
};

// The single application object.
inline PellivoApp App;

// The support folder "Pellivo Web Albums" in the user's data folder.
namespace prefs {
inline FolderItem appStoreFolder;
}
