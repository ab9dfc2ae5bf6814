// Every window and every page of it, at the default font: each label, button,
// check box and radio button shows its whole text, and no two of them overlap.
// The same walk writes a screenshot of each window and page.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include "app/windowlook.h"
#include "ftp/windows/startuploadwin.h"
#include "ftp/windows/uploadbrowsewin.h"
#include "ftp/windows/uploadwin.h"
#include "help/aboutwin.h"
#include "help/feedbackwin.h"
#include "help/helpwin.h"
#include "help/quickstart.h"
#include "help/updatewin.h"
#include "imagelist/edittextwin.h"
#include "imagelist/toallwindow.h"
#include "import/addimages.h"
#include "import/iphotowin.h"
#include "import/winimport.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "mainwindow/savebefore.h"
#include "prefsdialog/customarrows.h"
#include "prefsdialog/customlogowin.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/movpref.h"
#include "prefsdialog/movpreview.h"
#include "prefsdialog/pages/outputhelp.h"
#include "watermark/datepicker/calendarpopwin.h"
#include "watermark/editor/watermark.h"
#include "wizards/assistant.h"
#include "wizards/customwiz.h"
#include "wizards/entrywin.h"

using WindowTexts = WindowLook;

TEST_F(WindowTexts, MainWindowAndItsWindows)
{
    walk(&Main::instance(), QStringLiteral("main"));
    walk(&ProgressWin::instance(), QStringLiteral("progress"));
    walk(&SaveBeforeNewWin::instance(), QStringLiteral("savebeforenew"));
    walk(&SaveBeforeCloseWin::instance(), QStringLiteral("savebeforeclose"));
    walk(&EditTextWin::instance(), QStringLiteral("edittext"));
    walk(&ToAllWindow::instance(), QStringLiteral("toall"));
    report();
}

TEST_F(WindowTexts, SettingsDialogEveryPage)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // look is called on the same dialog once per page. The zero-padded number keeps the names in
    // page order: page 3 becomes "settings-page03".
    for (int page = 0; page < w.PageStack->count(); ++page) {
        w.turnToPage(page);
        look(&w, QStringLiteral("settings-page%1").arg(page, 2, 10, QLatin1Char('0')));
    }
    walk(&CustomLogoWin::openWindow(), QStringLiteral("customlogo"));
    walk(&CustomArrows::openWindow(), QStringLiteral("customarrows"));
    walk(&MovPref::showWindow(), QStringLiteral("movieoptions"));
    walk(&MovPreview::instance(), QStringLiteral("moviepreview"));
    report();
}

// The hover lines show each sentence whole, whatever control the pointer is on.
TEST_F(WindowTexts, SettingsDialogHoverHelp)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    QStringList lines;
    for (int page = 0; page < w.PageStack->count(); ++page) {
        w.turnToPage(page);
        // Pending events from the page turn are handled first, so the visibility checks below see
        // the page now shown.
        QCoreApplication::processEvents();
        // findChildren returns controls from every page; the next check keeps only those shown on
        // the current page.
        for (QWidget* control : w.findChildren<QWidget*>()) {
            if (!control->isVisibleTo(&w))
                continue;
            // sendEvent delivers the Enter at once, as if the pointer had moved onto the control,
            // so any hover text is in place before the labels are read.
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(control, &enter);
            for (QLabel* line : w.findChildren<QLabel*>()) {
                // Only the MessText member or a label named "MessageText" counts as a hover line;
                // every other label is skipped.
                if (line != w.MessText && line->objectName() != QLatin1String("MessageText"))
                    continue;
                if (!line->isVisibleTo(&w) || line->text().isEmpty())
                    continue;
                // A fit problem is charged to this hover line when it contains the first 20
                // characters of the line's simplified text, so runs of spaces or line breaks
                // collapse to one space before matching.
                for (const QString& p : fw::textFitProblems(&w))
                    if (p.contains(line->text().simplified().left(20)))
                        lines << QStringLiteral("page %1, over %2: %3").arg(page).arg(control->objectName(), p);
            }
            // Leave undoes the hover before the next control, so each control's text is checked on
            // its own.
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(control, &leave);
        }
    }
    // Two controls with the same object name, or none, that show the same overflowing sentence
    // give identical lines; one of each is kept.
    lines.removeDuplicates();
    // On failure every collected line is printed, one per line.
    EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowTexts, WatermarkAndDatePicker)
{
    walk(&watermark::watermark::instance(), QStringLiteral("watermark"));
    // A leap day. picker is given the address of date, and date is declared first, so it outlives
    // the picker in this scope.
    QDateTime date(QDate(2024, 2, 29), QTime(12, 0));
    CalendarPopWin picker(&date);
    walk(&picker, QStringLiteral("datepicker"));
    report();
}

TEST_F(WindowTexts, ImportWindows)
{
    walk(&AddImages::instance(), QStringLiteral("addimages"));
    walk(&iphotowin::instance(), QStringLiteral("iphoto"));
    walk(&winImport::instance(), QStringLiteral("winimport"));
    report();
}

TEST_F(WindowTexts, UploadWindows)
{
    walk(&StartUploadWin::instance(), QStringLiteral("startupload"));
    walk(&UploadWin::instance(), QStringLiteral("upload"));
    walk(&UploadBrowseWin::instance(), QStringLiteral("ftpbrowser"));
    report();
}

TEST_F(WindowTexts, HelpWindows)
{
    walk(&HelpWin::instance(), QStringLiteral("help"));
    walk(&QStart::instance(), QStringLiteral("quickstart"));
    walk(&AboutWin::instance(), QStringLiteral("about"));
    walk(&UpdateProjectWin::instance(), QStringLiteral("updates"));
    walk(&FeedbackWin::instance(), QStringLiteral("feedback"));
    report();
}

TEST_F(WindowTexts, Wizards)
{
    Assistant1& a = Assistant1::instance();
    // StepChange takes steps 1 to 5 in turn, and each step is looked at under its own name,
    // "assistant-step1" to "assistant-step5".
    for (int step = 1; step <= 5; ++step) {
        a.StepChange(step);
        look(&a, QStringLiteral("assistant-step%1").arg(step));
    }
    walk(&CustomWiz::instance(), QStringLiteral("customwizard"));
    walk(&EntryWin::instance(), QStringLiteral("entrypage"));
    report();
}

// Choices that stand one under the other keep their shared left edge when
// one of them grows for its text: the window widens instead.
TEST_F(WindowTexts, GrownChoicesStayInLine)
{
    MovPref& w = MovPref::showWindow();
    // Events are handled once so the layout has settled before positions are read.
    QCoreApplication::processEvents();
    const prefs::MovieTypeChoice& c = w.choice;
    // Both radio buttons are compared against QuickTimeRadio's x, so all three must share one left
    // edge.
    EXPECT_EQ(c.MediaPlayerRadio->x(), c.QuickTimeRadio->x());
    EXPECT_EQ(c.BasicEmbedRadio->x(), c.QuickTimeRadio->x());
    // textFitProblems runs a second time only to build the failure message.
    EXPECT_TRUE(fw::textFitProblems(&w).isEmpty()) << fw::textFitProblems(&w).join(QLatin1Char('\n')).toStdString();
}
