// The entry page writer: the page text piece by piece, and the whole action
// as the Entry Page Creator runs it (checks, the album's image copy, the
// file written and opened), with the image loading in a real browser.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QUrl>

#include "builder/driver.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "pages/headbody.h"
#include "platform/filewriter.h"
#include "platform/folderitem.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "../builder/webpeers.h"
#include "wizards/entrypage.h"
#include "wizardtools.h"

using EntryPage = PellivoTest;
using entrypage::Choice;
using entrypage::Shown;

namespace {

void fixedPieces()
{
    AlbumModel& m = albumModel;
    m.FileIndexName = QStringLiteral("index");
    m.body1 = QStringLiteral("B1<title>");
    m.Body7 = QStringLiteral("</title>B7");
    m.headHTML = QStringLiteral("HEAD");
    m.body2 = QStringLiteral("B2");
    m.BodyField = QStringLiteral("<body>");
    m.body3 = QStringLiteral("B3");
    m.navFooter = QStringLiteral("NAV");
    m.body6 = QStringLiteral("B6");
    vars.hbody = QStringLiteral("<p align=\"Center\">");
    vars.fbodyend = QStringLiteral("</p>");
}

Choice factory()
{
    Choice c;
    c.title = QStringLiteral("Put a title here");
    c.below = QStringLiteral("Click here or on the image above to view the full gallery");
    c.image = 0;
    return c;
}

const QString kHead = QStringLiteral("B1<title>Put a title here</title>B7HEADB2<body>\rB3<p align=\"Center\">");
const QString kTail = QStringLiteral("</p>NAV\rB6");

} // namespace

TEST_F(EntryPage, GoldenTexts)
{
    fixedPieces();
    const Shown shown{QStringLiteral("a b.jpg"), QSize(640, 480)};
    const QString image = QStringLiteral(
        "<a href=\"index.html\">         <img src=\"./images/a b.jpg\" border=\"0\" height=\"480\" width=\"640\" "
        "alt=\"Link to index page\"><br> \r</a>\r");
    const QString below = QStringLiteral(
        "<a href=\"index.html\">Click here or on the image above to view the full gallery<br><br></a>\r");

    // Factory values with an image.
    EXPECT_EQ(entrypage::pageText(factory(), shown), kHead + image + below + kTail);

    // No image chosen: no image block, everything else stays.
    Choice c = factory();
    c.image = -1;
    EXPECT_EQ(entrypage::pageText(c, shown), kHead + below + kTail);

    // Empty texts with their boxes ticked: no empty links.
    c = factory();
    c.above.clear();
    c.below.clear();
    c.aboveLink = c.belowLink = true;
    c.imageLink = false;
    vars.TmbBdrPop = 3;
    EXPECT_EQ(entrypage::pageText(c, shown),
              kHead
                  + QStringLiteral("         <img src=\"./images/a b.jpg\" border=\"3\" height=\"480\" "
                                   "width=\"640\" alt=\"Link to index page\"><br> \r\r")
                  + kTail);
    vars.TmbBdrPop = 0;

    // Texts on several lines keep their line ends and get no <br> inside;
    // an accented title is converted, the same letters in the texts are not.
    c = factory();
    c.title = QStringLiteral("Caf\u00e9 \u00dcber");
    c.above = QStringLiteral("Caf\u00e9\rline two");
    c.aboveLink = false;
    c.image = -1;
    EXPECT_EQ(entrypage::pageText(c, shown),
              QStringLiteral("B1<title>Caf&eacute; &Uuml;ber</title>B7HEADB2<body>\rB3<p align=\"Center\">")
                  + QStringLiteral("Caf\u00e9\rline two<br><br>\r") + below + kTail);

    // An index name holding "&" and "#" still links to its page.
    albumModel.FileIndexName = QStringLiteral("a&b#1");
    c = factory();
    c.image = -1;
    EXPECT_TRUE(entrypage::pageText(c, shown).contains(QStringLiteral("<a href=\"a&amp;b%231.html\">Click")));
}

TEST_F(EntryPage, ProtectionMessageIsEscapedForItsScript)
{
    fixedPieces();
    vars.JSProtect = true;
    vars.JSRightClickMsg = QStringLiteral("Don't \"copy\"\rthis</script><b>");
    const QString page = entrypage::pageText(factory(), Shown{QStringLiteral("a.jpg"), QSize(1, 1)});
    const QString script = ProtectionScript(vars.JSRightClickMsg);
    EXPECT_TRUE(page.startsWith(QStringLiteral("B1<title>Put a title here</title>B7HEAD") + script + "B2<body>"));
    EXPECT_TRUE(script.contains(QStringLiteral("Don\\'t \\\"copy\\\"\\rthis<\\/script><b>")));
    EXPECT_FALSE(page.contains(QStringLiteral("</script><b>")));
}

TEST_F(EntryPage, ShowsTheAlbumsOwnCopyOfTheImage)
{
    const QString out = tempPath(QStringLiteral("out"));
    // A PNG stored as JPEG under another name than its source.
    wizardtools::makeAlbum({QStringLiteral("Beach #1.png")}, tempPath(QStringLiteral("src")), out, 900, 700);
    Main::instance();
    vars.FileCopy = false; // the album stores the PNG as a JPEG
    albumModel.FileIndexName = QStringLiteral("index");
    fw::Dialogs::get().setScripted(true);
    Choice c = factory();

    // Before the album is built there: a message, nothing written.
    entrypage::create(c);
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{QStringLiteral("Create the album first: the entry page shows the album's copy of the "
                                         "image, which is not in the output folder yet.")});
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/entry.html")));

    // The built album's copy: its name and its (smaller) size.
    QDir().mkpath(out + QStringLiteral("/images"));
    ASSERT_TRUE(wizardtools::writePicture(out + QStringLiteral("/images/Beach #1.jpg"), 300, 233, Qt::red));
    fw::Dialogs::get().reset();
    fw::Dialogs::get().setScripted(true);
    entrypage::create(c);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
    const QString page = QString::fromUtf8(wizardtools::readFile(out + QStringLiteral("/entry.html")));
    EXPECT_TRUE(page.contains(QStringLiteral(
        "<img src=\"./images/Beach %231.jpg\" border=\"0\" height=\"233\" width=\"300\" alt=\"Link to index page\">")))
        << page.toStdString();
    // Written from the refreshed pieces, and opened as a file address.
    EXPECT_TRUE(page.startsWith(albumModel.body1));
    EXPECT_EQ(fw::Dialogs::get().opened(),
              QStringList{QUrl::fromLocalFile(out + QStringLiteral("/entry.html")).toString()});
    const FolderItem written(out + QStringLiteral("/entry.html"));
    if (!written.MacType().isEmpty()) {
        EXPECT_EQ(written.MacType(), "HTML");
        EXPECT_EQ(written.MacCreator(), "????");
    }

    // The page loads its image in a real browser.
    if (webpeers::chromiumProgram().isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    const QString png = tempPath(QStringLiteral("entry.png"));
    ASSERT_TRUE(webpeers::chromiumScreenshot(QUrl::fromLocalFile(out + QStringLiteral("/entry.html")).toString(),
                                             png, 800, 600));
    const QImage shot(png);
    ASSERT_FALSE(shot.isNull());
    int red = 0;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4) {
            const QColor p = shot.pixelColor(x, y);
            if (p.red() > 200 && p.green() < 60 && p.blue() < 60)
                ++red;
        }
    EXPECT_GT(red, 1000) << "the album's image did not load";
}

TEST_F(EntryPage, RefusalsAndFailuresWriteNothing)
{
    const QString out = tempPath(QStringLiteral("out"));
    wizardtools::makeAlbum({QStringLiteral("a.jpg")}, tempPath(QStringLiteral("src")), QString());
    Main& m = Main::instance();
    fw::Dialogs& ask = fw::Dialogs::get();
    ask.setScripted(true);
    Choice c = factory();
    c.image = -1;

    // No output folder (or a single blank): the message and the chooser.
    for (const QString& field : {QString(), QStringLiteral(" ")}) {
        ask.reset();
        ask.setScripted(true);
        albumModel.OutField = field;
        ask.queue(QString()); // the folder chooser is cancelled
        entrypage::create(c);
        EXPECT_EQ(ask.messages(), QStringList{"You need to select an output folder first."});
        ASSERT_EQ(ask.asked().size(), 2);
        EXPECT_EQ(ask.asked().at(1).kind, "folder");
    }

    QDir().mkpath(out);
    albumModel.OutField = Vars::GetFullPath(FolderItem(out));

    // A full disk: the failure message, no page, nothing opened.
    ask.reset();
    ask.setScripted(true);
    filewriter::setFaultHook([](const QString&) { return true; });
    entrypage::create(c);
    filewriter::setFaultHook(nullptr);
    ASSERT_EQ(ask.messages().size(), 1);
    EXPECT_EQ(ask.messages().first(), "Error in preview for entry page");
    EXPECT_TRUE(ask.opened().isEmpty());
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/entry.html")));

    // A suffix from a foreign album that would leave the folder.
    ask.reset();
    ask.setScripted(true);
    vars.filesuffix = QStringLiteral("/../../escape.html");
    entrypage::create(c);
    EXPECT_EQ(ask.messages().value(0), "Error in preview for entry page");
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
    vars.filesuffix = QStringLiteral(".html");

    // A planted link at the page's name is replaced, not followed.
    const QString victim = tempPath(QStringLiteral("victim.txt"));
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("keep");
    v.close();
    ASSERT_TRUE(QFile::link(victim, out + QStringLiteral("/entry.html")));
    ask.reset();
    ask.setScripted(true);
    ask.queue(QStringLiteral("Replace")); // it is not the program's: asked
    entrypage::create(c);
    EXPECT_EQ(wizardtools::readFile(victim), "keep");
    EXPECT_FALSE(QFileInfo(out + QStringLiteral("/entry.html")).isSymLink());

    // A build under way: refused, since the page rebuilds pieces it reads.
    ask.reset();
    ask.setScripted(true);
    QFile::remove(out + QStringLiteral("/entry.html"));
    bool ran = false;
    m.BuildThread = m.BuildThread ? m.BuildThread : new fw::Thread(&m);
    m.BuildThread->Run([&] {
        ran = true;
        entrypage::create(c);
    });
    while (m.BuildThread->isRunning())
        QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ask.messages(),
              QStringList{"The album is being built. Make the entry page when the build has finished."});
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/entry.html")));
}

// The user's own entry page is replaced only once the user said so: Cancel
// leaves it byte for byte; Replace writes the program's page, which is then
// the album's, and the next one asks nothing.
TEST_F(EntryPage, TheUsersOwnEntryPageIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString out = tempPath(QStringLiteral("out"));
    QDir().mkpath(out);
    wizardtools::makeAlbum({QStringLiteral("a.jpg")}, tempPath(QStringLiteral("src")), QString());
    Main::instance();
    albumModel.OutField = Vars::GetFullPath(FolderItem(out));
    fw::Dialogs& ask = fw::Dialogs::get();
    Choice c = factory();
    c.image = -1;
    const QString page = out + QStringLiteral("/entry.html");
    QFile own(page);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the user's entry page");
    own.close();
    const auto confirms = [&] {
        int n = 0;
        for (const fw::Asked& a : ask.asked())
            n += a.kind == QLatin1String("confirm") && a.list.contains(QStringLiteral("entry.html"));
        return n;
    };

    ask.reset();
    ask.setScripted(true);
    ask.queue(QStringLiteral("Cancel"));
    entrypage::create(c);
    EXPECT_EQ(confirms(), 1);
    EXPECT_EQ(wizardtools::readFile(page), "the user's entry page");
    EXPECT_TRUE(ask.opened().isEmpty());
    EXPECT_TRUE(ask.messages().isEmpty()) << ask.messages().join(" | ").toStdString();

    ask.reset();
    ask.setScripted(true);
    ask.queue(QStringLiteral("Replace"));
    entrypage::create(c);
    EXPECT_EQ(confirms(), 1);
    EXPECT_NE(wizardtools::readFile(page), "the user's entry page");
    EXPECT_EQ(ask.opened().size(), 1);

    ask.reset();
    ask.setScripted(true);
    entrypage::create(c);
    EXPECT_EQ(confirms(), 0);
    EXPECT_EQ(ask.opened().size(), 1);
}
