// Every file dialog of the program offers a filter a person can use: each
// dialog is opened through its window, the filter it asked with is read back,
// and sample files of the kind it asks for must be listed by it.
#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>

#include "framework/dialogs.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "import/addimages.h"
#include "mainwindow/main.h"
#include "platform/filetypes.h"
#include "prefsdialog/customarrows.h"
#include "prefsdialog/customlogowin.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/arrowspage.h"
#include "prefsdialog/pages/colourspage.h"
#include "prefsdialog/pages/csspage.h"
#include "prefsdialog/pages/slideshowpage.h"
#include "settings/albumdocument.h"
#include "settings/appstate.h"
#include "support/fixture.h"
#include "watermark/editor/watermark.h"
#include "wizards/customwiz.h"

namespace {

// The file names a filter's first choice lists, as the file dialog matches them.
bool lists(const QString& filter, const QString& fileName)
{
    // Only the first ";;" part counts. For example, "Pictures (*.jpg *.JPG);;All files (*)" gives
    // "Pictures (*.jpg *.JPG)".
    const QString first = filter.section(QStringLiteral(";;"), 0, 0);
    // Captures the text inside the first pair of parentheses, here "*.jpg *.JPG".
    const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)"));
    const auto m = inParentheses.match(first);
    if (!m.hasMatch())
        return false;
    // Each space-separated wildcard becomes an anchored, case-sensitive expression. "PHOTO.JPG" is
    // therefore listed only when "*.JPG" is present, not through "*.jpg".
    for (const QString& pattern : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(fileName).hasMatch())
            return true;
    return false;
}

// One row per dialog: a name for the trace, the action that opens the dialog, and file names it
// must and must not list.
struct Case {
    const char* dialog;
    std::function<void()> open;
    QStringList listed;    // sample files the first choice must list
    QStringList notListed; // and some it must not
};

// Opens the preferences window and returns its page at the given number, cast to the page type the
// caller names.
template <class Page>
Page* page(int number)
{
    return &MainPrefsWin::showDialog().page<Page>(number);
}

} // namespace

class FileDialogs : public PellivoTest {};

TEST_F(FileDialogs, EveryDialogListsTheFilesItAsksFor)
{
    // Both letter cases and several extensions, so a filter that lists only lower-case JPEG fails.
    const QStringList pictures = {"photo.jpg", "PHOTO.JPG", "scan.jpeg", "logo.png", "anim.gif", "old.tif"};
    const QStringList notPictures = {"notes.txt", "page.html", "album.alf"};
    const QList<Case> cases = {
        {"open album", [] { albumdoc::PrefsLoadAllXML(); }, {"Trip.alf", "TRIP.ALF"}, {"photo.jpg"}},
        {"save album", [] { albumdoc::PrefsSaveAllXML(); }, {"SavedAlbum.alf"}, {"photo.jpg"}},
        {"old settings", [] { albumdoc::LoadPrefsasV1(); }, {"settings.txt"}, {"photo.jpg"}},
        {"old picture list", [] { albumdoc::LoadPicListv1(); }, {"list.txt"}, {"photo.jpg"}},
        {"watermark image", [] { watermark::watermark::instance().imgSelectButton_Action(); }, pictures,
         notPictures},
        {"frame image", [] { watermark::watermark::instance().singleImageButton_Action(); }, pictures, notPictures},
        {"custom logo", [] { CustomLogoWin::openWindow().selectButton_Action(); }, {"logo.jpg", "logo.JPEG"},
         notPictures},
        {"left arrow", [] { CustomArrows::openWindow().LeftButton_Action(); }, pictures, notPictures},
        {"background image", [] { page<prefs::ColoursPage>(0)->BGImageButton_Action(); }, pictures, notPictures},
        {"style sheet", [] { page<prefs::CssPage>(2)->fCSSselect_Action(); }, {"site.css"}, {"photo.jpg"}},
        {"page template",
         [] {
             // The page is put in the state where a custom template is in use before its button is
             // pressed.
             auto* p = page<prefs::ArrowsPage>(16);
             p->fCustomBox->setChecked(true);
             p->CustomTemplateButton_Action();
         },
         {"template.html", "old.htm", "gate.php"}, {"photo.jpg"}},
        {"slide show icon",
         [] {
             // The slide show page is driven through its home-icon choice with the window's
             // first-shot flag set, and the change handler is called directly.
             MainPrefsWin& w = MainPrefsWin::showDialog();
             w.PassedWindowFirstShot = true;
             auto* p = page<prefs::SlideshowPage>(7);
             p->fShowHomeIcon->setCurrentIndex(1);
             p->fShowHomeIcon_Change();
         },
         pictures, notPictures},
        {"add image",
         [] {
             // Set before Add Image; this case expects movies to be listed as well as pictures.
             appState.quick = 1;
             AddImages::instance().ImageButton_Action();
         },
         pictures + QStringList{"clip.mov", "clip.mp4"}, {"notes.txt"}},
        {"template wizard", [] { CustomWiz::instance().OpenButton_Action(); }, {"page.html", "page.htm"},
         {"photo.jpg"}},
        {"file to upload", [] { UploadBrowseWin::instance().BeginUpload(); }, {"anything", "photo.jpg"}, {}},
    };
    fw::Dialogs& d = fw::Dialogs::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Clears earlier answers and recorded questions, so the search below sees only this case's
        // dialog.
        d.reset();
        // An empty answer stands for a cancelled dialog, so no file is opened or written.
        d.queue(QString()); // cancelled
        c.open();
        const QList<fw::Asked>& asked = d.asked();
        // Other questions or messages may be recorded before it, so the first "open" or "save"
        // entry is the one checked.
        auto it = std::find_if(asked.begin(), asked.end(),
                               [](const fw::Asked& a) { return a.kind == "open" || a.kind == "save"; });
        ASSERT_NE(it, asked.end()) << "no file dialog was shown";
        const QString filter = it->filter;
        EXPECT_FALSE(filter.isEmpty());
        // Internal type names such as "special/folder" must never appear in what the user reads.
        EXPECT_FALSE(filter.contains(QStringLiteral("special/"))) << filter.toStdString();
        for (const QString& f : c.listed)
            EXPECT_TRUE(lists(filter, f)) << f.toStdString() << " not listed by " << filter.toStdString();
        for (const QString& f : c.notListed)
            EXPECT_FALSE(lists(filter, f)) << f.toStdString() << " listed by " << filter.toStdString();
        // A person can always switch to every file.
        EXPECT_TRUE(filter.endsWith(FileTypes::anyFileFilter())) << filter.toStdString();
        // Windows and settings touched by one case must not carry into the next.
        resetPellivoState();
    }
}

TEST_F(FileDialogs, FiltersAreNamedAfterTheirKind)
{
    // Names with no usable extensions, including the special ones, fall back to the plain any-file
    // filter.
    EXPECT_EQ(FileTypes::dialogFilter(QStringLiteral("anytype")), "All files (*)");
    EXPECT_EQ(FileTypes::dialogFilter(QStringLiteral("special/any")), "All files (*)");
    EXPECT_EQ(FileTypes::dialogFilter(QStringLiteral("special/folder")), "All files (*)");
    EXPECT_TRUE(FileTypes::dialogFilter(QLatin1String(FileTypes::kImageFilter)).startsWith("Pictures (*.jpg *.JPG "));
    EXPECT_TRUE(FileTypes::dialogFilter(FileTypes::imageAndMovieFilter()).startsWith("Pictures and movies ("));
    // Each extension appears in both cases, and the any-file choice is appended after ";;".
    EXPECT_EQ(FileTypes::dialogFilter(QStringLiteral("text/html")),
              "Web pages (*.htm *.HTM *.html *.HTML *.asp *.ASP *.php *.PHP *.shtml *.SHTML);;All files (*)");
    EXPECT_EQ(FileTypes::dialogFilter(QStringLiteral("css")), "Style sheets (*.css *.CSS);;All files (*)");
}
