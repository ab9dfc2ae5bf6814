// Pages 7, 9 and 16 and the custom logo window: the tables of their handlers,
// the template check, the load/save round trip on an edge album, screenshots.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "framework/setvalue.h"
#include "ftp/windows/startuploadwin.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"
#include "prefsdialog/customarrows.h"
#include "prefsdialog/customlogowin.h"
#include "prefsdialog/pages/arrowspage.h"
#include "prefsdialog/pages/commentspage.h"
#include "prefsdialog/pages/slideshowpage.h"
#include "prefsfixture.h"
#include "settings/albumdocument.h"
#include "settings/customlogo.h"
#include "settings/vars.h"
#include "wizards/customwiz.h"

using OutputPages = PrefsTest;

namespace {

// Same comparison as in the load and save tests: keys of before in sorted order, with a missing
// key in after reading as empty.
QStringList changes(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value())
            out << it.key() + ": " + it.value() + " -> " + after.value(it.key());
    return out;
}

} // namespace

TEST_F(OutputPages, ArrowSetTimesBarPosition)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // Canvas x positions are checked as x + 146 against 469, 512 and 555, which are 43 px apart.
    auto& p = w.page<prefs::ArrowsPage>(16);
    // The load chose the stored built-in set: the previews moved into view.
    EXPECT_EQ(p.fLeftCanvas->x() + 146, 469);
    // Covers 11 built-in sets times 4 bar positions, 44 combinations in all. Each picks its
    // pictures from albumdoc::arrowSet and keeps the previews in place.
    for (int set = 0; set <= 10; ++set) {
        for (int bar = 0; bar <= 3; ++bar) {
            fw::setIndex(p.fArrowPop, set);
            fw::setIndex(p.fNavPop, bar);
            const albumdoc::ArrowSet pictures = albumdoc::arrowSet(set);
            EXPECT_EQ(p.fLeftCanvas->backdrop(), pictures.left) << set;
            EXPECT_EQ(p.UpCanvas2->backdrop(), pictures.up) << set;
            EXPECT_EQ(p.fRightCanvas->backdrop(), pictures.right) << set;
            EXPECT_EQ(QList<int>({p.fLeftCanvas->x(), p.fUpCanvas->x(), p.RightCanvas2->x()}),
                      QList<int>({469 - 146, 512 - 146, 555 - 146}));
            // The upper row shows for bar 0 or 2 and the lower row for bar 1 or 2; bar 3 shows
            // neither. Both custom captions stay hidden for built-in sets.
            EXPECT_EQ(!p.fUpCanvas->isHidden(), bar == 0 || bar == 2) << bar;
            EXPECT_EQ(!p.UpCanvas2->isHidden(), bar == 1 || bar == 2) << bar;
            EXPECT_FALSE(!p.CustomArrowtext->isHidden());
            EXPECT_FALSE(!p.CustomArrowtext2->isHidden());
        }
    }
    EXPECT_FALSE(p.fArrowPop->itemText(0).isEmpty());
    EXPECT_FALSE(res::arrow10up().isNull());
    // The save commits the upper row's pictures, also while it is hidden.
    fw::setIndex(p.fArrowPop, 7);
    fw::setIndex(p.fNavPop, 1);
    saveAndWait(w);
    EXPECT_EQ(vars.leftcanvas, res::arrow7left());
    EXPECT_EQ(vars.arrowPop, 7);
    EXPECT_EQ(vars.NavPop, 1);
}

TEST_F(OutputPages, CustomSetWithAndWithoutAStoredUpPath)
{
    Main::instance();
    // The arrows window opens on choosing the custom set only when no up path is stored.
    for (const bool stored : {false, true}) {
        vars.CustomUpArrow = stored ? QStringLiteral("Disk:tmp:up.png") : QString();
        MainPrefsWin& w = MainPrefsWin::showDialog();
        auto& p = w.page<prefs::ArrowsPage>(16);
        fw::setIndex(p.fNavPop, 1); // Below
        fw::setIndex(p.fArrowPop, 11);
        EXPECT_EQ(CustomArrows::exists(), !stored);
        // The custom set moves the previews to 2000, 2100 and 2200 (after adding 146), well
        // outside the page.
        EXPECT_EQ(p.fUpCanvas->x() + 146, 2000);
        EXPECT_EQ(p.fRightCanvas->x() + 146, 2100);
        EXPECT_EQ(p.LeftCanvas2->x() + 146, 2200);
        EXPECT_FALSE(!p.CustomArrowtext->isHidden());
        // The second custom caption shows for bar 1 and hides for bar 3.
        EXPECT_TRUE(!p.CustomArrowtext2->isHidden());
        fw::setIndex(p.fNavPop, 3);
        EXPECT_FALSE(!p.CustomArrowtext2->isHidden());
        fw::setIndex(p.fNavPop, 2);
        if (stored) {
            w.turnToPage(16);
            fw::saveScreenshot(&w, screenshotPath("prefs-page16-custom.png"));
        }
        // Back to a built-in set: previews return, labels go, rows stay.
        fw::setIndex(p.fArrowPop, 3);
        EXPECT_EQ(p.fUpCanvas->x() + 146, 512);
        EXPECT_FALSE(!p.CustomArrowtext->isHidden());
        // Both windows are cancelled and settled so that the next loop pass starts with neither
        // open.
        w.CancelButton1->click();
        settle();
        if (CustomArrows::exists())
            CustomArrows::instance().CancelButton->click();
        settle();
    }
    // "Configure Custom Arrows" opens the window whatever set is chosen.
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // The button opens the arrows window without changing the pop-up, which stays at index 0.
    w.page<prefs::ArrowsPage>(16).CustomArrowsButton->click();
    EXPECT_TRUE(CustomArrows::exists());
    EXPECT_EQ(w.page<prefs::ArrowsPage>(16).fArrowPop->currentIndex(), 0);
    // "FTP Configuration" shows the FTP settings window; the dialog stays.
    w.page<prefs::ArrowsPage>(16).FTPButton->click();
    EXPECT_TRUE(StartUploadWin::exists() && StartUploadWin::instance().isVisible());
    EXPECT_TRUE(MainPrefsWin::exists());
}

TEST_F(OutputPages, TemplateBoxChainAndAMarkerlessFile)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& p = w.page<prefs::ArrowsPage>(16);
    auto& d = fw::Dialogs::get();
    // Each snapshot lists Basic ticked, Custom ticked, and the path text.
    auto state = [&] {
        return QStringList{p.fBasicBox->isChecked() ? "basic" : "-", p.fCustomBox->isChecked() ? "custom" : "-",
                           p.fCustomPathField->text()};
    };
    EXPECT_EQ(state(), (QStringList{"basic", "-", ""}));
    // Select Custom while Custom is off: nothing.
    p.CustomTemplateButton->click();
    EXPECT_TRUE(d.asked().isEmpty());
    // Custom on with no path asks; cancelling goes back to Basic.
    d.queue(QString());
    p.fCustomBox->click();
    EXPECT_EQ(d.asked().last().text, "Select the template to open");
    EXPECT_EQ(state(), (QStringList{"basic", "-", ""}));
    // A file without marker comments: the nine-line message, and the dialog
    // back on the built-in template (kept, the file would stop every
    // Create); the album's settings and template pieces untouched.
    const QString plain = writeFile(tempPath("plain.html"), "<html><body>no markers</body></html>");
    const bool basicBefore = vars.BasicBox;
    const QString body1Before = albumModel.body1;
    d.queue(plain);
    p.fCustomBox->click();
    EXPECT_EQ(state(), (QStringList{"basic", "-", ""}));
    ASSERT_EQ(d.messages().size(), 1);
    // Splitting on '\r' into 9 pieces means the message has nine lines.
    EXPECT_EQ(d.messages().first().split('\r').size(), 9);
    EXPECT_TRUE(d.messages().first().endsWith("Insert the above tags and choose try again."));
    EXPECT_EQ(vars.BasicBox, basicBefore);
    EXPECT_EQ(vars.CustomPathField, "");
    EXPECT_EQ(albumModel.body1, body1Before);
    // A good template brings no message; Select again starts at it.
    const QString good = writeFile(tempPath("good.html"), "<html><!--PellivoTitle--><head><!--PellivoHead--></head>"
                                                          "<!--PellivoBody--><!--PellivoHeader--><!--PellivoTable-->"
                                                          "<!--PellivoFooter--></html>");
    // The first queued answer serves the Custom tick, and the second the Select button. That
    // second dialog is expected to start at the chosen file, and neither adds a message.
    d.queue(good);
    p.fCustomBox->click();
    d.queue(good);
    p.CustomTemplateButton->click();
    EXPECT_EQ(d.asked().last().start, good);
    EXPECT_EQ(d.messages().size(), 1);
    // Custom off leaves Basic off and the path; Basic on empties it.
    p.fCustomBox->click();
    EXPECT_EQ(state(), (QStringList{"-", "-", Vars::GetFullPath(FolderItem(good))}));
    p.fBasicBox->click();
    EXPECT_EQ(state(), (QStringList{"basic", "-", ""}));
    d.queue(good);
    p.fCustomBox->click();
    saveAndWait(w);
    EXPECT_FALSE(vars.BasicBox);
    EXPECT_TRUE(vars.CustomBox);
    EXPECT_EQ(vars.CustomPathField, Vars::GetFullPath(FolderItem(good)));
    // Reopened: Custom on, Basic off, no file asked for.
    const int asked = d.asked().size();
    MainPrefsWin& again = MainPrefsWin::showDialog();
    auto& q = again.page<prefs::ArrowsPage>(16);
    EXPECT_FALSE(q.fBasicBox->isChecked());
    EXPECT_TRUE(q.fCustomBox->isChecked());
    EXPECT_EQ(d.asked().size(), asked);
}

TEST_F(OutputPages, SecondsAndMillisecondsAndIconChoices)
{
    // Milliseconds become seconds without trailing zeros, a sign is kept, and empty or non-numeric
    // text gives "0". For example, "2500" becomes "2.5".
    const std::pair<const char*, const char*> toSeconds[] = {{"6000", "6"}, {"2500", "2.5"}, {"", "0"}, {"x", "0"},
                                                            {"-1500", "-1.5"}};
    for (const auto& [ms, s] : toSeconds)
        EXPECT_EQ(prefs::secondsText(ms), s) << ms;
    // The reverse multiplies by 1000, so "0.5" becomes "500", and empty or non-numeric text gives
    // "0".
    const std::pair<const char*, const char*> toMs[] = {{"6", "6000"}, {"0.5", "500"}, {"", "0"}, {"abc", "0"}};
    for (const auto& [s, ms] : toMs)
        EXPECT_EQ(prefs::millisecondsText(s), ms) << s;

    const QString icon = tempPath("icon.png");
    QImage(12, 14, QImage::Format_RGB32).save(icon);
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& p = w.page<prefs::SlideshowPage>(7);
    // The page shows seconds, so "6" is expected for a stored "6000" ms.
    EXPECT_EQ(p.fSSduration->text(), "6");
    EXPECT_EQ(p.fSSBlend->text(), "2");
    auto& d = fw::Dialogs::get();
    // Choosing icon index 1 opens a file pick; when it is cancelled, the pop-up falls back to
    // index 0 and the built-in picture.
    d.queue(QString()); // cancelled: back to Icon 1
    fw::setIndex(p.fSSIcon, 1);
    EXPECT_EQ(p.fSSIcon->currentIndex(), 0);
    EXPECT_EQ(p.SSCanvas->backdrop(), res::SSiconPic());
    d.queue(icon);
    fw::setIndex(p.fSSIcon, 1);
    EXPECT_EQ(p.SSCanvas->backdrop().size(), QSize(12, 14));
    EXPECT_EQ(p.fSSPath->text(), Vars::GetFullPath(FolderItem(icon)));
    // The path field is disabled while index 1 is chosen, and enabled at indexes 2 and 0, where
    // the loaded picture stays on the canvas.
    EXPECT_FALSE(p.fSSPath->isEnabled());
    fw::setIndex(p.fSSIcon, 2);
    EXPECT_TRUE(p.fSSPath->isEnabled());
    EXPECT_EQ(p.SSCanvas->backdrop().size(), QSize(12, 14));
    fw::setIndex(p.fSSIcon, 0);
    EXPECT_TRUE(p.fSSPath->isEnabled());
    // This tick disables the duration field but leaves the icon canvas enabled.
    p.fSSShow->click();
    EXPECT_FALSE(p.fSSduration->isEnabled());
    EXPECT_TRUE(p.SSCanvas->isEnabled());
    // Typed as "0.5" s, the duration is saved as "500" ms.
    p.fSSduration->setText("0.5");
    d.queue(icon);
    fw::setIndex(p.fShowHomeIcon, 1);
    saveAndWait(w);
    EXPECT_EQ(vars.SSDuration, "500");
    EXPECT_EQ(vars.ShowHomeIcon, 1);
    EXPECT_EQ(vars.ShowHomePath, Vars::GetFullPath(FolderItem(icon)));
}

TEST_F(OutputPages, CommentsPreviewFollowsEveryKeystroke)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& p = w.page<prefs::CommentsPage>(9);
    // The preview labels load straight from the stored texts.
    EXPECT_EQ(QStringList({p.pUCbeforeText->text(), p.pUCNameText->text(), p.pUCafterText->text(),
                           p.pUCbuttonText->text()}),
              QStringList({vars.UCbeforeText, vars.UCName, vars.UCafterText, vars.UCButtonText}));
    EXPECT_FALSE(p.CommentGroupBoxX->isEnabled());
    p.UserCommentsBox->click();
    EXPECT_TRUE(p.fUCNameField->isEnabled());
    // Each text change updates its preview at once; an empty button text gives an empty label.
    fw::setText(p.fUCButtonText, "");
    fw::setText(p.fUCNameField, "<b>Name</b> ");
    EXPECT_EQ(p.pUCbuttonText->text(), "");
    EXPECT_EQ(p.pUCNameText->text(), "<b>Name</b> ");
    // The name preview is plain text, so "<b>" shows literally and the trailing space is kept.
    EXPECT_EQ(p.pUCNameText->textFormat(), Qt::PlainText);
}

TEST_F(OutputPages, CustomLogoChecksInOrderAndCancelFallsBack)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& p = w.page<prefs::ArrowsPage>(16);
    auto& d = fw::Dialogs::get();
    fw::setIndex(p.fLogoPop, 2);
    // Pop-up index 2 hides the product-logo canvas.
    EXPECT_FALSE(!p.fCreatedCanvas->isHidden());
    p.CustomLogoButton->click();
    CustomLogoWin& logo = CustomLogoWin::instance();
    // At least the designed size: wrapped captions push the rows below down.
    EXPECT_EQ(logo.width(), 404);
    EXPECT_GE(logo.height(), 168);
    EXPECT_FALSE(logo.chosenMark->isVisibleTo(&logo));
    logo.addressField->setText(" https://example.org/ ");
    // Saving with a link but no picture gives the first "please select your logo image".
    logo.saveButton->click();
    const QString fake = writeFile(tempPath("fake.jpg"), "not a jpeg");
    // No JPEG: refused as it is chosen, naming it and why.
    d.queue(fake);
    // The fake file is refused as soon as it is chosen, with a message naming it, and no chosen
    // mark appears.
    logo.selectButton->click();
    EXPECT_FALSE(logo.chosenMark->isVisibleTo(&logo));
    logo.addressField->setText(" https://example.org/ ");
    logo.saveButton->click();
    // A JPEG without a link.
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::blue);
    ASSERT_TRUE(small.save(tempPath("small.jpg")));
    d.queue(tempPath("small.jpg"));
    logo.selectButton->click();
    EXPECT_TRUE(logo.chosenMark->isVisibleTo(&logo));
    logo.addressField->setText("");
    logo.saveButton->click();
    // Four messages in order: no picture, the refused fake, no picture again, and no link for the
    // JPEG. The stored path stays empty throughout.
    EXPECT_EQ(d.messages(), QStringList({"please select your logo image",
                                         "The logo picture was not read: \"" + fake + "\" is not a JPEG picture.",
                                         "please select your logo image", "Please enter your logo link"}));
    EXPECT_EQ(vars.Customlogopath, "");
    // Cancel with no picture held: the product's logo.
    logo.cancelbutton->click();
    settle();
    // Cancelling with no picture held stores LogoPop 0 at once and shows the product logo canvas
    // again.
    EXPECT_EQ(vars.LogoPop, 0);
    EXPECT_TRUE(!p.fCreatedCanvas->isHidden());
    // Save with a JPEG: stored at once, the dialog's pop-up follows.
    QImage pic(60, 20, QImage::Format_RGB32);
    pic.fill(Qt::darkGreen);
    const QString jpeg = tempPath("logo.jpg");
    ASSERT_TRUE(pic.save(jpeg));
    fw::setIndex(p.fLogoPop, 0);
    CustomLogoWin& second = CustomLogoWin::openWindow();
    d.queue(jpeg);
    second.selectButton->click();
    second.addressField->setText(" https://example.org/ ");
    fw::saveScreenshot(&second, screenshotPath("customlogo.png"));
    second.saveButton->click();
    EXPECT_EQ(vars.Customlogopath, Vars::GetFullPath(FolderItem(jpeg)));
    // The link is stored with its surrounding spaces.
    EXPECT_EQ(vars.customlogolink, " https://example.org/ ");
    EXPECT_EQ(albumdoc::customLogoSize(), QSize(60, 20));
    EXPECT_EQ(p.fCreatedCanvas->backdrop().size(), QSize(60, 20));
    EXPECT_TRUE(!p.fCreatedCanvas->isHidden());
    // The window's save also moves the open dialog's pop-up to 2, which the dialog's own Save then
    // keeps.
    EXPECT_EQ(p.fLogoPop->currentIndex(), 2);
    saveAndWait(w);
    EXPECT_EQ(vars.LogoPop, 2);
}

TEST_F(OutputPages, EdgeAlbumComesBackButTheListedValues)
{
    Main::instance();
    // Custom set 11 with no up path, SSIcon 1 with a path that does not exist, out-of-range
    // QTMovieType 5, and Custom ticked with an empty path.
    vars.arrowPop = 11;
    vars.CustomUpArrow = "";
    vars.SSIcon = 1;
    vars.SSPath = "Disk:no:such:folder:icon.png";
    vars.QTMovieType = 5;
    vars.CustomBox = true;
    vars.CustomPathField = "";
    vars.SSDuration = "2500";
    vars.UCName = "";
    const auto before = settingValues();
    // Removed first, so its existence after showDialog can only come from the load.
    CustomArrows::destroyInstance();
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // The custom set with no stored up path opens the arrows window; no file is asked for.
    EXPECT_TRUE(CustomArrows::exists());
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
    // The icon choice whose file does not exist loads as index 0, and no file pick is raised.
    EXPECT_EQ(w.page<prefs::SlideshowPage>(7).fSSIcon->currentIndex(), 0);
    saveAndWait(w);
    // SSDuration "2500" survives through "2.5" s and back, and the empty UCName survives; Custom
    // with no path turns BasicBox from true to false.
    EXPECT_EQ(changes(before, settingValues()),
              QStringList({"vars.BasicBox: true -> false", "vars.QTMovieType: 5 -> 0", "vars.SSIcon: 1 -> 0",
                           // page 2's class pop-ups with no local style sheet
                           "vars.cssA:  -> none", "vars.cssB:  -> none", "vars.cssD:  -> none",
                           // page 12: the creator "????" names no program, the first row is saved
                           "vars.indextype1: HTML/???? -> HTML/MSIE"}));
}

TEST_F(OutputPages, FactorySettingsComeBack)
{
    const auto before = settingValues();
    MainPrefsWin& w = MainPrefsWin::showDialog();
    saveAndWait(w);
    settle();
    QStringList ours;
    // Changes to vars.css* settings come from page 2's class pop-ups and are left out here.
    for (const QString& c : changes(before, settingValues()))
        if (!c.startsWith("vars.css"))
            ours << c;
    // Page 12 saves the first program's codes for the creator "????".
    EXPECT_EQ(ours, QStringList{"vars.indextype1: HTML/???? -> HTML/MSIE"});
}

TEST_F(OutputPages, Screenshots)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // saveScreenshot's result is checked for each of pages 7, 9, 11 and 16.
    for (int page : {7, 9, 11, 16}) {
        w.turnToPage(page);
        EXPECT_TRUE(fw::saveScreenshot(&w, screenshotPath(QStringLiteral("prefs-page%1.png").arg(page))));
    }
}

TEST_F(OutputPages, TemplateWizardOpenedFromTheDialogLeavesItsChoiceInTheDialog)
{
    fw::Dialogs& ask = fw::Dialogs::get();
    // Switches the dialogs to scripted mode, so each question the wizard asks takes its answer
    // from the queue.
    ask.setScripted(true);
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& p = w.page<prefs::ArrowsPage>(16);
    ASSERT_TRUE(p.fBasicBox->isChecked());
    p.TemplateButtons->click();
    ASSERT_TRUE(CustomWiz::exists());

    const QString page = tempPath(QStringLiteral("site.html"));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Some markers carry a space before "-->" and are still accepted, since the wizard goes on to
    // create a template.
    f.write("<html><head><title><!--PellivoTitle --></title><!--PellivoHead--></head><body><!--PellivoBody -->"
            "<!--PellivoHeader--><!--PellivoTable --><!--PellivoFooter--></body></html>");
    f.close();
    CustomWiz& wizard = CustomWiz::instance();
    // The first queued file answers the wizard's open dialog, and the second the target of
    // "Create, and Use Template".
    ask.queue(page);
    wizard.OpenButton_Action();
    const QString target = tempPath(QStringLiteral("site_template.html"));
    ask.queue(target);
    wizard.LoadCustom2(); // "Create, and Use Template"
    const QString colon = Vars::GetFullPath(FolderItem(target));
    ASSERT_EQ(vars.CustomPathField, colon);

    // The open dialog shows the wizard's template, so its Save keeps it.
    EXPECT_TRUE(p.fCustomBox->isChecked());
    EXPECT_FALSE(p.fBasicBox->isChecked());
    EXPECT_EQ(p.fCustomPathField->text(), colon);
    w.SaveButton->click();
    settle();
    EXPECT_TRUE(vars.CustomBox);
    EXPECT_FALSE(vars.BasicBox);
    EXPECT_EQ(vars.CustomPathField, colon);
}
