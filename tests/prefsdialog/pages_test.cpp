// Pages 0 to 6: colour texts, pickers, background picture, text styles,
// style sheet classes, cells, meta hover help, JavaScript tables.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>

#include "app/app.h"
#include "framework/dialogs.h"
#include "prefsdialog/pages/cellspage.h"
#include "prefsdialog/pages/colourspage.h"
#include "prefsdialog/pages/csspage.h"
#include "prefsdialog/pages/fontspage.h"
#include "prefsdialog/pages/javascriptpages.h"
#include "prefsdialog/pages/metapage.h"
#include "prefsdialog/swatch.h"
#include "prefsfixture.h"
#include "settings/vars.h"

using PrefsPages = PrefsTest;
using namespace prefs;

// Each pair holds a text and the colour `colourOf` must read from it, and the three checks after
// the loop go the other way through `colourText`.
TEST_F(PrefsPages, ColourTextsBothWays)
{
    // The table also pins how short, empty and non-hex texts read: the empty text reads as black,
    // and "FFF", "ABC" and "zz10" read as the colours listed beside them.
    const std::pair<const char*, QColor> reads[] = {{"4D839A", QColor(77, 131, 154)}, {"FFF", QColor(255, 15, 255)},
                                                    {"", QColor(0, 0, 0)},           {"ABC", QColor(171, 12, 188)},
                                                    {"ff0000", QColor(255, 0, 0)},   {"zz10", QColor(0, 16, 16)}};
    for (auto [text, colour] : reads)
        EXPECT_EQ(colourOf(QString::fromLatin1(text)), colour) << text;
    // `colourText` writes six upper-case hex digits with zero padding, so the component 10 becomes
    // "0A" and the whole colour becomes "000AFF".
    EXPECT_EQ(colourText(QColor(0, 10, 255)), "000AFF");
    EXPECT_EQ(colourText(QColor(255, 0, 0)), "FF0000");
    EXPECT_EQ(colourText(QColor(77, 131, 154)), "4D839A");
}

TEST_F(PrefsPages, ScriptedPicksAndTheBackgroundPickStartingFromTheStoredColour)
{
    vars.BGColor = "4D839A";
    vars.LinkColor = "005478";
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& p = w.page<ColoursPage>(0);
    EXPECT_EQ(p.BGRectangle->fillColor(), QColor(77, 131, 154));
    EXPECT_TRUE(p.MainBGRectangle->isVisible());
    // The fixture's `SetUp` puts the dialogs in scripted mode, so each queued answer is returned
    // to the next picker instead of a window being shown, and `asked()` records every request in
    // order.
    auto& d = fw::Dialogs::get();
    d.queue(QColor(255, 0, 0));
    p.BGButton->click();
    d.queue(QColor(0, 10, 255));
    // A press on the swatch must ask for a colour just as the button does, which is why a second
    // queued answer is consumed here.
    p.BGRectangle->onMouseDown(QPoint()); // a press on the swatch is a press of its button
    d.queue(QColor(1, 1, 1));
    p.LinkButton->click();
    d.queue(QColor());                    // cancelled
    p.LinkButton->click();
    d.queue(QColor(9, 9, 9));
    p.vlinkRectangle->onMouseDown(QPoint());
    QStringList starts;
    for (const fw::Asked& a : d.asked())
        starts << a.detail;
    // These are the start colours handed to the pickers, in order. Both background picks start
    // from the stored 4D839A, even after red was picked. The second link pick starts from the
    // 010101 already chosen.
    EXPECT_EQ(starts, QStringList({"#4d839a", "#4d839a", "#005478", "#010101", "#cfdfe6"}));
    EXPECT_EQ(w.iBGColor, "000AFF");
    EXPECT_EQ(w.iLinkColor, "010101");
    EXPECT_EQ(w.iVlinkColor, "090909");
    EXPECT_EQ(p.MainBGRectangle->fillColor(), QColor(0, 10, 255));
    EXPECT_EQ(p.BGLinkText->palette().color(QPalette::WindowText), QColor(1, 1, 1));
    // Picks only change the window's pending `i…` fields. `vars` stays as stored until Save runs.
    EXPECT_EQ(vars.BGColor, "4D839A"); // nothing is written before Save
    // The top bar presses the background button from any page.
    w.turnToPage(5);
    d.queue(QColor(2, 2, 2));
    w.RectangleTop_MouseDown();
    EXPECT_EQ(w.iBGColor, "020202");
}

// The test compares `tiled` with ImageMagick's `tile:` rendering of the same picture and size. It
// is skipped when `convert` is not on the path.
TEST_F(PrefsPages, TiledPreviewEqualsImageMagicksTile)
{
    const QString magick = QStandardPaths::findExecutable("convert");
    if (magick.isEmpty())
        GTEST_SKIP() << "ImageMagick (convert) is not installed";
    // The gradient gives every pixel of the 100 by 50 picture its own colour, so a tile laid at a
    // wrong offset would change pixels. The largest components are 198 and 245, which stay within
    // 0 to 255.
    QImage pic(100, 50, QImage::Format_RGB32);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            pic.setPixelColor(x, y, QColor(x * 2, y * 5, (x + y) % 256));
    const QString src = tempPath("pic.png"), ours = tempPath("ours.png"), theirs = tempPath("theirs.png");
    ASSERT_TRUE(pic.save(src));
    // 230 by 125 is 2.3 tiles across and 2.5 down, so partial tiles at the right and bottom edges
    // are compared too.
    const QImage t = tiled(pic, QSize(230, 125));
    ASSERT_TRUE(t.save(ours));
    ASSERT_EQ(QProcess::execute(magick, {"-size", "230x125", "tile:" + src, theirs}), 0);
    QProcess compare;
    // `compare -metric AE` prints the count of differing pixels on standard error, so "0" means
    // the two images match pixel for pixel.
    compare.start("compare", {"-metric", "AE", ours, theirs, "null:"});
    ASSERT_TRUE(compare.waitForFinished(60000));
    EXPECT_EQ(QString::fromLatin1(compare.readAllStandardError()).trimmed(), "0");
    // A picture without pixels ends at once with the blank preview.
    EXPECT_EQ(tiled(QImage(), QSize(230, 125)).pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(PrefsPages, BackgroundPictureChosenRemovedAndLoaded)
{
    const QString text = tempPath("notes.txt"), png = tempPath("it's <b>.png");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    QImage pic(100, 50, QImage::Format_RGB32);
    pic.fill(QColor(10, 20, 30));
    ASSERT_TRUE(pic.save(png));
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& p = w.page<ColoursPage>(0);
    auto& d = fw::Dialogs::get();
    // Both answers are queued before one click: the text file is rejected with a message, and the
    // picker is asked again and takes the PNG.
    d.queue(text);
    d.queue(png);
    p.BGImageButton->click();
    EXPECT_EQ(d.messages(), QStringList{"Not an image file"});
    EXPECT_EQ(p.iBGImagePath->text(), Vars::GetFullPath(FolderItem(png)));
    EXPECT_FALSE(p.MainBGRectangle->isVisible());
    // The far corner pixel of the 230 by 125 preview carries the picture's colour, so the tiled
    // backdrop fills the whole preview.
    EXPECT_EQ(p.BGCanvas->backdrop().pixelColor(229, 124), QColor(10, 20, 30));
    // A background pick while a picture is pending leaves the preview alone.
    d.queue(QColor(255, 0, 0));
    p.BGButton->click();
    EXPECT_FALSE(p.MainBGRectangle->isVisible());
    // Removing the picture clears both the path field and the backdrop, so the saved path is
    // empty.
    p.RemoveBGButton->click();
    EXPECT_TRUE(p.iBGImagePath->text().isEmpty());
    EXPECT_TRUE(p.BGCanvas->backdrop().isNull());
    saveAndWait(w);
    EXPECT_EQ(vars.BGIMagePath, "");
    settle();

    // JPEG-only mode reads the stored PNG as no picture.
    vars.BGIMagePath = Vars::GetFullPath(FolderItem(png));
    App.quick = 0;
    MainPrefsWin& again = MainPrefsWin::showDialog();
    EXPECT_EQ(d.messages().last(), "Not a Valid BackGround image file");
    EXPECT_EQ(again.page<ColoursPage>(0).iBGImagePath->text(), vars.BGIMagePath);
    again.CancelButton1->click();
    settle();
    // Back at 1, a fresh dialog loads the same stored PNG into the backdrop.
    App.quick = 1;
    MainPrefsWin& third = MainPrefsWin::showDialog();
    EXPECT_FALSE(third.page<ColoursPage>(0).BGCanvas->backdrop().isNull());
}

TEST_F(PrefsPages, StyleTextsAndPreviewSizes)
{
    // Each entry pairs a text with the position `alignment` must give for it. Texts it does not
    // list, such as "8" and "Comic Sans", give 0.
    const std::pair<const char*, int> positions[] = {
        {"None", 0},         {"center", 1},           {"Left", 3},           {"none", 0},
        {"7", 7},            {"+1", 8},               {"-7", 21},            {"8", 0},
        {"Paragraph (P)", 0}, {"Heading 6   (H6)", 6}, {"Preformatted (Pre)", 7},
        {"Verdana, Arial, Helvetica, sans-serif", 5}, {"Comic Sans", 0}};
    for (auto [text, pos] : positions)
        EXPECT_EQ(alignment(QString::fromLatin1(text)), pos) << text;
    // The stored sizes show up as point sizes in the previews: "+7" gives 21, "-1" gives 14 and
    // "1" gives 8. `HB` makes the heading preview bold, and "Right" right-aligns the footer.
    vars.Rs = "+7";
    vars.Hs = "-1";
    vars.FS = "1";
    vars.Fa = "Right";
    vars.HB = true;
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& p = w.page<FontsPage>(1);
    EXPECT_EQ(p.DescText->font().pointSize(), 21);
    EXPECT_EQ(p.HeadText->font().pointSize(), 14);
    EXPECT_TRUE(p.HeadText->font().bold());
    EXPECT_EQ(p.footerText->font().pointSize(), 8);
    EXPECT_EQ(p.footerText->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The left side is the size menu's item and the right side is the description's expected point
    // size, so "none", "7" and "-1" all give 14 points.
    const std::pair<const char*, int> sizes[] = {{"none", 14}, {"7", 14}, {"-1", 14}, {"+7", 21}, {"1", 8}, {"-7", 8}};
    for (auto [item, points] : sizes) {
        p.iRS->setCurrentIndex(p.iRS->findText(QString::fromLatin1(item)));
        // `formatDesc` rebuilds the description preview from the item just selected before its
        // point size is read.
        p.formatDesc();
        EXPECT_EQ(p.DescText->font().pointSize(), points) << item;
    }
}

TEST_F(PrefsPages, StyleSheetClassList)
{
    // The expected lists are colon-joined, with the dots of class names dropped and repeats kept,
    // as "head" shows. Empty entries between commas are also kept, and the cases pin the handling
    // of comments, unclosed rules and at-rules.
    const std::pair<const char*, const char*> sheets[] = {
        {"/* site */ body {margin:0} .head, .foot {color:red} a:hover {color:blue} .head {x:1}",
         ":body:head:foot:a:hover:head"},
        {".a {} /* note */ .b {}", ":a:b"},
        {"/* old { */ .a {x:1} .b {y:2}", ":b"},
        {"#main {} p.x, h1 {}", ":#main:p.x:h1"},
        {".a, , .b {}", ":a::b"},
        {".a { color: red", ":a"},
        {"/* only a comment */", ""},
        {"@media screen { .a {} .b {} }", ":@media screen:b:}"}};
    for (auto [sheet, list] : sheets)
        EXPECT_EQ(cssClassList(QString::fromLatin1(sheet)), QString::fromLatin1(list)) << sheet;
}

TEST_F(PrefsPages, ClassesLockTheirTextsManualControls)
{
    const QString sheet = tempPath("site.css");
    QFile f(sheet);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(".head {} .foot {}");
    f.close();
    vars.CSSPath = Vars::GetFullPath(FolderItem(sheet));
    // `cssA` names a class in the sheet while `cssD` names one the sheet lacks, which gives one
    // locked area and one free area.
    vars.cssA = "head";
    vars.cssD = "gone";
    vars.CSSbox = true;
    vars.CSSURL = "site.css";
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& fonts = w.page<FontsPage>(1);
    EXPECT_EQ(fonts.CSSapop->currentText(), "head");
    // A chosen class for the heading disables its manual bold box, while the footer's box, with no
    // class chosen, stays enabled.
    EXPECT_FALSE(fonts.iHB->isEnabled());
    EXPECT_TRUE(fonts.iFB->isEnabled());
    EXPECT_EQ(fonts.CSSdpop->currentIndex(), 0); // a class no row names counts as none
    EXPECT_TRUE(fonts.iRFt->isEnabled());
    // Refresh on the open dialog: "None" first, every class to be chosen again.
    w.page<CssPage>(2).fCSSrefresh->click();
    EXPECT_EQ(fonts.CSSapop->itemText(0), "None");
    EXPECT_EQ(fonts.CSSapop->count(), 4);
    EXPECT_TRUE(fonts.iHB->isEnabled());
    // Index 3 of the footer menu is "foot", and `classChange` then locks the footer's manual
    // control but not the heading's.
    fonts.CSSbPop->setCurrentIndex(3);
    fonts.classChange();
    EXPECT_FALSE(fonts.iFFr->isEnabled());
    EXPECT_TRUE(fonts.iHFr->isEnabled());
    // Select starts in Documents and offers style sheets only; cancelled, nothing changes.
    fw::Dialogs::get().queue(QString());
    w.page<CssPage>(2).fCSSselect->click();
    const fw::Asked a = fw::Dialogs::get().asked().last();
    EXPECT_EQ(a.text, "Select a css file");
    EXPECT_TRUE(a.detail.contains("css")) << a.detail.toStdString();
    EXPECT_EQ(fonts.CSSbPop->currentText(), "foot");
    saveAndWait(w);
    EXPECT_EQ(vars.cssB, "foot");
    EXPECT_EQ(vars.cssA, "None");
    EXPECT_EQ(vars.CSSstyles, ":head:foot");
}

TEST_F(PrefsPages, CellsLoadAndSaveTheirItems)
{
    // Each row gives the stored padding, the menu index it loads as and the text saved back. For
    // example, "4" loads at index 4 and is saved as "4  ", while "99" falls back to index 0 and
    // saves empty.
    const std::tuple<const char*, int, const char*> pads[] = {
        {"none", 0, ""}, {"", 0, ""}, {"6", 6, "6"}, {"4  ", 4, "4  "}, {"4", 4, "4  "}, {"99", 0, ""}};
    for (auto [stored, index, saved] : pads) {
        vars.CellPad = QString::fromLatin1(stored);
        MainPrefsWin& w = MainPrefsWin::showDialog();
        EXPECT_EQ(w.page<CellsPage>(3).CellPadPop->currentIndex(), index) << stored;
        saveAndWait(w);
        // Each round closes the dialog, and `settle` lets it be deleted so the next `showDialog`
        // builds a fresh one that reads `vars` again.
        settle();
        EXPECT_EQ(vars.CellPad, QString::fromLatin1(saved)) << stored;
    }
}

TEST_F(PrefsPages, MetaHoverHelp)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& p = w.page<MetaPage>(4);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    // `sendEvent` delivers the event at once, so the help line can be read on the next line.
    // Leaving the field clears the help again.
    QCoreApplication::sendEvent(p.iDescriptionField, &enter);
    EXPECT_EQ(w.MessText->text(), "META Description are used by web search engines to place different web sites. "
                                  "Enter a description about the album.");
    QCoreApplication::sendEvent(p.iDescriptionField, &leave);
    EXPECT_EQ(w.MessText->text(), "");
}

TEST_F(PrefsPages, PopupModesLoadAndSave)
{
    struct Case {
        int stored;
        const char *width, *height;
        bool ticked, imageOnly, fieldsEnabled, radiosEnabled;
        int saved;
        const char* shownWidth;
    };
    // `stored` 3 is not kept and saves as 0. `shownWidth` is what the width field displays, for
    // example "800" when the stored width is empty.
    const Case cases[] = {{0, "640", "480", false, true, false, false, 0, "640"},
                          {1, "", "480", true, true, false, true, 1, "800"},
                          {2, "640", "", true, false, true, true, 2, "640"},
                          {3, "640", "480", false, true, true, true, 0, "800"}};
    for (const Case& c : cases) {
        vars.JSPop = c.stored;
        vars.JSPopWidth = QString::fromLatin1(c.width);
        vars.JSPopHeight = QString::fromLatin1(c.height);
        MainPrefsWin& w = MainPrefsWin::showDialog();
        auto& p = w.page<JSPopupPage>(5);
        EXPECT_EQ(p.PopBox->isChecked(), c.ticked) << c.stored;
        EXPECT_EQ(p.Radionewimg->isChecked(), c.imageOnly) << c.stored;
        EXPECT_EQ(p.JSwidth->isEnabled(), c.fieldsEnabled) << c.stored;
        EXPECT_EQ(p.Radionewformat->isEnabled(), c.radiosEnabled) << c.stored;
        EXPECT_EQ(p.JSwidth->text(), QString::fromLatin1(c.shownWidth)) << c.stored;
        saveAndWait(w);
        settle();
        EXPECT_EQ(vars.JSPop, c.saved) << c.stored;
    }
}

TEST_F(PrefsPages, PopupAndProtectEnableTables)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& p = w.page<JSPopupPage>(5);
    // Right after ticking, all six controls are enabled. Choosing the image-only button then
    // disables the size fields and leaves `JSStatic1` enabled.
    p.PopBox->click(); // ticked, the image-only button selected
    for (QWidget* c : std::initializer_list<QWidget*>{p.Radionewformat, p.Radionewimg, p.JSHeight, p.JSwidth,
                                                      p.JSStatic1, p.JSStatic5})
        EXPECT_TRUE(c->isEnabled());
    p.Radionewimg->click();
    EXPECT_FALSE(p.JSwidth->isEnabled());
    EXPECT_TRUE(p.JSStatic1->isEnabled());
    p.Radionewformat->click();
    EXPECT_TRUE(p.JSHeight->isEnabled());
    // Unticking disables the mode buttons but leaves the last mode checked, and Save then stores
    // 0.
    p.PopBox->click();
    EXPECT_FALSE(p.Radionewimg->isEnabled());
    EXPECT_TRUE(p.Radionewformat->isChecked());
    saveAndWait(w);
    EXPECT_EQ(vars.JSPop, 0);
    settle();

    // With protection stored as on, the message field opens enabled and shows the stored text.
    // Unticking disables the field and its three labels.
    vars.JSProtect = true;
    vars.JSRightClickMsg = "Stop";
    MainPrefsWin& again = MainPrefsWin::showDialog();
    auto& q = again.page<JSProtectPage>(6);
    EXPECT_TRUE(q.RightField->isEnabled());
    EXPECT_EQ(q.RightField->toPlainText(), "Stop");
    q.ProtectBox->click();
    for (QWidget* c : std::initializer_list<QWidget*>{q.RightField, q.RightStatic1, q.RightStatic2, q.RightStatic3})
        EXPECT_FALSE(c->isEnabled());
}
