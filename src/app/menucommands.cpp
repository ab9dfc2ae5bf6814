// The handlers of the menu commands. Each guards its body as its command
// asks: a message naming the command, silently, or not at all (the failure
// then reaches the report of failures that no handler caught).
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>

#include "app/app.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "ftp/windows/startuploadwin.h"
#include "help/aboutwin.h"
#include "help/feedbackwin.h"
#include "help/helpwin.h"
#include "help/openwindow.h"
#include "help/quickstart.h"
#include "help/updatewin.h"
#include "import/addimages.h"
#include "import/iphotowin.h"
#include "mainwindow/main.h"
#include "mainwindow/savebefore.h"
#include "prefsdialog/mainprefswin.h"
#include "settings/albumdocument.h"
#include "settings/appstate.h"
#include "settings/makeraddress.h"
#include "settings/vars.h"
#include "watermark/editor/watermark.h"
#include "wizards/assistant.h"
#include "wizards/customwiz.h"
#include "wizards/entrywin.h"

namespace {

// A failure shows `message` with its cause (fw::guardMessage) and ends the
// command; the menu handlers return false either way.
bool reported(const char* message, const std::function<void()>& body)
{
    // fw::guardMessage runs the body and, on failure, shows the message with its cause; the result
    // is false either way, and runHandler ignores it.
    fw::guardMessage(QString::fromLatin1(message), body);
    return false;
}

// The settings dialog brought to the front; turned to `page` (with that page's
// own sidebar entry selected and named in its top bar) unless page is -1.
void showSettings(int page = -1)
{
    // A negative page brings the dialog forward as it stands, with no page switch.
    if (page < 0)
        MainPrefsWin::showDialog();
    else
        MainPrefsWin::showPage(page);
}

} // namespace

// ---- File ----

bool PellivoApp::_FileNew_Action()
{
    return reported("Pellivo encountered an error in the application class new menu module", [this] {
        Main::instance().NewAlbum();
    });
}

bool PellivoApp::_FileLoadConfig_Action()
{
    return reported("Pellivo encountered an error in the application class Load Config menu module", [this] {
        // A load that throws skips SaveRecentItems, because the guard ends the body at the
        // failure.
        albumdoc::PrefsLoadAllXML();
        SaveRecentItems();
    });
}

bool PellivoApp::_OpenRecentClear_Action()
{
    // Unguarded: a failure here reaches runHandler's catch and the report of failures that no
    // handler caught.
    RecentItems.Clear();
    return false;
}

bool PellivoApp::_FileSaveConfig_Action()
{
    return reported("Pellivo encountered an error in the application class Save Config menu module", [this] {
        albumdoc::SaveAlbum();
        SaveRecentItems();
    });
}

bool PellivoApp::_FileSaveAlbumAs_Action()
{
    return reported("Pellivo encountered an error in the application class Save Album As Menu module", [this] {
        // The current name is put aside and cleared, so the save runs as for an album without a
        // name. Only a Failed result brings the old name back; any other result keeps whatever
        // PrefsSaveAllXML left in vars.AlbumName.
        const QString name = vars.AlbumName;
        vars.AlbumName.clear();
        // A Save As that could not write leaves the album as it was, its
        // name included, so the next Save still goes to its own file.
        if (albumdoc::PrefsSaveAllXML() == albumdoc::SaveAsResult::Failed)
            vars.AlbumName = name;
    });
}

bool PellivoApp::_ImportImportiphotobatch_Action()
{
    return reported("Pellivo encountered an error in the application class iPhoto menu module",
                    [] { iphotowin::Show(); });
}

bool PellivoApp::_ImportVersion1ImageList_Action()
{
    // guardQuietly drops a failure without any message; whatever it returns is this handler's
    // result.
    return fw::guardQuietly([] { albumdoc::LoadPicListv1(); });
}

bool PellivoApp::_ImportVersion1Layout_Action()
{
    return fw::guardQuietly([] { albumdoc::LoadPrefsasV1(); });
}

bool PellivoApp::_ImportVersion2album_Action()
{
    // Uses the same message text as the Load Config handler, so a report does not tell the two
    // commands apart.
    return reported("Pellivo encountered an error in the application class Load Config menu module",
                    [this] { albumdoc::LoadPrefsAs(); });
}

bool PellivoApp::_FileRestoreDefaults_Action()
{
    return reported("Pellivo encountered an error in the application class restore default menu module", [this] {
        Main& m = Main::instance();
        // The list and the backdrop are emptied before the defaults are written and loaded, so
        // nothing of the old album stays on screen over the loaded file.
        m.OrderBox->DeleteAllRows();
        m.PCanvas->setBackdrop(QImage());
        // Writes the default preferences file that the next step opens.
        albumdoc::createPrefs();
        // The dialog opens on the file just written, in the support folder
        // that lies inside a hidden folder the dialog would not list.
        albumdoc::LoadPrefsAs(prefs::appStoreFolder.Child(QStringLiteral("PellivoPrefs")).path());
        // With the choice cancelled the album still holds its images: the
        // list shows them again rather than an empty list.
        if (m.OrderBox->topLevelItemCount() == 0 && !albumModel.contents.isEmpty())
            m.ReBuildOrderBox();
        // Set after the load, so these two frame sizes take the default value whatever the loaded
        // file held.
        vars.FBottomField = Vars::FrameSizeDefault;
        vars.FLeftField = Vars::FrameSizeDefault;
        // Comes last, so the main window reacts to the finished state.
        m.albumChanged();
    });
}

// ---- Edit ----

bool PellivoApp::_EditPreferences_Action()
{
    // Unguarded; with no page given, the dialog comes forward on whatever page it last showed.
    showSettings();
    return false;
}

// ---- Add to Album ----

bool PellivoApp::_AddtoAlbumImage_Action()
{
    // Individual Image and Folder of Images both open the same AddImages window.
    return reported("Pellivo encountered an error in the application class add images menu module",
                    [] { AddImages::Show(); });
}

bool PellivoApp::_AddtoAlbumFolderofImages_Action()
{
    return reported("Pellivo encountered an error in the application class folder of images menu module",
                    [] { AddImages::Show(); });
}

bool PellivoApp::_AddtoAlbumNestedFolders_Action()
{
    // Nested Folders opens the same iphotowin window as the two iPhoto commands.
    return reported("Pellivo encountered an error in the application class Nested Folder menu module",
                    [] { iphotowin::Show(); });
}

bool PellivoApp::_AddtoAlbumiphotoimport_Action()
{
    return reported("Pellivo encountered an error in the application class iPhoto import menu module",
                    [] { iphotowin::Show(); });
}

// ---- Navigation ----

bool PellivoApp::_NavigationCreate_Action()
{
    // click() runs the start button's own handler, so the menu command and the button take one
    // path.
    return reported("Pellivo encountered an error in the application class Create menu module",
                    [] { Main::instance().StartButton->click(); });
}

bool PellivoApp::_NavigationDelete_Action()
{
    return reported("Pellivo encountered an error in the application class Delete menu module",
                    [] { Main::instance().BevelDelete(); });
}

bool PellivoApp::_NavigationMoveup_Action()
{
    // guardQuietly drops failures without a message; Move Image Down and Move Image to Bottom are
    // the navigation moves that report theirs.
    return fw::guardQuietly([] { Main::instance().BevelUp(); });
}

bool PellivoApp::_NavigationPreviousImage_Action()
{
    return fw::guardQuietly([] { Main::instance().BevelLeft(); });
}

bool PellivoApp::_NavigationRefreshImage_Action()
{
    return fw::guardQuietly([] { Main::instance().refreshOrderBox(); });
}

bool PellivoApp::_NavigationNextImage_Action()
{
    return fw::guardQuietly([] { Main::instance().BevelRight(); });
}

bool PellivoApp::_NavigationMoveImageDown_Action()
{
    return reported("Pellivo encountered an error in the application class Move Image Down menu module",
                    [] { Main::instance().BevelDown(); });
}

bool PellivoApp::_NavigationRemoveAllImages_Action()
{
    return fw::guardQuietly([] { Main::instance().BevelODelete(); });
}

bool PellivoApp::_NavigationMoveImagetoTop_Action()
{
    return fw::guardQuietly([] { Main::instance().BevelOUp(); });
}

bool PellivoApp::_NavigationMoveImagetoBottom_Action()
{
    return reported("Pellivo encountered an error in the application class Move Image to Bottom menu module",
                    [] { Main::instance().BevelODown(); });
}

bool PellivoApp::_NavigationPreviewFirst_Action()
{
    return fw::guardQuietly([] { Main::instance().BevelOLeft(); });
}

bool PellivoApp::_NavigationPreviewLastImage_Action()
{
    return fw::guardQuietly([] { Main::instance().BevelORight(); });
}

// ---- Options ----

bool PellivoApp::_WindowsFormatFonts_Action()
{
    // Fonts open on settings page 1, page properties on page 0 and JavaScript options on page 5,
    // each with a message if showing fails.
    return reported("Pellivo encountered an error in the application class Options Fonts menu module",
                    [] { showSettings(1); });
}

bool PellivoApp::_WindowsHTMLOptions_Action()
{
    return reported("Pellivo encountered an error in the application class HTML Options menu module",
                    [] { showSettings(0); });
}

bool PellivoApp::_WindowsJavascriptOptions_Action()
{
    return reported("Pellivo encountered an error in the application class JS Options menu module",
                    [] { showSettings(5); });
}

bool PellivoApp::_WindowsExportOptions_Action()
{
    // Settings page 12; a failure is dropped without a message.
    return fw::guardQuietly([] { showSettings(12); });
}

bool PellivoApp::_OptionsMovieOptions_Action()
{
    // Unguarded, like User Comments, Watermark and FTP Options, and each of these returns true.
    showSettings(11);
    return true;
}

bool PellivoApp::_OptionsUserComments_Action()
{
    showSettings(9);
    return true;
}

bool PellivoApp::_OptionsWatermark_Action()
{
    // The reminder comes first, then the modal editor; the settings dialog opens on page 15 only
    // after the editor has closed.
    fw::Dialogs::get().message(QStringLiteral(
        "After you configure your watermark, make sure and set which images to watermark on the options tab"));
    // The editor is shown modally; the settings dialog follows once it has closed.
    watermark::watermark::instance().ShowModal();
    showSettings(15);
    return true;
}

bool PellivoApp::_OptionsFTPOptions_Action()
{
    // forOpenAlbum gives the upload settings window for the open album, which is then raised.
    StartUploadWin& settings = StartUploadWin::forOpenAlbum();
    settings.bringForward();
    return true;
}

// ---- the maker's web pages ----

namespace {

void openMakerPage(const QString& path)
{
    // maker::page builds the full address for `path`; an empty address shows a message and opens
    // nothing.
    const QString address = maker::page(path);
    if (address.isEmpty())
        fw::Dialogs::get().message(QStringLiteral("No web address is configured for Pellivo Web Albums."));
    else
        fw::Dialogs::get().openUrl(address);
}

} // namespace

bool PellivoApp::_ZRVHome_Action()
{
    // The four link commands differ only in the path they pass; a failure is dropped without a
    // message.
    return fw::guardQuietly([] { openMakerPage(QStringLiteral("/")); });
}

bool PellivoApp::_ZRVSupport_Action()
{
    return fw::guardQuietly([] { openMakerPage(QStringLiteral("/support.html")); });
}

bool PellivoApp::_ZRVDownloads_Action()
{
    return fw::guardQuietly([] { openMakerPage(QStringLiteral("/software.html")); });
}

bool PellivoApp::_ZRVBrowse_Action()
{
    return fw::guardQuietly([] { openMakerPage(QStringLiteral("/others.html")); });
}

// ---- Wizards ----

bool PellivoApp::_WizardsCustomTemplatesWizard_Action()
{
    // Each wizard command drops a failure without a message.
    return fw::guardQuietly([] { CustomWiz::Show(); });
}

bool PellivoApp::_WizardsEntryPageCreator_Action()
{
    return fw::guardQuietly([] { EntryWin::Show(); });
}

bool PellivoApp::_WizardsAlbumAssistant_Action()
{
    return fw::guardQuietly([] { Assistant1::Show(); });
}

// ---- Help ----

namespace {

// The feedback form, with its type row chosen when `row` is not -1.
void showFeedback(int row)
{
    // showWindow returns the window it showed; a row of -1 leaves its type choice as it was, so
    // Request New Feature keeps whatever row the form last had.
    FeedbackWin& w = help::showWindow<FeedbackWin>();
    if (row >= 0)
        w.TypePop->setCurrentIndex(row);
}

} // namespace

bool PellivoApp::_HelpHelp_Action()
{
    return reported("Pellivo encountered an error in the application class help menu module",
                    [] { help::showWindow<HelpWin>(); });
}

bool PellivoApp::_HelpQuickStart_Action()
{
    return reported("Pellivo encountered an error in the application class quick start menu module",
                    [] { help::showWindow<QStart>(); });
}

bool PellivoApp::_HelpRequestNewFeature_Action()
{
    showFeedback(-1);
    return true;
}

bool PellivoApp::_HelpSubmitaBug_Action()
{
    // Submit Bug picks row 1 of the type list, Send Comment row 2.
    showFeedback(1);
    return true;
}

bool PellivoApp::_HelpSendComment_Action()
{
    showFeedback(2);
    return true;
}

bool PellivoApp::_HelpCheckforUpdate_Action()
{
    // Every use sends one request, whether the window was open or not.
    return reported("error in show UpdateProjectWin",
                    [] { help::showWindow<UpdateProjectWin>().CheckForUpdatesButton->click(); });
}

bool PellivoApp::_AppleAbout_Action()
{
    return reported("Pellivo encountered an error in the application class about menu module",
                    [] { help::showWindow<AboutWin>(); });
}

bool PellivoApp::_HelpViewReadme_Action()
{
    return reported("Error trying to open the readme", [] {
        // Looks in the executable's folder for Readme.pdf and then Read_me.pdf; the first one that
        // exists is opened and the other is not checked.
        const QDir folder(QCoreApplication::applicationDirPath());
        for (const char* name : {"Readme.pdf", "Read_me.pdf"}) {
            const QString path = folder.filePath(QLatin1String(name));
            if (QFileInfo::exists(path)) {
                fw::Dialogs::get().openFileInApp(path);
                // Ends the lambda, not the handler; when neither file exists nothing is opened and
                // no message appears.
                return;
            }
        }
    });
}
