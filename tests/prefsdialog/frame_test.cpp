// The dialog's frame: sidebar, page turning, openers, Save and Cancel.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include "app/app.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "prefsdialog/swatch.h"
#include "prefsfixture.h"
#include "settings/vars.h"

using PrefsFrame = PrefsTest;

namespace {

// Collects the text of each row the sidebar shows now, top to bottom, so comparing with kAllRows
// checks both which entries are visible and their order.
QStringList rows(const MainPrefsWin& w)
{
    QStringList out;
    for (int r = 0; r < w.ListCount(); ++r)
        out << w.rowText(r);
    return out;
}

// The sidebar with every folder open: each of the folders Main Setup, Javascript, Advanced and
// Options is followed by its entries, 21 rows in all.
const QStringList kAllRows = {
    "Main Setup", "Page Properties", "Fonts", "CSS Setup", "Cell Settings", "Meta/Title",
    "Javascript", "JS Popup", "JS Protect",
    "Advanced", "Slideshow", "Simple Login", "User Comments",
    "Options", "Page Spanning", "Movie Options", "Output Options", "Album Options", "Header / Footer",
    "Image Options", "Arrows/templates"};

} // namespace

TEST_F(PrefsFrame, NewDialogShowsPageZeroWithEveryFolderOpen)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    EXPECT_TRUE(w.isVisible());
    // At least the designed size: the hover line grows the dialog to hold its
    // sentences, and the sidebar widens it to show its entries.
    EXPECT_EQ(w.width(), 764 + w.PageList->width() - 130);
    EXPECT_GE(w.height(), 523);
    EXPECT_EQ(w.windowTitle(), "Pellivo Preferences");
    EXPECT_EQ(rows(w), kAllRows);
    // Row 1, the first entry under Main Setup, is selected while the stack shows page 0, so the
    // folder row itself has no page.
    EXPECT_EQ(w.ListIndex(), 1);
    EXPECT_EQ(w.SubMenuText->text(), "Page Properties");
    EXPECT_EQ(w.PageStack->currentIndex(), 0);
    // 21 rows less the 4 folder rows leave 17 entries, one stack page for each.
    EXPECT_EQ(w.PageStack->count(), 17);
    EXPECT_TRUE(w.PassedWindowFirstShot);
    EXPECT_TRUE(w.SaveButton->isDefault());
    EXPECT_EQ(w.PageList->topLevelItem(0)->background(0).color(), QColor(191, 191, 191));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    // The timer belongs to the dialog, and its 500 ms single shot is the delay the Save tests
    // below wait past.
    EXPECT_EQ(w.SaveTimer->parent(), &w);
    EXPECT_EQ(w.SaveTimer->interval(), 500);
    EXPECT_TRUE(w.SaveTimer->isSingleShot());
}

TEST_F(PrefsFrame, RowClicksTurnPagesAndFoldersOnlyNameThemselves)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // Each entry's expected stack page; its row is found in kAllRows because every folder is still
    // open.
    const std::pair<const char*, int> entries[] = {
        {"Fonts", 1}, {"CSS Setup", 2}, {"Cell Settings", 3}, {"Meta/Title", 4}, {"JS Popup", 5},
        {"JS Protect", 6}, {"Slideshow", 7}, {"User Comments", 9}, {"Image Options", 15},
        {"Arrows/templates", 16}};
    for (auto [text, page] : entries) {
        const int row = int(kAllRows.indexOf(QString::fromLatin1(text)));
        w.PageList_CellClick(row);
        EXPECT_EQ(w.PageStack->currentIndex(), page) << text;
        EXPECT_EQ(w.SubMenuText->text(), text);
    }
    // A folder row changes only the label: the stack stays on page 16, where the loop's last entry
    // left it.
    w.PageList_CellClick(int(kAllRows.indexOf("Advanced")));
    EXPECT_EQ(w.SubMenuText->text(), "Advanced");
    EXPECT_EQ(w.PageStack->currentIndex(), 16);
}

TEST_F(PrefsFrame, CollapseAndExpandKeepTheEntriesInOrder)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // Collapsing a folder hides at least the entry after it in kAllRows, and expanding must
    // restore the full list in its original order, not append the entries at the end.
    for (const char* folder : {"Options", "Main Setup", "Javascript", "Advanced"}) {
        w.setFolderExpanded(QString::fromLatin1(folder), false);
        EXPECT_FALSE(rows(w).contains(kAllRows[kAllRows.indexOf(folder) + 1])) << folder;
        w.setFolderExpanded(QString::fromLatin1(folder), true);
        EXPECT_EQ(rows(w), kAllRows) << folder;
    }
    // Main Setup holds five entries, Page Properties to Meta/Title, so 21 rows less 5 leave 16,
    // and Javascript moves up to row 1 below the closed folder.
    w.setFolderExpanded("Main Setup", false);
    EXPECT_EQ(w.ListCount(), 16);
    EXPECT_EQ(w.rowText(1), "Javascript");
}

TEST_F(PrefsFrame, OpenerAfterACollapseSelectsThePagesOwnEntry)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // Both folders are closed first, so the opener must reopen Javascript to select JS Popup on
    // page 5.
    w.setFolderExpanded("Main Setup", false);
    w.setFolderExpanded("Javascript", false);
    App._WindowsJavascriptOptions_Action();
    EXPECT_EQ(w.PageStack->currentIndex(), 5);
    EXPECT_EQ(w.SubMenuText->text(), "JS Popup");
    EXPECT_EQ(w.rowText(w.ListIndex()), "JS Popup");
    EXPECT_TRUE(w.isFolderExpanded("Javascript"));

    // Each opener is a member function of the app, called through the pointer, paired with the
    // stack page it must turn to.
    const std::pair<bool (PellivoApp::*)(), int> openers[] = {
        {&PellivoApp::_WindowsHTMLOptions_Action, 0}, {&PellivoApp::_WindowsFormatFonts_Action, 1},
        {&PellivoApp::_OptionsUserComments_Action, 9}, {&PellivoApp::_OptionsMovieOptions_Action, 11},
        {&PellivoApp::_WindowsExportOptions_Action, 12}};
    for (auto [opener, page] : openers) {
        (App.*opener)();
        EXPECT_EQ(w.PageStack->currentIndex(), page);
        EXPECT_EQ(w.rowText(w.ListIndex()), w.SubMenuText->text());
    }
    // The same dialog all along: openers never load it again.
    EXPECT_EQ(&MainPrefsWin::instance(), &w);
}

TEST_F(PrefsFrame, PreferencesAndToolbarKeepPageAndEdits)
{
    // Page 4 is Meta/Title; the typed link text shows whether the later openers reload the dialog.
    MainPrefsWin& w = MainPrefsWin::showPage(4);
    w.LinkNextText->setText("typed");
    App._EditPreferences_Action();
    Main::instance().MainToolbar_Action("ToolItemoptions");
    EXPECT_EQ(&MainPrefsWin::instance(), &w);
    EXPECT_EQ(w.PageStack->currentIndex(), 4);
    EXPECT_EQ(w.LinkNextText->text(), "typed");
    // A click on the main window's description canvas turns the open dialog to page 1, Fonts.
    Main::instance().DescCanvas_MouseDown();
    EXPECT_EQ(w.PageStack->currentIndex(), 1);
    EXPECT_EQ(w.SubMenuText->text(), "Fonts");
}

TEST_F(PrefsFrame, EscapeAndTheWindowManagersCloseAreNotSave)
{
    vars.LinkNext = "Next";
    MainPrefsWin* w = &MainPrefsWin::showDialog();
    w->LinkNextText->setText("Onward");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape leaves the dialog open instead of acting as Cancel or Save.
    QCoreApplication::sendEvent(w, &esc);
    EXPECT_TRUE(w->isVisible());
    QCloseEvent close;
    QCoreApplication::sendEvent(w, &close);
    // The close event comes back unaccepted, yet the dialog must be gone afterwards with the typed
    // text uncommitted.
    EXPECT_FALSE(close.isAccepted());
    EXPECT_FALSE(MainPrefsWin::exists());
    settle();
    EXPECT_EQ(vars.LinkNext, "Next");
}

TEST_F(PrefsFrame, SaveCommitsHalfASecondLaterAndCloses)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    w.LinkNextText->setText("Onward");
    // Cleared so the check below shows that the commit itself marks the album as modified.
    albumModel.ModifiedMBS = false;
    w.SaveButton->click();
    // The click only starts the timer and adds a saving note to the page name; the setting keeps
    // its old value.
    EXPECT_EQ(w.windowTitle(), "Page Properties... saving");
    EXPECT_EQ(vars.LinkNext, "Next");
    EXPECT_TRUE(w.SaveTimer->isActive());
    QEventLoop loop;
    QTimer::singleShot(800, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(vars.LinkNext, "Onward");
    EXPECT_FALSE(MainPrefsWin::exists());
    EXPECT_TRUE(albumModel.ModifiedMBS);
    settle();
    // A new opening is a new dialog loaded from the settings.
    EXPECT_EQ(MainPrefsWin::showDialog().LinkNextText->text(), "Onward");
}

TEST_F(PrefsFrame, CancelOrClosingWithinTheHalfSecondCommitsNothing)
{
    for (bool viaWindowManager : {false, true}) {
        MainPrefsWin& w = MainPrefsWin::showDialog();
        w.LinkNextText->setText("Onward");
        w.SaveButton_Action();
        if (viaWindowManager)
            w.close();
        else
            w.CancelButton1->click();
        // The 800 ms wait runs past the 500 ms delay, so a surviving timer would have committed by
        // now.
        QEventLoop loop;
        QTimer::singleShot(800, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(vars.LinkNext, "Next");
        EXPECT_FALSE(MainPrefsWin::exists());
        settle();
    }
}

TEST_F(PrefsFrame, SaveDuringABuildWaitsForItsEnd)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    w.LinkNextText->setText("Onward");
    Main& m = Main::instance();
    m.BuildThread = new fw::Thread(&m);
    ASSERT_TRUE(m.BuildThread->Run([] {})); // scheduled: a build is about to run
    ASSERT_TRUE(m.buildActive());
    w.SaveButton_Action();
    // Stopping the timer and calling its handler directly runs the commit check at once, while the
    // build is still active.
    w.SaveTimer->stop();
    w.SaveTimer_Action();
    EXPECT_EQ(vars.LinkNext, "Next");
    // With a build active the handler commits nothing and starts the timer again, so it retries
    // later.
    EXPECT_TRUE(w.SaveTimer->isActive());
    // After 1200 ms the empty build has ended and a later shot of the timer has committed the
    // typed text.
    QEventLoop loop;
    QTimer::singleShot(1200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(m.buildActive());
    EXPECT_EQ(vars.LinkNext, "Onward");
}

TEST_F(PrefsFrame, HoverHelpOfTheFrame)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.RectangleTop, &enter);
    EXPECT_EQ(w.MessText->text(), "This is a preview of the current background color");
    QCoreApplication::sendEvent(w.RectangleTop, &leave);
    EXPECT_EQ(w.MessText->text(), "");
    QCoreApplication::sendEvent(w.CancelButton1, &enter);
    EXPECT_FALSE(w.MessText->text().isEmpty());
}

TEST_F(PrefsFrame, AFailedLoadLeavesOnlyCancel)
{
    // The hook throws when the load reaches the images step, so the dialog opens with its load
    // broken part way.
    prefs::BindingTable::setLoadFaultHook([](int step) {
        if (step == prefs::StepImages)
            throw std::runtime_error("disk gone");
    });
    vars.LinkNext = "Stored";
    vars.TmbHtWdMax = 0;
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // Cleared at once so later loads run without the fault.
    prefs::BindingTable::setLoadFaultHook({});
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"Error in MainPrefsWin.Event_Open"});
    EXPECT_FALSE(w.SaveButton->isEnabled());
    EXPECT_FALSE(w.PassedWindowFirstShot);
    // The Return key cannot reach a disabled Save either.
    w.SaveButton->click();
    // A click on a disabled button does nothing, so the timer never starts and no commit writes
    // the zero.
    EXPECT_FALSE(w.SaveTimer->isActive());
    EXPECT_EQ(vars.TmbHtWdMax, 0);
}
