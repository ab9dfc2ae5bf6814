// Index pages, page links, framesets, the preview and the upload hand-off,
// checked as the files a build writes.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include "builder/driver.h"
#include "builder/indexpage.h"
#include "builder/pagetext.h"
#include "builder/stages.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "ftp/ftphandoff.h"
#include "ftp/wizsocketutils.h"
#include "mainwindow/main.h"
#include "pages/entities.h"
#include "platform/picture.h"
#include "settings/vars.h"

using IndexPagesTest = BuildTest;

namespace {
// Expected link strings separate their items with carriage returns.
const QString CR = QStringLiteral("\r");

// Only the entry names are appended to the album, with no files behind them. This is enough for
// the link and frameset writers, which use names and counts.
void albumOf(int count)
{
    Main& m = Main::instance();
    for (int i = 0; i < count; ++i)
        albumModel.contents << QStringLiteral("img%1.jpg").arg(i);
}

// Local link targets of every page in `root` that lead nowhere.
QStringList brokenLinks(const QString& root)
{
    // Every .html file under root is scanned. Targets come from href and src attributes, matched
    // in any case, and from the first argument of each Pellivo_OpenFloater call. A target that is
    // empty, contains a colon or starts with '#' is skipped. Otherwise the fragment is cut off and
    // the rest percent-decoded, then looked up relative to the page's own folder. Each miss is
    // reported as "page -> raw target".
    QStringList broken;
    static const QRegularExpression link(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression popup(QStringLiteral("Pellivo_OpenFloater\\('([^']*)'"));
    QDirIterator it(root, {QStringLiteral("*.html")}, QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(f.readAll());
        QStringList targets;
        for (const auto& re : {link, popup}) {
            auto matches = re.globalMatch(text);
            while (matches.hasNext())
                targets << matches.next().captured(1);
        }
        for (const QString& t : targets) {
            if (t.isEmpty() || t.contains(QLatin1Char(':')) || t.startsWith(QLatin1Char('#')))
                continue; // javascript:, web addresses
            const QString target = QUrl::fromPercentEncoding(t.section(QLatin1Char('#'), 0, 0).toUtf8());
            if (!QFile::exists(QFileInfo(file).dir().filePath(target)))
                broken << QFileInfo(file).fileName() + QStringLiteral(" -> ") + t;
        }
    }
    return broken;
}
} // namespace

TEST_F(IndexPagesTest, PageLinksOfARegularAlbum)
{
    // 40 entries at 15 per page make pages of 15, 15 and 10. The regular layout names them
    // index.html, index1.html and index2.html.
    albumOf(40); // 15 per page: three pages
    Main& m = Main::instance();
    const QString pages[] = {
        QStringLiteral("Page 1  <a href=\"index1.html\">2</a> \r <a href=\"index2.html\">3</a> \r<a href=\"index1.html\">Next</a> \r"),
        QStringLiteral("<a href=\"index.html\">Previous</a> \r Page <a href=\"index.html\">1</a> \r 2  <a href=\"index2.html\">3</a> \r<a href=\"index2.html\">Next</a> \r"),
        QStringLiteral("<a href=\"index1.html\">Previous</a> \r Page <a href=\"index.html\">1</a> \r <a href=\"index1.html\">2</a> \r 3 "),
    };
    // The second argument picks the current page. That page is shown as plain text, while every
    // other page is a link. The first page has no Previous link and the last has no Next link.
    for (int k = 0; k < 3; ++k) {
        builder::CreateIndexLinks(4, k);
        EXPECT_EQ(albumModel.indexlinks, pages[k]) << k;
    }
    // With PNLinks set, the Previous and Next words are left out and only the page numbers remain.
    albumModel.PNLinks = 1;
    builder::CreateIndexLinks(4, 1);
    EXPECT_EQ(albumModel.indexlinks, QStringLiteral(" Page <a href=\"index.html\">1</a> \r 2  <a href=\"index2.html\">3</a> \r"));
    albumModel.PNLinks = 0;
    // The file suffix setting changes the extension of every page link.
    vars.filesuffix = QStringLiteral(".php");
    builder::CreateIndexLinks(4, 2);
    EXPECT_TRUE(albumModel.indexlinks.startsWith(QStringLiteral("<a href=\"index1.php\">Previous</a> \r Page <a href=\"index.php\">1</a>")));
}

TEST_F(IndexPagesTest, PageLinksOfTheFrameLayouts)
{
    albumOf(40);
    // In the frame layouts, index.html is the frameset, so the thumbnail pages are numbered from
    // index1.html. The words next and previous are lowercase here.
    vars.RadioBasic = false;
    vars.RadioVert = true;
    Main& m = Main::instance();
    const QString pages[] = {
        QStringLiteral("Page 1  <a href=\"index2.html\">2</a> \r <a href=\"index3.html\">3</a> \r<a href=\"index2.html\">next</a> \r"),
        QStringLiteral("<a href=\"index1.html\">previous</a> \r Page <a href=\"index1.html\">1</a> \r 2  <a href=\"index3.html\">3</a> \r<a href=\"index3.html\">next</a> \r"),
        QStringLiteral("<a href=\"index2.html\">previous</a> \r Page <a href=\"index1.html\">1</a> \r <a href=\"index2.html\">2</a> \r 3 "),
    };
    for (int k = 0; k < 3; ++k) {
        builder::CreateIndexLinks(4, k);
        EXPECT_EQ(albumModel.indexlinks, pages[k]) << k;
    }
    // The frames writer called directly with PNLinks set gives the numbers without the next link.
    albumModel.PNLinks = 1;
    builder::createindexlinksframes(4, 0);
    EXPECT_EQ(albumModel.indexlinks, QStringLiteral("Page 1  <a href=\"index2.html\">2</a> \r <a href=\"index3.html\">3</a> \r"));
}

TEST_F(IndexPagesTest, FramesetsWordForWord)
{
    albumOf(2);
    const QString head = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r<html>\r<head>\r"
                                        "<title>Enter a title</title>\r</head>\r");
    const QString tail = QStringLiteral("<NOFRAMES>\r<BODY>\rViewing this page requires a browser capable of displaying frames.\r"
                                        "</BODY>\r</NOFRAMES>\r</FRAMESET>\r</html>");
    Main& m = Main::instance();
    // An empty frame size is written as Restore Defaults' size, so the
    // thumbnail frame shows.
    builder::CreateFramesetHorz();
    // The horizontal frameset puts the first entry's page on top and index1.html in a 20% bottom
    // frame, both scrolling.
    EXPECT_EQ(page(QStringLiteral("index.html")),
              head + QStringLiteral("<FRAMESET rows=\"*,20%\">\r"
                                    "<FRAME frameborder=\"0\" marginwidth=\"0\" marginheight=\"0\" src=\"img0jpg.html\" NAME=\"Top Frame\"  scrolling=\"YES\" >\r"
                                    "<FRAME frameborder=\"0\" marginwidth=\"0\" marginheight=\"0\" src=\"index1.html\"  NAME=\"Bottom Frame\" scrolling=\"YES\" >\r")
                  + tail);
    // The border box turns frameborder to 1. FScrollPop 1 writes scrolling="NO". A left width of
    // "wide" also comes out as 20%. The vertical frameset keeps its left frame from being resized.
    vars.FBorderBox = true;
    vars.FScrollPop = 1;
    vars.FLeftField = QStringLiteral("wide");
    builder::CreateFramesetVert();
    EXPECT_EQ(page(QStringLiteral("index.html")),
              head + QStringLiteral("<FRAMESET cols=\"20%,*\" >\r"
                                    "<FRAME frameborder=\"1\" marginwidth=\"0\" marginheight=\"0\"  src=\"index1.html\"  NAME=\"Left Frame\" scrolling=\"NO\"  noresize>\r"
                                    "<FRAME frameborder=\"1\" marginwidth=\"0\" marginheight=\"0\"  src=\"img0jpg.html\"  NAME=\"Right Frame\" scrolling=\"NO\" >\r")
                  + tail);
    // Each frameset write queues index.html once, so two writes queue it twice.
    EXPECT_EQ(uploadList(), (QStringList{QStringLiteral("index.html"), QStringLiteral("index.html")}));
}

TEST_F(IndexPagesTest, FrameSizes)
{
    albumOf(1);
    Main& m = Main::instance();
    // With FMaxBox on, the thumbnail frame's size is written in pixels and is based on these
    // maximum sizes.
    albumModel.FMaxWidth = 120;
    albumModel.FMaxHeight = 100;
    vars.FMaxBox = true;
    struct {
        bool vertical;
        int scroll;
        int spanning;
        const char* rowsPerPage;
        const char* expected;
    } cases[] = {
        {false, 1, 1, "5", "rows=\"*,125\""}, {false, 0, 1, "5", "rows=\"*,140\""},
        {false, 0, 3, "5", "rows=\"*,120\""}, {true, 1, 0, "", "cols=\"145,*\""},
        {true, 1, 0, "5", "cols=\"155,*\""},  {true, 0, 0, "5", "cols=\"145,*\""},
    };
    // The rows value is the bottom frame's height in the horizontal layout, and the cols value is
    // the left frame's width in the vertical layout. The table lists the expected pixels for each
    // mix of scrolling, spanning area and rows per page.
    for (const auto& c : cases) {
        vars.FScrollPop = c.scroll;
        albumModel.spanningArea = c.spanning;
        albumModel.FileMaxIndex = QString::fromLatin1(c.rowsPerPage);
        c.vertical ? builder::CreateFramesetVert() : builder::CreateFramesetHorz();
        EXPECT_TRUE(page(QStringLiteral("index.html")).contains(QString::fromLatin1(c.expected))) << c.expected;
    }
    vars.FMaxBox = false;
    // FScrollPop 2 leaves the scrolling attribute out altogether, as the frame lines checked below
    // show.
    vars.FScrollPop = 2;
    vars.titleField = QStringLiteral("A & \"B\" <") + QChar(0xe9) + QStringLiteral(">");
    vars.preprocessingText = QStringLiteral("<?php gate(); ?> ");
    vars.filesuffix = QStringLiteral(".php");
    builder::CreateFramesetHorz();
    const QString text = page(QStringLiteral("index.php"));
    // The preprocessing text is written before the DOCTYPE, and the .php suffix names both the
    // frameset and its frame sources.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?php gate(); ?> <!DOCTYPE")));
    // The title is escaped with named references, including the accented letter.
    EXPECT_TRUE(text.contains(QStringLiteral("<title>A &amp; &quot;B&quot; &lt;&eacute;&gt;</title>")));
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"img0jpg.php\" NAME=\"Top Frame\"  >\r")));
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"index1.php\"  NAME=\"Bottom Frame\" >\r")));
}

TEST_F(IndexPagesTest, FramesetOfAnEmptyAlbumIsAnError)
{
    // A frameset with no album entries writes no frame and reports this one message instead.
    builder::CreateFramesetHorz();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error in Create Frameset Horz")});
}

TEST_F(IndexPagesTest, TableAndCellAttributes)
{
    struct {
        const char* title;
        bool frames;
        const char* pad;
        const char* space;
        const char* align;
        bool cellHW;
        const char* table;
        const char* cell;
        const char* descCell;
        const char* row;
    } cases[] = {
        {"frames, no padding", true, "none", "6", "Default", false,
         " cellspacing=\"2\" cellpadding =\"0\"  cellspacing=\"6\"", " bgcolor=\"#E6BF73\"", " bgcolor=\"#E6BF73\"", " height=\"200\""},
        {"frames, no spacing", true, "6", "none", "Default", false, " cellpadding=\"6\"", " bgcolor=\"#E6BF73\"",
         " bgcolor=\"#E6BF73\"", " height=\"200\""},
        {"regular, neither", false, "none", "none", "Middle", false, "",
         " valign=\"Middle\" align=\"center\" bgcolor=\"#E6BF73\"", " valign=\"Middle\" align=\"center\" bgcolor=\"#E6BF73\"",
         " height=\"200\""},
        {"sized cells", false, "6", "6", "2", true, " cellpadding=\"6\" cellspacing=\"6\"",
         " valign=\"2\" bgcolor=\"#E6BF73\" width=\"210\" height=\"210\"", " valign=\"2\" bgcolor=\"#E6BF73\"", " height=\"210\""},
    };
    // For each case, the layout and cell settings go into prepareTable. The table attributes and
    // the row height come back in its result, while the cell attribute strings are left in the
    // album model. The expected strings are taken exactly as written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        vars.RadioBasic = !c.frames;
        vars.RadioHorz = c.frames;
        vars.CellPad = QString::fromLatin1(c.pad);
        vars.CellSpace = QString::fromLatin1(c.space);
        vars.CellAlign = QString::fromLatin1(c.align);
        vars.CellHW = c.cellHW;
        const builder::TableSetup t = builder::prepareTable();
        EXPECT_EQ(t.tableAttributes, QString::fromLatin1(c.table));
        EXPECT_EQ(albumModel.CellExtras, QString::fromLatin1(c.cell));
        EXPECT_EQ(albumModel.CellExtras1, QString::fromLatin1(c.descCell));
        EXPECT_EQ(t.rowHeight, QString::fromLatin1(c.row));
    }
    // htmlEscape also escapes an ampersand that already starts a reference, so "&amp;" becomes
    // "&amp;amp;".
    EXPECT_EQ(htmlEscape(QStringLiteral("A & B <2010>")), QStringLiteral("A &amp; B &lt;2010&gt;"));
    EXPECT_EQ(htmlEscape(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
    vars.HeaderField = QStringLiteral("one\rtwo");
    // A carriage return in the header becomes a <BR> in the prepared header.
    EXPECT_EQ(builder::prepareTable().header, QStringLiteral("one<BR>two"));
}

TEST_F(IndexPagesTest, DescriptionRowsOfTheWorkedExample)
{
    addImages({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg")},
              {QStringLiteral("s0"), QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")},
              {QStringLiteral("long"), QString(), QString(), QString()});
    Main& m = Main::instance();
    // An empty rows-per-page value puts every entry on one index page.
    albumModel.FileMaxIndex.clear();
    ASSERT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
    // The expected table is built from the same cell attributes and description wrappers that the
    // build used, so only the structure is compared.
    const QString X = albumModel.CellExtras, Y = albumModel.CellExtras1, R = vars.rbody, R2 = vars.rbodyend;
    auto thumb = [&](const QString& n) {
        const QString page = QString(n).remove(QLatin1Char('.')) + QStringLiteral(".html");
        return QStringLiteral("<td") + X + QStringLiteral(">") + vars.TmbAln + QStringLiteral("<a href=\"") + page
            + QStringLiteral("\"> <img src=\"thumbnails/") + n + QStringLiteral("\" border=\"0\" alt=\"") + n
            + QStringLiteral("\"></a>\r") + vars.TmbAlnEnd + QStringLiteral(" </td>\r");
    };
    auto desc = [&](const QString& s) { return QStringLiteral("<td") + Y + QStringLiteral(">") + R + s + R2 + QStringLiteral("</td>\r"); };
    const QString h = QStringLiteral(" height=\"200\"");
    // Three thumbnails fill each row, and each is followed by a row of their descriptions. The
    // fourth entry's row is padded with two &nbsp; cells, and its description row is padded with
    // two single-space descriptions.
    const QString expected = QStringLiteral("<table align=\"center\" border=\"0\" cellpadding=\"6\" cellspacing=\"6\">\r")
        + QStringLiteral("<tr") + h + QStringLiteral(">\r") + thumb(QStringLiteral("a.jpg")) + thumb(QStringLiteral("b.jpg"))
        + thumb(QStringLiteral("c.jpg")) + QStringLiteral("</tr>\r<tr>\r") + desc(QStringLiteral("s0"))
        + desc(QStringLiteral("s1")) + desc(QStringLiteral("s2")) + QStringLiteral("</tr>\r") + QStringLiteral("<tr") + h
        + QStringLiteral(">\r") + thumb(QStringLiteral("d.jpg")) + QStringLiteral("<td") + X + QStringLiteral(">&nbsp;</td>")
        + QStringLiteral("<td") + X + QStringLiteral(">&nbsp;</td>") + QStringLiteral("</tr>\r") + QStringLiteral("<tr>\r")
        + desc(QStringLiteral("s3")) + desc(QStringLiteral(" ")) + desc(QStringLiteral(" ")) + QStringLiteral("</tr>\r")
        + QStringLiteral("</table>");
    EXPECT_EQ(table(QStringLiteral("index.html")), expected);
    // After the build, vars.Body holds the text of the written start page.
    EXPECT_EQ(vars.Body, page(QStringLiteral("index.html")));
}

TEST_F(IndexPagesTest, DescriptionsHiddenLeaveEmptyRows)
{
    addImages({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}, {QStringLiteral("s0"), QStringLiteral("s1")},
              {QStringLiteral("long"), QString()});
    // With descriptions hidden, each description row is still written, but empty.
    vars.RowPop = 1;
    vars.DescShowPop = 1;
    albumModel.FileMaxIndex.clear();
    builder::CreatePageRegular();
    const QString t = table(QStringLiteral("index.html"));
    EXPECT_EQ(t.count(QStringLiteral("</tr>\r<tr>\r</tr>\r")), 2);
    EXPECT_FALSE(t.contains(QStringLiteral("s0")));
}

TEST_F(IndexPagesTest, HorizontalDescriptionRowPerPage)
{
    QStringList names, longs;
    for (int i = 0; i < 20; ++i) {
        names << QStringLiteral("p%1.jpg").arg(i);
        longs << QStringLiteral("L%1").arg(i);
    }
    addImages(names, {}, longs);
    vars.RadioBasic = false;
    vars.RadioHorz = true;
    // RowPop 5 and two rows per page put ten long descriptions on each thumbnail page, L0 to L9
    // and then L10 to L19, as the checks show. Each description goes in a top-aligned cell.
    vars.JSPop = 1; // the cells keep the prepared long descriptions
    vars.RowPop = 5;
    albumModel.FileMaxIndex = QStringLiteral("2");
    builder::CreatePageRegular();
    const QString p1 = table(QStringLiteral("index1.html")), p2 = table(QStringLiteral("index2.html"));
    EXPECT_TRUE(p1.contains(QStringLiteral("</tr><tr>\r<td valign=\"top\"") + albumModel.CellExtras1));
    EXPECT_TRUE(p1.contains(QStringLiteral(">L9") + vars.rbodyend));
    EXPECT_FALSE(p1.contains(QStringLiteral(">L10")));
    EXPECT_TRUE(p2.contains(QStringLiteral(">L10")));
    EXPECT_TRUE(p2.contains(QStringLiteral(">L19")));
    EXPECT_EQ(p2.count(QStringLiteral("<td valign=\"top\"")), 10);
}

namespace {
// One layout to build, the index files it must produce, and the row counts of its first and last
// thumbnail pages.
struct LayoutCase {
    const char* name;
    bool horizontal, vertical;
    QStringList indexPages;
    int rowsFirst, rowsLast; // thumbnail rows of the first and last index page
};
} // namespace

TEST_F(IndexPagesTest, TwentyThreeImagesInEveryLayout)
{
    const LayoutCase cases[] = {
        {"regular", false, false, {"index.html", "index1.html"}, 5, 3},
        {"horizontal frames", true, false, {"index.html", "index1.html", "index2.html"}, 1, 1},
        {"vertical frames", false, true, {"index.html", "index1.html", "index2.html"}, 5, 3},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's own setup runs once per test, so each case resets the shared state and
        // sets up a fresh output folder before adding its 23 entries.
        resetPellivoState();
        SetUp();
        addImages(23);
        vars.RadioBasic = !c.horizontal && !c.vertical;
        vars.RadioHorz = c.horizontal;
        vars.RadioVert = c.vertical;
        vars.DescShowPop = 1;
        ASSERT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
        builder::stage::CreateSlideShow(); // as the build thread does next
        ASSERT_TRUE(QFile::exists(out + QStringLiteral("/slideshow.html")));
        EXPECT_EQ(QDir(out).entryList({QStringLiteral("index*.html")}, QDir::Files, QDir::Name), c.indexPages);
        // The frame layouts keep their thumbnails from index1.html on, so the first thumbnail page
        // is at position 1 there. The regular layout's is at position 0.
        const QString first = table(c.indexPages.value(c.horizontal || c.vertical ? 1 : 0));
        const QString last = table(c.indexPages.last());
        // 23 entries give 15 thumbnails on the first page and 8 on the last. The regular and
        // vertical layouts use 5 rows and then 3, three to a row. The horizontal layout puts each
        // page in a single row.
        EXPECT_EQ(first.count(QStringLiteral("<img src=")), 15);
        EXPECT_EQ(last.count(QStringLiteral("<img src=")), 8);
        const QString rowTag = c.horizontal ? QStringLiteral("<tr>") : QStringLiteral("<tr height=");
        EXPECT_EQ(first.count(rowTag), c.rowsFirst);
        EXPECT_EQ(last.count(rowTag), c.rowsLast);
        for (int i = 0; i < 23; ++i) {
            EXPECT_TRUE(QFile::exists(out + QStringLiteral("/img%1jpg.html").arg(i))) << i;
            EXPECT_TRUE(QFile::exists(out + QStringLiteral("/thumbnails/img%1.jpg").arg(i))) << i;
        }
        // Every local link and popup target in every written page must name a file that exists.
        EXPECT_EQ(brokenLinks(out), QStringList());
    }
}

TEST_F(IndexPagesTest, FrameLayoutsWithImagePopupsStillWriteTheLinkedPages)
{
    addImages(3);
    vars.RadioBasic = false;
    vars.RadioVert = true;
    vars.JSPop = 1;
    builder::CreatePageRegular();
    builder::stage::CreateSlideShow();
    EXPECT_EQ(vars.JSPop, 1);
    // With popups on in a frame layout, thumbnails target the right frame, and the linked image
    // page is still written.
    EXPECT_TRUE(table(QStringLiteral("index1.html")).contains(QStringLiteral("<a href=\"img0jpg.html\" target = \"Right Frame\" >")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/img0jpg.html")));
    EXPECT_EQ(brokenLinks(out), QStringList());
}

// Index pages and image pages read the cell padding by the same rule.
TEST_F(IndexPagesTest, CellPaddingReadsAlikeOnEveryPage)
{
    addImages(2);
    // An odd padding value passes through unchanged to both the index page and the image page.
    vars.CellPad = QStringLiteral("1.5.2");
    builder::CreatePageRegular();
    EXPECT_TRUE(page(QStringLiteral("index.html")).contains(QStringLiteral(" cellpadding=\"1.5.2\"")));
    EXPECT_TRUE(page(QStringLiteral("img0jpg.html")).contains(QStringLiteral(" cellpadding=\"1.5.2\"")));
}

TEST_F(IndexPagesTest, NamesWithBlanksAtTheEndsLinkToTheirOwnFiles)
{
    // Blanks at either end of a name are kept in the page file name, and written as %20 in its
    // link.
    addImages({QStringLiteral(" a.jpg "), QStringLiteral("b.jpg")});
    vars.SSShow = false; // its page is not what this looks at
    builder::CreatePageRegular();
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/ ajpg .html")));
    EXPECT_TRUE(table(QStringLiteral("index.html")).contains(QStringLiteral("<a href=\"%20ajpg%20.html\">")));
    EXPECT_EQ(brokenLinks(out), QStringList());
}

TEST_F(IndexPagesTest, NamesAreEscapedAndEncodedInLinks)
{
    // The names hold an apostrophe, a hash, a percent sign, a quote and angle brackets. In links
    // these are percent-encoded and the apostrophe is written as &#39;. The alt text escapes the
    // HTML characters. The page name drops the dot before the extension.
    addImages({QStringLiteral("it's #1 50%.jpg"), QStringLiteral("a\"<b>.jpg"), QStringLiteral("plain.jpg")});
    albumModel.FileMaxIndex.clear();
    builder::CreatePageRegular();
    QString t = table(QStringLiteral("index.html"));
    if (qEnvironmentVariableIsSet("BUILDER_DEBUG"))
        qWarning().noquote() << t;
    // The one HTML escaper writes the apostrophe as a character reference too.
    EXPECT_TRUE(t.contains(QStringLiteral("<a href=\"it&#39;s%20%231%2050%25jpg.html\"> <img src=\"thumbnails/it&#39;s%20%231%2050%25.jpg\" border=\"0\" alt=\"it&#39;s #1 50%.jpg\"></a>\r")));
    EXPECT_TRUE(t.contains(QStringLiteral("<a href=\"a%22%3Cb%3Ejpg.html\"> <img src=\"thumbnails/a%22%3Cb%3E.jpg\" border=\"0\" alt=\"a&quot;&lt;b&gt;.jpg\"></a>\r")));
    EXPECT_TRUE(t.contains(QStringLiteral("<a href=\"plainjpg.html\"> <img src=\"thumbnails/plain.jpg\" border=\"0\" alt=\"plain.jpg\"></a>\r")));

    // A second album is built from scratch for the popup-window form of the links.
    resetPellivoState();
    SetUp();
    addImages({QStringLiteral("it's #1 50%.jpg"), QStringLiteral("plain.jpg")});
    vars.JSPop = 2;
    builder::CreatePageRegular();
    t = page(QStringLiteral("index.html"));
    if (qEnvironmentVariableIsSet("BUILDER_DEBUG"))
        qWarning().noquote() << t;
    EXPECT_TRUE(t.contains(QStringLiteral("function Pellivo_OpenFloater(theURL,winName,features) { \r")));
    // The window name is the page writer's cleaned name, escaped for the script.
    const QString window = builder::jsArg(RemoveAllCharacter(QStringLiteral("it's #1 50%.jpg")));
    // Inside the popup URL, # and % are percent-encoded but the space is not. The apostrophe gets
    // a backslash before its character reference.
    EXPECT_TRUE(t.contains(QStringLiteral(" onMouseDown =\"Pellivo_OpenFloater('it\\&#39;s %231 50%25jpg.html','")
                           + window + QStringLiteral("','width=800,height=600');return false;\" ></a>\r")));
    EXPECT_TRUE(t.contains(QStringLiteral("<a href=\"javascript:void(0)\"> <img src=\"thumbnails/plain.jpg\" border=\"0\" alt=\"plain.jpg\" onMouseDown =\"Pellivo_OpenFloater('plainjpg.html','plainjpg','width=800,height=600');return false;\" ></a>\r")));
}

TEST_F(IndexPagesTest, ImagePopupOpensThePictureAtItsSize)
{
    addImages({QStringLiteral("plain.jpg")});
    vars.JSPop = 1;
    builder::CreatePageRegular();
    // With JSPop 1, the popup opens the image itself, in a window of the written image's own pixel
    // size.
    const QSize size = picture::pictureSize(out + QStringLiteral("/images/plain.jpg"), false);
    ASSERT_TRUE(size.isValid());
    EXPECT_TRUE(table(QStringLiteral("index.html")).contains(
        QStringLiteral("<a href=\"javascript:void(0)\"> <img src=\"thumbnails/plain.jpg\" border=\"0\" alt=\"plain.jpg\" onMouseDown =\"Pellivo_OpenFloater('images/plain.jpg','plainjpg','width=%1,height=%2');return false;\" ></a>\r")
            .arg(size.width())
            .arg(size.height())));
}

TEST_F(IndexPagesTest, PageLinksAboveAndBelowTheTable)
{
    addImages(7);
    vars.HeaderField = QStringLiteral("Head");
    vars.FooterField = QStringLiteral("Foot");
    Main& m = Main::instance();
    // Seven entries at this setting make two index pages. Page links follow the header inside the
    // header block and repeat after the footer, each set off by a <br>.
    albumModel.FileMaxIndex = QStringLiteral("2");
    albumModel.spanningArea = 2;
    builder::CreatePageRegular();
    const QString p0 = page(QStringLiteral("index.html"));
    EXPECT_TRUE(p0.contains(QStringLiteral("Head<br>Page 1  <a href=\"index1.html\">2</a> \r<a href=\"index1.html\">Next</a> \r") + vars.hbodyend));
    EXPECT_TRUE(p0.contains(QStringLiteral("Foot\r<br>Page 1 ")));
    EXPECT_EQ(uploadList().filter(QStringLiteral("index")), (QStringList{QStringLiteral("index.html"), QStringLiteral("index1.html")}));
}

TEST_F(IndexPagesTest, PreviewOpensTheStartPageThroughAFileUrl)
{
    addImages(1);
    // The folder name holds #, % and ? on purpose. Turning the opened URL back into a local path
    // must give the folder again, which shows the characters were encoded in the file URL.
    const QString odd = tempPath(QStringLiteral("al#bum 50% ?"));
    QDir().mkpath(odd);
    albumModel.OutField = (Vars::GetFullPath(FolderItem(odd)));
    builder::CreatePageRegular();
    ASSERT_EQ(fw::Dialogs::get().opened().size(), 1);
    const QUrl url(fw::Dialogs::get().opened().first());
    EXPECT_EQ(url.toLocalFile(), odd + QStringLiteral("/index.html"));
}

TEST_F(IndexPagesTest, PageThatCannotBeWrittenIsReportedAndNotUploaded)
{
    addImages(7);
    albumModel.FileMaxIndex = QStringLiteral("2");
    // A folder takes the place of the second index page, so that page cannot be written. The build
    // still completes, reports the page, and leaves it out of the uploads while still uploading
    // index.html.
    QDir().mkpath(out + QStringLiteral("/index1.html")); // a folder in the page's place
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
    EXPECT_TRUE(fw::Dialogs::get().messages().contains(QStringLiteral("Unable to write the index page index1.html")));
    EXPECT_TRUE(uploadList().contains(QStringLiteral("index.html")));
    EXPECT_FALSE(uploadList().contains(QStringLiteral("index1.html")));
}

TEST_F(IndexPagesTest, UploadHandOffFillsTheQueue)
{
    addImages(1);
    vars.ftpAuto = true;
    vars.UserComments = true;
    int handOffs = 0;
    // The upload connection is replaced by a counter, so the hand-off is counted without any
    // network.
    ftphandoff::connectForUpload = [&] { return ++handOffs > 0; };
    builder::CreatePageRegular();
    EXPECT_EQ(handOffs, 1);
    // The server gets the comments folder, which the pages append into.
    const QList<FolderItem> folders{FolderItem(out), FolderItem(out + QStringLiteral("/images")),
                                    FolderItem(out + QStringLiteral("/thumbnails")),
                                    FolderItem(out + QStringLiteral("/comments"))};
    EXPECT_EQ(WizSocketUtils.FTPfolderList, folders);
    EXPECT_EQ(WizSocketUtils.FTPfolderToUpload, FolderItem(out));
    EXPECT_EQ(WizSocketUtils.FTPCurrentFTPFolder, QStringLiteral("album out"));
    EXPECT_TRUE(WizSocketUtils.FTPUploadMode);
    EXPECT_FALSE(WizSocketUtils.FTPBrowseMode);
    EXPECT_TRUE(WizSocketUtils.FTPUploadFolderProcess);
    EXPECT_EQ(WizSocketUtils.FTPfoldertoMake, 0);
    EXPECT_EQ(WizSocketUtils.FTPcurrentfileToUpload, 0);
    // With comments on, the start page goes to the upload list last, under the .php suffix.
    EXPECT_EQ(uploadList().last(), QStringLiteral("index.php"));
    // The root is made once, by the queue's first step: nothing is refused here.
    EXPECT_EQ(fw::Dialogs::get().beeps(), 0);
}

TEST_F(IndexPagesTest, FramePagesEndWithLinksAndNoScript)
{
    addImages(7);
    vars.RadioBasic = false;
    vars.RadioVert = true;
    vars.JSPop = 2;
    vars.SSShow = false;
    vars.DefaultBrowser = false;
    vars.indexcreator = QStringLiteral("MOSS");
    Main& m = Main::instance();
    albumModel.FileMaxIndex = QStringLiteral("2");
    albumModel.spanningArea = 1;
    ASSERT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
    // A frame layout's thumbnail page carries its own HTML head, ends with the page links centred
    // below the table, and has no popup script even though JSPop is 2.
    const QString p1 = page(QStringLiteral("index1.html"));
    EXPECT_TRUE(p1.startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r<HTML>\r<head>\r<title>Enter a title</title>\r")));
    EXPECT_TRUE(p1.endsWith(QStringLiteral("</table><div align=\"center\">Page 1  <a href=\"index2.html\">2</a> \r<a href=\"index2.html\">next</a> \r</div></body></html>")));
    EXPECT_FALSE(p1.contains(QStringLiteral("Pellivo_OpenFloater")));
    // With the default browser off, the preview still opens the frameset page as a file URL.
    EXPECT_EQ(fw::Dialogs::get().opened().value(0), QUrl::fromLocalFile(out + QStringLiteral("/index.html")).toString());
    // The last thumbnail page is typed; where the file system keeps the codes
    // the other pages carry only the unknown creator.
    const FolderItem last(out + QStringLiteral("/index2.html")), first(out + QStringLiteral("/index1.html"));
    // An empty creator code means the file system keeps no codes, so the type checks are skipped
    // there.
    if (!last.MacCreator().isEmpty()) {
        EXPECT_EQ(last.MacCreator(), QStringLiteral("MOSS"));
        EXPECT_EQ(last.MacType(), QStringLiteral("HTML"));
        EXPECT_EQ(first.MacCreator(), QStringLiteral("????"));
    }
}

TEST_F(IndexPagesTest, OnePageHasNoLinksAndAnEmptyHeaderNoBreak)
{
    addImages(7);
    Main& m = Main::instance();
    // A zero spanning area with the default rows per page gives a single index page, with no page
    // links.
    albumModel.spanningArea = 0;
    builder::CreatePageRegular();
    EXPECT_FALSE(page(QStringLiteral("index.html")).contains(QStringLiteral("Page 1")));

    resetPellivoState();
    SetUp();
    addImages(7);
    // One row per page makes several pages. With an empty header, the links follow the header
    // block after only a carriage return, with no <br>.
    albumModel.FileMaxIndex = QStringLiteral("1");
    albumModel.spanningArea = 0;
    builder::CreatePageRegular();
    const QString p0 = page(QStringLiteral("index.html"));
    EXPECT_TRUE(p0.contains(vars.hbody + QStringLiteral("\rPage 1 ")));
    EXPECT_FALSE(p0.contains(QStringLiteral("<br>Page")));
}

TEST_F(IndexPagesTest, OutputFolderGoneBeforeTheHandOff)
{
    addImages(1);
    vars.ftpAuto = true;
    // The observer is called at named moments of the build. At "preview" it deletes the output
    // folder, so the hand-off that follows finds nothing to queue and upload mode stays off.
    builder::observer = [&](const QString& moment, int) {
        if (moment == QLatin1String("preview"))
            QDir(out).removeRecursively();
    };
    builder::CreatePageRegular();
    EXPECT_TRUE(WizSocketUtils.FTPfolderList.isEmpty());
    EXPECT_FALSE(WizSocketUtils.FTPUploadMode);
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{QStringLiteral("An error in ShowURLonX occured, the preview page can not be shown")});
}
