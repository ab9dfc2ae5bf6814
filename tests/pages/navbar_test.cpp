/*
 * Checks that navBar(position, page) writes the navigation bar HTML into albumModel.navHeader and
 * navFooter, and the created-with bar into albumModel.create, from the settings in the global vars
 * and albumModel. Each test sets those globals, calls navBar, and compares the fields with strings
 * built from arrow, kSlideShow, kHome and createdBar. Later calls in a test see the settings and
 * bars left by earlier ones, and the unresolvable-picture test depends on that. Failures show up
 * as messages collected by fw::Dialogs, and most tests check that no question was asked.
 */
#include "framework/dialogs.h"
#include "pages/navbar.h"
#include "settings/albummodel.h"
#include "settings/makeraddress.h"
#include "settings/vars.h"
#include "support/fixture.h"

using NavBarTest = PellivoTest;

namespace {

// Every expected line ends in a bare carriage return, so each expected string joins its pieces
// with this.
const QString CR = QStringLiteral("\r");

// Builds one arrow cell: a link to target around an image of w x h. oneLine leaves out the
// carriage return after the opening cell tag, which is how the up arrow is expected when no right
// arrow follows it.
QString arrow(const QString& target, const QString& src, int w, int h, bool oneLine = false)
{
    return QStringLiteral("<td>") + (oneLine ? QString() : CR) + "<a href=\"" + target + "\"><img src=\"" + src
        + "\" width=\"" + QString::number(w) + "\" height=\"" + QString::number(h) + "\" border=\"0\"></a></td>" + CR;
}

// Unlike the arrows, the slide-show and home cells carry no width or height.
const QString kSlideShow = "<td>" + CR + "<a href=\"slideshow.html\"><img src=\"ss.jpg\" border=\"0\"></a></td>" + CR;
const QString kHome = "<td>" + CR + "<a href=\"http://home.example/\" TARGET=\"_top\"><img src=\"sHome.jpg\" border=\"0\"></a></td>" + CR;

// The created-with bar; without a link the picture stands alone.
QString createdBar(int w = 250, int h = 75, const QString& link = {})
{
    // The table is exactly as wide as the picture; 250 x 75 is the size the tests expect when no
    // custom logo is set.
    const QString ws = QString::number(w), hs = QString::number(h);
    const QString picture = "<img src=\"pcreated.jpg\" width=\"" + ws + "\" height=\"" + hs + "\" border=\"0\">";
    return "<BR>  " + CR + "<table border= \"1\" width=\"" + ws + "\" align=\"center\">  <tr><td>"
        + (link.isEmpty() ? picture : "<a href=\"" + link + "\">" + picture + "</a>") + "</td>" + CR
        + "</tr> </table> " + CR;
}

// Three images; the middle one's output name has two dots.
void threeImages()
{
    // The output page name drops the dots, so "b.v2.jpg" is linked as "bv2jpg.html". With
    // FileIndexName "index" the up arrow points at index.html, and with a page number N at
    // indexN.html.
    AlbumModel& m = albumModel;
    m.contents = QStringList{"a.jpg", "b.v2.jpg", "c.jpg"};
    m.FileIndexName = QStringLiteral("index");
    vars.ShowHome = true;
    vars.ShowHomeURL = QStringLiteral("http://home.example/");
}

} // namespace

// With the built-in arrows, the first image has no left arrow and the last has no right one. The
// page argument picks the index page: 0 gives index.html, 3 gives index3.html and 1 gives
// index1.html. The first bar opens its table with C, which has an extra blank before the row, and
// closes with "</tr> </table> ". The other two open with B and close without that blank.
TEST_F(NavBarTest, BuiltInArrowBarsForFirstMiddleAndLastImages)
{
    threeImages();
    const QString B = "<table border=\"1\"  align=\"center\"><tr bgcolor=\"#FFFFFF\">" + CR;
    const QString C = "<table border=\"1\"  align=\"center\"> <tr bgcolor=\"#FFFFFF\">" + CR;
    const struct {
        int position, page;
        QString bar;
    } cases[] = {
        {0, 0,
         "<BR>" + CR + C + arrow("index.html", "up.jpg", 35, 35) + kSlideShow + kHome
             + arrow("bv2jpg.html", "right.jpg", 35, 35) + "</tr> </table> " + CR},
        {1, 3,
         "<BR>" + CR + B + arrow("ajpg.html", "left.jpg", 35, 35) + arrow("index3.html", "up.jpg", 35, 35) + kSlideShow
             + kHome + arrow("cjpg.html", "right.jpg", 35, 35) + "</tr></table> " + CR},
        {2, 1,
         "<BR>" + CR + B + arrow("bv2jpg.html", "left.jpg", 35, 35) + arrow("index1.html", "up.jpg", 35, 35, true)
             + kSlideShow + kHome + "</tr></table> " + CR},
    };
    for (const auto& c : cases) {
        navBar(c.position, c.page);
        EXPECT_EQ(albumModel.navHeader, c.bar) << c.position;
        // In the default placement the footer holds only the created-with bar, and create holds
        // the same bar.
        EXPECT_EQ(albumModel.navFooter, createdBar()) << c.position;
        EXPECT_EQ(albumModel.create, createdBar());
    }
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
}

// arrowPop 11 switches to the custom arrow set. NavBorderPop 1 gives the plain table A with no
// border or row colour. NavPop 1 moves the bar into the footer, ahead of the created-with bar, and
// leaves the header empty.
TEST_F(NavBarTest, CustomArrowBarsForFirstMiddleAndLastImages)
{
    threeImages();
    AlbumModel& m = albumModel;
    vars.arrowPop = 11;
    vars.NavBorderPop = 1;
    vars.NavPop = 1;
    // Only the file name appears as the image source, so the blank in "home up.gif" goes into the
    // page unchanged. Sizes come from the Custom*Width and Custom*Height fields.
    m.CustomLeftArrow = Vars::GetFullPath(FolderItem(tempPath("back.png")));
    vars.CustomUpArrow = Vars::GetFullPath(FolderItem(tempPath("home up.gif")));
    m.CustomRightArrow = Vars::GetFullPath(FolderItem(tempPath("fwd.png")));
    m.CustomLeftWidth = 40, m.CustomLeftHeight = 30;
    m.CustomUpWidth = 50, m.CustomUpHeight = 20;
    m.CustomRightWidth = 41, m.CustomRightHeight = 31;
    // Here even the first bar closes with "</tr> </table> ". Only the last image's bar closes
    // without blanks.
    const QString A = "<table align=\"center\"><tr>" + CR;
    const struct {
        int position;
        QString bar;
    } cases[] = {
        {0, "<BR>" + CR + A + arrow("index.html", "home up.gif", 50, 20) + kSlideShow + kHome
                + arrow("bv2jpg.html", "fwd.png", 41, 31) + "</tr> </table> " + CR},
        {1, "<BR>" + CR + A + arrow("ajpg.html", "back.png", 40, 30) + arrow("index.html", "home up.gif", 50, 20)
                + kSlideShow + kHome + arrow("cjpg.html", "fwd.png", 41, 31) + "</tr> </table> " + CR},
        {2, "<BR>" + CR + A + arrow("bv2jpg.html", "back.png", 40, 30) + arrow("index.html", "home up.gif", 50, 20)
                + kSlideShow + kHome + "</tr></table>" + CR},
    };
    for (const auto& c : cases) {
        navBar(c.position, 0);
        EXPECT_EQ(m.navHeader, QString()) << c.position;
        EXPECT_EQ(m.navFooter, c.bar + createdBar()) << c.position;
    }
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
}

// A horizontal frame layout shows no up arrow. With SSShow off and a single image, the bar is an
// empty row.
TEST_F(NavBarTest, FrameLayoutsHaveNoIndexArrow)
{
    AlbumModel& m = albumModel;
    m.contents = QStringList{"only.jpg"};
    vars.RadioBasic = false;
    vars.RadioHorz = true;
    vars.SSShow = false;
    navBar(0, 0);
    EXPECT_EQ(m.navHeader, "<BR>" + CR + "<table border=\"1\"  align=\"center\"><tr bgcolor=\"#FFFFFF\">" + CR
                               + "</tr></table> " + CR);

    // A custom set in a frame layout never needs the up arrow.
    m.contents = QStringList{"a.jpg", "b.jpg"};
    vars.arrowPop = 11;
    // The custom up-arrow path cannot be resolved, yet no dialog follows, because this layout
    // never looks it up. The custom right arrow's width and height are not set in this test, and
    // its cell carries 0 for both. With no NavBorderPop set, the table keeps its border but loses
    // the row colour.
    vars.CustomUpArrow = QStringLiteral("NoSuchVolume:up.gif");
    m.CustomRightArrow = Vars::GetFullPath(FolderItem(tempPath("r.png")));
    navBar(0, 0);
    EXPECT_EQ(m.navHeader, "<BR>" + CR + "<table border=\"1\"  align=\"center\"><tr>" + CR + arrow("bjpg.html", "r.png", 0, 0)
                               + "</tr> </table> " + CR);
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
}

// NavPop chooses where the bar goes: 0 puts it in the header, 1 in the footer, 2 in both, and 3
// nowhere. LogoPop 1 drops the created-with bar; 0 and 2 keep it. With NavPop 1 and LogoPop 1,
// create is empty even though the footer holds the bar. filesuffix ".php" and page 3 make the up
// link index3.php.
TEST_F(NavBarTest, PlacementAndLogoChoices)
{
    AlbumModel& m = albumModel;
    m.contents = QStringList{"only.jpg"};
    m.FileIndexName = QStringLiteral("index");
    vars.SSShow = false;
    vars.filesuffix = QStringLiteral(".php");
    const QString bar = "<BR>" + CR + "<table border=\"1\"  align=\"center\"><tr bgcolor=\"#FFFFFF\">" + CR
        + arrow("index3.php", "up.jpg", 35, 35, true) + "</tr></table> " + CR;
    // The saved 120 x 40 logo makes the last case's created-with bar 120 x 40.
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString logoFile = tempPath("logo.jpg");
    ASSERT_TRUE(logo.save(logoFile, "JPG"));
    const struct {
        int nav, logo;
        bool customPicture;
        QString header, footer, create;
    } cases[] = {
        {0, 0, false, bar, createdBar(), createdBar()},
        {1, 1, false, "", bar, ""},
        {2, 2, false, bar, bar + createdBar(), createdBar()},
        {3, 0, false, "", createdBar(), createdBar()},
        {3, 1, false, "", "", ""},
        {0, 2, true, bar, createdBar(120, 40), createdBar(120, 40)},
    };
    for (const auto& c : cases) {
        vars.NavPop = c.nav;
        vars.LogoPop = c.logo;
        // The size comes from the logo file's header.
        vars.Customlogopath = c.customPicture ? Vars::GetFullPath(FolderItem(logoFile)) : QString();
        navBar(0, 3);
        EXPECT_EQ(m.navHeader, c.header) << c.nav << " " << c.logo;
        EXPECT_EQ(m.navFooter, c.footer) << c.nav << " " << c.logo;
        EXPECT_EQ(m.create, c.create) << c.nav << " " << c.logo;
    }
    // An unknown placement writes no bar and leaves the created-with bar.
    vars.NavPop = 7;
    navBar(0, 0);
    EXPECT_EQ(m.navHeader, QString());
    EXPECT_EQ(m.navFooter, QString());
    EXPECT_EQ(m.create, createdBar(120, 40));
}

// SSIcon 1 takes the slide-show picture from a file and uses its name alone as the source.
// ShowHomeIcon 2 uses the address exactly as given.
TEST_F(NavBarTest, ButtonPicturesFromFilesAndAddresses)
{
    AlbumModel& m = albumModel;
    m.contents = QStringList{"a.jpg"};
    vars.SSIcon = 1;
    vars.SSPath = Vars::GetFullPath(FolderItem(tempPath("show.gif")));
    vars.ShowHome = true;
    vars.ShowHomeIcon = 2;
    vars.ShowHomePath = QStringLiteral("http://img.example/home.png");
    vars.ShowHomeURL = QStringLiteral("http://home.example/");
    navBar(0, 0);
    EXPECT_TRUE(m.navHeader.contains("<a href=\"slideshow.html\"><img src=\"show.gif\" border=\"0\"></a></td>" + CR
                                     + "<td>" + CR + "<a href=\"http://home.example/\" TARGET=\"_top\"><img src=\"http://img.example/home.png\""))
        << m.navHeader.toStdString();
}

// The first call records good bars from the default settings for comparison.
TEST_F(NavBarTest, UnresolvablePicturesStopTheBarUnderTheErrorLimit)
{
    AlbumModel& m = albumModel;
    m.contents = QStringList{"a.jpg", "b.jpg"};
    navBar(1, 0);
    const QString header = m.navHeader, footer = m.navFooter, create = m.create;

    // A bad slide-show picture strikes before the bars are reset.
    vars.SSIcon = 1;
    // The slide-show picture fails before anything is cleared, so both bars still equal the
    // recorded ones.
    vars.SSPath = QStringLiteral("NoSuchVolume:show.gif");
    navBar(0, 0);
    EXPECT_EQ(m.navHeader, header);
    EXPECT_EQ(m.navFooter, footer);

    // A bad arrow leaves both bars empty and no created-with bar is made.
    vars.SSIcon = 0;
    vars.arrowPop = 11;
    m.CustomLeftArrow = QStringLiteral("NoSuchVolume:left.png");
    // A failing custom left arrow at the middle position empties both bars but leaves create as
    // recorded. Each failed call adds one "Error in navBar" message.
    navBar(1, 0);
    EXPECT_EQ(m.navHeader, QString());
    EXPECT_EQ(m.navFooter, QString());
    EXPECT_EQ(m.create, create);
    EXPECT_EQ(fw::Dialogs::get().messages(), (QStringList{"Error in navBar", "Error in navBar"}));
}

// The maker's address is a build setting: a fresh album links the created-with
// bar to it when it is set, and shows the bar's picture alone, a home button
// without a target left out and the bundled slide-show picture in place of
// an empty address, when it is not.
TEST_F(NavBarTest, MakerAddressDecidesTheFactoryLinks)
{
    AlbumModel& m = albumModel;
    m.contents = QStringList{"a.jpg", "b.jpg"};
    m.FileIndexName = QStringLiteral("index");

    // vars is rebuilt after the address is set. Its defaults then link the created-with bar to the
    // address with a trailing slash, and point the home button at the address plus "/index.html".
    maker::setWebAddress(QStringLiteral("http://127.0.0.1:8765"));
    vars = Vars{};
    navBar(0, 0);
    EXPECT_EQ(m.create, createdBar(250, 75, "http://127.0.0.1:8765/"));
    EXPECT_EQ(vars.ShowHomeURL, QStringLiteral("http://127.0.0.1:8765/index.html"));

    // With no address, a fresh Vars gives an unlinked picture. SSIcon 2 with no slide-show path
    // falls back to the bundled ss.jpg cell. The home button has no address, so it is left out
    // entirely rather than written with an empty href.
    maker::setWebAddress(QString());
    vars = Vars{};
    vars.ShowHome = true;
    vars.SSIcon = 2;
    navBar(0, 0);
    EXPECT_EQ(m.create, createdBar());
    const QString page = m.navHeader + m.navFooter;
    EXPECT_TRUE(page.contains(kSlideShow)) << qPrintable(page);
    EXPECT_FALSE(page.contains(QStringLiteral("sHome.jpg"))) << qPrintable(page);
    EXPECT_FALSE(page.contains(QStringLiteral("href=\"\""))) << qPrintable(page);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}
