// The slide-show page: its exact text, its body tag, its failures, and the
// show itself running in headless Chromium.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include "builder/phpgate.h"
#include "builder/slideshow.h"
#include "builder/stages.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "mainwindow/main.h"
#include "platform/filewriter.h"
#include "settings/vars.h"
#include "webpeers.h"

namespace {

using SlideShowTest = BuildTest;

// Each line of a built page ends in a carriage return alone, so the expected page is joined with
// it and the timer check splits on it.
const QString CR = QStringLiteral("\r");

// Builds the exact text CreateSlideShow must write for the entries a.jpg, b.jpg and c.jpg under
// the escaped title. `gate` goes before the doctype and `body` is the whole body-tag line, so one
// comparison covers the page byte for byte. The script's 6000 ms timer is part of the expected
// text, so the settings the test starts from must give that duration.
QString expectedPage(const QString& gate, const QString& body)
{
    // Ten and twelve spaces reproduce the script's indentation exactly; any change to the page's
    // whitespace fails the comparison.
    const QString ten(10, QLatin1Char(' '));
    const QString twelve(12, QLatin1Char(' '));
    return gate + "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">" + CR + "<html>" + CR + "<head>" + CR
        + "<title>Sea &amp; &quot;sun&quot; &lt;2024&gt;</title>" + CR + "  <script>        " + CR
        + "var PicList = new Array();" + CR
        + " PicList[0] = 'a.jpg'; PicList[1] = 'b.jpg'; PicList[2] = 'c.jpg'; var PicLoad = new Array();" + CR
        + " var t;" + CR + " var j=0;" + CR + "var p =PicList.length;" + CR + "function runSS() {" + CR + ten
        + "PicLoad[j] = new Image(); PicLoad[j].src = 'images/' +  PicList[j];" + CR + ten
        + "if (document.all){document.images.SlideShow.style.filter = \"blendTrans(duration=2)\"; " + CR + twelve
        + "document.images.SlideShow.style.filter = \"blendTrans(duration=3)\"; " + CR + twelve
        + "document.images.SlideShow.filters.blendTrans.Apply();     } " + CR + twelve
        + "document.images.SlideShow.src = PicLoad[j].src ; " + CR + twelve + "document.xx.Xname.value = PicList[j];"
        + CR + ten + "if (document.all){document.images.SlideShow.filters.blendTrans.Play();} " + CR + ten + "j++;" + CR
        + ten + "if (j>(p-1)) j=0;" + CR + ten + "t = setTimeout('runSS()' , 6000) }" + CR + ten + "</script>" + CR
        + ten + "<noscript>This page requires Javascript to be turned on" + CR + ten + "</noscript>" + CR + "</head>"
        + CR + body + CR + "<form name=\"xx\"><table border=0  >"
        + "<tr><td valign=top align=center ><input type=text name=\"Xname\" value=\"name\" align=\"center\"><br><br></td></tr>"
        + "<tr><td height=900 width=900 valign=top align=center ><img src=\"images/a.jpg\" name='SlideShow' ><br> </td></tr></table></form>"
        + "</BODY>" + CR + "</html>";
}

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST_F(SlideShowTest, ThreeEntryPageIsWrittenExactlyWithAndWithoutTheGate)
{
    addImages({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    // The title holds &, " and <>, which the page must show as entities.
    vars.titleField = QStringLiteral("Sea & \"sun\" <2024>");
    vars.CellPad = QStringLiteral("none");
    vars.CellSpace = QStringLiteral("0");
    // The body tag ends in its own carriage return, and expectedPage adds another after it, so an
    // empty line follows the tag.
    const QString body = QStringLiteral("<body bgcolor=\"#4D839A\" link=\"#005478\" vlink=\"#CFDFE6\" Alink=\"#CFDFE6\" onload=\"runSS();\" >") + CR;
    builder::CreateSlideShow();
    EXPECT_EQ(page(QStringLiteral("slideshow.html")), expectedPage(QString(), body));
    EXPECT_EQ(uploadList(), QStringList{QStringLiteral("slideshow.html")});

    // Only the gate text's place matters here; it must appear verbatim ahead of the doctype.
    vars.preprocessingText = builder::gateText(QStringLiteral("$2y$10$aF/uaF/uaF/uaF/uaF/ua.616PApGPUbhk82VKpK9z2iE6ORn.s9m"));
    vars.filesuffix = QStringLiteral(".php");
    builder::CreateSlideShow();
    EXPECT_EQ(page(QStringLiteral("slideshow.php")), expectedPage(vars.preprocessingText, body));
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
}

// An empty colour and "^!^!" both leave their attribute out, as the first and third cases show.
// The tag always keeps onload, so the show starts whatever else fails.
TEST_F(SlideShowTest, BodyTagCases)
{
    addImages(1);
    const QString bg = sources + QStringLiteral("/paper.jpg");
    // A real picture at paper.jpg gives the background case a file to copy into the output folder.
    QFile::copy(sources + QStringLiteral("/source0.jpg"), bg);
    const struct {
        const char* name;
        QString bgColor, text, link, vlink, alink, background;
        QString tag;
        QStringList messages;
    } cases[] = {
        {"background colour only", "4D839A", "", "^!^!", "", "^!^!", "",
         "<body bgcolor=\"#4D839A\" onload=\"runSS();\" >", {}},
        {"every colour", "000000", "FFFFFF", "111111", "222222", "333333", "",
         "<body bgcolor=\"#000000\" text=\"#FFFFFF\" link=\"#111111\" vlink=\"#222222\" Alink=\"#333333\" onload=\"runSS();\" >", {}},
        {"nothing set", "", "", "", "^!^!", "", "", "<body onload=\"runSS();\" >", {}},
        {"background picture", "", "", "", "", "", Vars::GetFullPath(FolderItem(bg)),
         "<body background=\"paper.jpg\" onload=\"runSS();\" >", {}},
        // The show still starts when the background picture is gone.
        {"missing background picture", "", "", "", "", "", QStringLiteral("Disk:nowhere:gone.jpg"),
         "<body onload=\"runSS();\" >", {QStringLiteral("Error on CreateBody")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fw::Dialogs::get().reset();
        // The error count goes back to zero for each case, so the missing-picture case is still
        // reported.
        vars.TooManyErrors = 0;
        vars.BGColor = c.bgColor;
        vars.TextPrefColor = c.text;
        vars.LinkColor = c.link;
        vars.VlinkColor = c.vlink;
        vars.ALinkColor = c.alink;
        vars.BGIMagePath = c.background;
        // CreateBodySS returns the tag with its trailing carriage return, for the caller to append
        // as is.
        EXPECT_EQ(builder::CreateBodySS(), c.tag + CR);
        EXPECT_EQ(fw::Dialogs::get().messages(), c.messages);
    }
    // The background picture is copied beside the page, which is why the tag names it by file name
    // alone.
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/paper.jpg")));
}

TEST_F(SlideShowTest, FailuresWriteNoPageAndReportOnce)
{
    // An empty album has nothing to show: no page, and nothing to say.
    builder::CreateSlideShow();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/slideshow.html")));

    // A full disk: the earlier page stays, nothing goes on the upload list.
    addImages(2);
    builder::CreateSlideShow();
    const QString before = page(QStringLiteral("slideshow.html"));
    ASSERT_FALSE(before.isEmpty());
    // Renaming an entry changes the page text, so if the failed run had written anything, the page
    // would no longer equal `before`.
    albumModel.contents[1] = QStringLiteral("renamed.jpg");
    // Emptying the upload list means any entry found afterwards can only come from the failing
    // run.
    WizSocketUtils.FTPmyList.clear();
    fw::Dialogs::get().reset();
    // The hook answers true for every path, so every write in this run fails.
    filewriter::setFaultHook([](const QString&) { return true; });
    builder::CreateSlideShow();
    filewriter::setFaultHook(nullptr);
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error in createslideshow")});
    EXPECT_EQ(page(QStringLiteral("slideshow.html")), before);
    EXPECT_EQ(uploadList(), QStringList());

    // No output folder.
    fw::Dialogs::get().reset();
    // The count is reset again so the no-folder error is not held back by the earlier one.
    vars.TooManyErrors = 0;
    albumModel.OutField = (QString());
    builder::CreateSlideShow();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error in createslideshow")});
}

// The page waits the duration the settings dialog sets (kept in
// milliseconds); the text comes from an album document, so only a whole
// number within a tenth of a second and a day reaches the script, and zero
// or no number keeps five seconds.
TEST_F(SlideShowTest, EachPictureShowsForTheDurationSet)
{
    // Worked cases: "2500.6" rounds to 2501 and "4000 ms" keeps its leading number. "1e300" is
    // capped at a day, 86400000. "0.5" and the leading 3 of "3;alert(1)" are raised to 100. Zero,
    // empty, non-numeric, negative and infinite ("1e999") text falls back to 5000.
    addImages(2);
    const struct {
        const char* stored;
        const char* waited;
    } cases[] = {
        {"2500", "2500"},       {"6000", "6000"},   {"2500.6", "2501"},       {"4000 ms", "4000"},
        {"0", "5000"},          {"", "5000"},       {"abc", "5000"},          {"-3000", "5000"},
        {"1e999", "5000"},      {"1e300", "86400000"}, {"3;alert(1)", "100"}, {"0.5", "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        vars.SSDuration = QLatin1String(c.stored);
        builder::CreateSlideShow();
        const QString text = page(QStringLiteral("slideshow.html"));
        // Filtering on setTimeout must find exactly one line, so stored text can add no second
        // timer.
        const QStringList timers = text.split(CR).filter(QStringLiteral("setTimeout"));
        EXPECT_EQ(timers, QStringList{QStringLiteral("          t = setTimeout('runSS()' , %1) }").arg(QLatin1String(c.waited))});
        EXPECT_FALSE(text.contains(QStringLiteral("alert")));
    }
}

// With the show on, the build uploads slideshow.html after every other file.
TEST_F(SlideShowTest, BuildWritesItLastUnlessItIsOff)
{
    addImages(2);
    createAndWait();
    EXPECT_EQ(uploadList().last(), QStringLiteral("slideshow.html"));
    ASSERT_TRUE(QFile::exists(out + QStringLiteral("/slideshow.html")));
    vars.SSShow = false;
    createAndWait();
    // Not written; the one the earlier build wrote goes with the show.
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/slideshow.html")));
    EXPECT_FALSE(uploadList().contains(QStringLiteral("slideshow.html")));
}

TEST_F(SlideShowTest, ListNamesAreAsciiJavaScriptThatReachTheFile)
{
    const struct {
        QString name, listed;
    } cases[] = {
        {QStringLiteral("IMG_0001.JPG"), QStringLiteral("IMG_0001.JPG")},
        {QStringLiteral("Fish & chips.jpg"), QStringLiteral("Fish & chips.jpg")},
        {QStringLiteral("it's.jpg"), QStringLiteral("it\\'s.jpg")},
        {QStringLiteral("Café.jpg"), QStringLiteral("Caf\\u00e9.jpg")},
        {QStringLiteral("50% #1?.jpg"), QStringLiteral("50%25 %231%3F.jpg")},
        // A browser reads a backslash in an address as "/".
        {QStringLiteral("a\\b.jpg"), QStringLiteral("a%5Cb.jpg")},
        {QStringLiteral("</script><!--.jpg"), QStringLiteral("\\u003c\\/script\\u003e\\u003c!--.jpg")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(builder::slideShowListName(c.name), c.listed) << c.name.toStdString();

    // The entity conversion leaves the list alone; the first picture's tag is
    // an encoded attribute.
    addImages({QStringLiteral("Café #1.jpg"), QStringLiteral("b.jpg")});
    builder::CreateSlideShow();
    const QString text = page(QStringLiteral("slideshow.html"));
    EXPECT_TRUE(text.contains(QStringLiteral(" PicList[0] = 'Caf\\u00e9 %231.jpg'; PicList[1] = 'b.jpg';")));
    // In the img tag, é becomes an HTML entity, yet # keeps its percent-encoding, so both forms
    // load the same file.
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"images/Caf&eacute; %231.jpg\" name='SlideShow' >")));
}

// The show in a real browser: five seconds after the first picture the
// second entry is shown, whatever its name holds.
TEST_F(SlideShowTest, ChromiumShowsTheSecondEntryAfterFiveSeconds)
{
    // Without a Chromium program the test is skipped rather than failed.
    if (webpeers::chromiumProgram().isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    // The second name holds an apostrophe, accented letters and #, so every escape above must
    // survive a real browser.
    const QStringList names = {QStringLiteral("first.jpg"), QStringLiteral("l'été #2.jpg"), QStringLiteral("third.jpg")};
    addImages(names);
    vars.SSDuration = QStringLiteral("5000");
    createAndWait();
    ASSERT_EQ(fw::Dialogs::get().messages(), QStringList());
    // runSS shows entry 0 on load, then entry 1 at 5000 ms and entry 2 at 10000 ms. A 7000 wait
    // falls between the last two, so the second entry should be showing.
    const QString dom = webpeers::chromiumDom(out + QStringLiteral("/slideshow.html"), 7000);
    ASSERT_FALSE(dom.isEmpty());
    // Chromium writes the name attribute with double quotes, unlike the single quotes in the built
    // page.
    static const QRegularExpression img(QStringLiteral("<img src=\"([^\"]*)\" name=\"SlideShow\""));
    const QRegularExpressionMatch m = img.match(dom);
    ASSERT_TRUE(m.hasMatch()) << dom.toStdString();
    // Serialising the DOM turns & in an attribute into &amp;, so it is undone before the address
    // is parsed.
    const QString src = m.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    EXPECT_TRUE(src.startsWith(QStringLiteral("file://"))) << src.toStdString();
    // toLocalFile decodes the percent escapes, so equality with the raw path proves the encoded
    // name reaches the real file.
    EXPECT_EQ(QUrl(src).toLocalFile(), out + QStringLiteral("/images/l'été #2.jpg")) << src.toStdString();
}
