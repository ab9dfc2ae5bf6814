// Albums with the password gate and visitor comments against real PHP: every
// page passes `php -l`, and PHP's own web server, driven like a browser with
// a cookie jar, shows the gate, opens the album with the right password only,
// keeps two albums apart and stores comments as text.
#include <QDir>
#include <QFile>
#include <QUrl>

#include "buildfixture.h"
#include "builder/driver.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "settings/vars.h"
#include "webpeers.h"

namespace {

// The first password holds a single quote, a double quote, a dollar sign, a backslash and an
// accented letter, so both the linted pages and the live gate meet each of these characters; the
// second is plain and only has to differ from the first.
const QString kPasswordA = QStringLiteral("Pa'ss \"$x\\ é");
const QString kPasswordB = QStringLiteral("other-secret");

class PhpServerTest : public BuildTest {
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        // GTEST_SKIP inside SetUp also skips the test body, so machines without a php program
        // report the tests as skipped rather than failed.
        if (webpeers::phpProgram().isEmpty())
            GTEST_SKIP() << "php is not installed (scripts/setup installs php8.2-cli)";
    }

    // Builds an album of `names` into `folder` with the settings `configure` makes.
    void buildAlbum(const QString& folder, const QStringList& names, const std::function<void()>& configure)
    {
        QDir().mkpath(folder);
        // The fixture's output path must name this folder before createAndWait, which builds into
        // it.
        out = folder;
        Vars::ArraysRedim();
        // The settings go back to their defaults for each album, so the second album of a test
        // keeps none of the first's gate, password, layout or comments.
        vars = Vars{};
        QImage arrow(12, 10, QImage::Format_RGB32);
        arrow.fill(Qt::darkBlue);
        // One small solid image serves as all three arrows.
        vars.upcanvas = vars.rightcanvas = vars.leftcanvas = arrow;
        // Clearing the recorded messages here means the check after the build sees only this
        // album's messages.
        fw::Dialogs::get().reset();
        albumModel.OutField = (Vars::GetFullPath(FolderItem(folder)));
        addImages(names);
        // configure runs after the images are added and just before the build, so whatever it sets
        // overrides the defaults above.
        configure();
        createAndWait();
        // PHP pages are not opened from the disk: the preview says why.
        EXPECT_EQ(fw::Dialogs::get().messages(),
                  QStringList{builder::phpPreviewMessage(FolderItem(folder + QStringLiteral("/index.php")))});
    }

    static QString pageUrl(const webpeers::PhpServer& server, const QString& album, const QString& page)
    {
        // Only the page name is percent-encoded; the album folder is passed as it is. Unreserved
        // characters stay, so "index.php" is unchanged, while in "Café l'étéjpg.php" the é becomes
        // %C3%A9, the space %20 and the apostrophe %27.
        return server.url(album + QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(page)));
    }

    // Decoding the body as UTF-8 lets the escaped comment text be compared as a QString.
    static QString text(const webpeers::Reply& r) { return QString::fromUtf8(r.body); }

    // No PHP notice, warning or error reached the page.
    static void expectClean(const webpeers::Reply& r)
    {
        EXPECT_EQ(r.status, 200);
        // Any of these markers anywhere in the body fails the check, even when the status is 200.
        for (const char* bad : {"Warning:", "Notice:", "Deprecated:", "Fatal error", "Parse error"})
            EXPECT_FALSE(r.body.contains(bad)) << bad << "\n" << r.body.toStdString();
    }
};

// This prompt appears only on the gate's form, so its presence means the page is still locked.
const char* const kForm = "Type your password: ";

} // namespace

TEST_F(PhpServerTest, EveryPageOfGatedAlbumsWithCommentsPassesTheLinter)
{
    // The file names carry a quote, a double quote, a dollar sign, a backslash and an accented
    // letter into the page names.
    const QStringList names = {QStringLiteral("it's \"q\".jpg"), QStringLiteral("cost $5.jpg"),
                               QStringLiteral("back\\slash.jpg"), QStringLiteral("Café.jpg")};
    const struct {
        const char* name;
        bool horizontal, vertical;
    } layouts[] = {{"regular", false, false}, {"horizontal frames", true, false}, {"vertical frames", false, true}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        const QString folder = tempPath(QString::fromLatin1(l.name));
        buildAlbum(folder, names, [&] {
            vars.RadioBasic = !l.horizontal && !l.vertical;
            vars.RadioHorz = l.horizontal;
            vars.RadioVert = l.vertical;
            vars.PHPLogin = true;
            vars.PHPLoginPass = kPasswordA;
            vars.UserComments = true;
            // The title adds a PHP opening tag to the quotes, dollar sign and backslash, and it
            // appears on every page.
            vars.titleField = QStringLiteral("Tom's \"$album\" \\ é <?php");
        });
        // Only the .php files at the top of the album folder are counted and linted.
        const QStringList pages = QDir(folder).entryList({QStringLiteral("*.php")}, QDir::Files);
        // Either frame layout gives one page more than the regular one: 7 against 6.
        EXPECT_EQ(pages.size(), l.horizontal || l.vertical ? 7 : 6);
        for (const QString& p : pages)
            EXPECT_EQ(webpeers::phpLint(folder + QLatin1Char('/') + p), QString()) << p.toStdString();
    }
}

TEST_F(PhpServerTest, GateOpensOnlyItsOwnAlbumAndCommentsAreStoredAsText)
{
    const QString root = tempPath(QStringLiteral("www"));
    // A page is named after its image with the dot dropped and ".php" appended: "Café l'été.jpg"
    // becomes "Café l'étéjpg.php", just as "plain.jpg" becomes "plainjpg.php".
    const QString cafe = QStringLiteral("Café l'étéjpg.php");
    buildAlbum(root + QStringLiteral("/a"), {QStringLiteral("Café l'été.jpg"), QStringLiteral("plain.jpg")}, [] {
        vars.RadioBasic = false;
        vars.RadioVert = true;
        vars.PHPLogin = true;
        vars.PHPLoginPass = kPasswordA;
        vars.UserComments = true;
    });
    // Album b keeps the default layout, has no comments and has a different password, so an entry
    // to a cannot stand in for b.
    buildAlbum(root + QStringLiteral("/b"), {QStringLiteral("one.jpg")}, [] {
        vars.PHPLogin = true;
        vars.PHPLoginPass = kPasswordB;
    });
    const QString sessions = tempPath(QStringLiteral("sessions"));
    QDir().mkpath(sessions);
    webpeers::PhpServer server(root, sessions);
    // ASSERT stops the test if the server failed to start, and its log is printed.
    ASSERT_TRUE(server.running()) << server.log().toStdString();

    // The client keeps its cookies between requests, so a session opened by one post carries over
    // to every later request.
    webpeers::Client visitor;
    const QString frameset = pageUrl(server, QStringLiteral("a"), QStringLiteral("index.php"));
    webpeers::Reply r = visitor.get(frameset);
    expectClean(r);
    EXPECT_TRUE(r.body.contains(kForm));
    EXPECT_FALSE(r.body.contains("<FRAMESET"));
    // The password with its é replaced by a plain e must still be refused.
    r = visitor.post(frameset, {{QStringLiteral("password"), QStringLiteral("Pa'ss \"$x\\ e")}});
    EXPECT_TRUE(r.body.contains(kForm));
    EXPECT_FALSE(r.body.contains("<FRAMESET"));

    r = visitor.post(frameset, {{QStringLiteral("password"), kPasswordA}});
    expectClean(r);
    EXPECT_TRUE(r.body.contains("<FRAMESET")) << r.body.toStdString();
    // One entry opens every page of the album for the session.
    for (const QString& p : {QStringLiteral("index.php"), QStringLiteral("index1.php"), cafe,
                             QStringLiteral("plainjpg.php"), QStringLiteral("slideshow.php")}) {
        r = visitor.get(pageUrl(server, QStringLiteral("a"), p));
        expectClean(r);
        EXPECT_FALSE(r.body.contains(kForm)) << p.toStdString();
        EXPECT_TRUE(r.body.contains("</html>")) << p.toStdString();
    }
    // The other album on the same host stays locked.
    r = visitor.get(pageUrl(server, QStringLiteral("b"), QStringLiteral("index.php")));
    EXPECT_TRUE(r.body.contains(kForm));
    EXPECT_FALSE(r.body.contains("one.jpg"));

    // A comment holding markup comes back as text, and stays after a reload.
    const QString cafeUrl = pageUrl(server, QStringLiteral("a"), cafe);
    // Each stored comment is "<BR>", the name, " -- " and the text, with <, >, & and ' escaped:
    // "Eve <b>" comes back as "Eve &lt;b&gt;", and 'x' as &#039;x&#039;.
    const QString shown = QStringLiteral("<BR>Eve &lt;b&gt; -- &lt;script&gt;alert(1)&lt;/script&gt; &amp; &#039;x&#039;");
    r = visitor.post(cafeUrl, {{QStringLiteral("UCName"), QStringLiteral("Eve <b>")},
                               {QStringLiteral("UCSubmittext"), QStringLiteral("<script>alert(1)</script> & 'x'")}});
    expectClean(r);
    EXPECT_TRUE(text(r).contains(shown)) << r.body.toStdString();
    EXPECT_FALSE(r.body.contains("<script>alert"));
    // A plain reload still shows the comment, so it was saved rather than only echoed back.
    r = visitor.get(cafeUrl);
    EXPECT_TRUE(text(r).contains(shown));
    QFile cf(root + QStringLiteral("/a/comments/") + cafe + QStringLiteral(".cf"));
    ASSERT_TRUE(cf.open(QIODevice::ReadOnly));
    // The built comments file already held " \r", and the new comment is appended after it.
    EXPECT_EQ(QString::fromUtf8(cf.readAll()), QStringLiteral(" \r") + shown);
    cf.close();

    // A comment posted without the password is not stored.
    webpeers::Client stranger;
    // A client with no session posts a comment and gets the form back.
    r = stranger.post(cafeUrl, {{QStringLiteral("UCName"), QStringLiteral("Mallory")},
                                {QStringLiteral("UCSubmittext"), QStringLiteral("spam")}});
    EXPECT_TRUE(r.body.contains(kForm));
    ASSERT_TRUE(cf.open(QIODevice::ReadOnly));
    EXPECT_FALSE(cf.readAll().contains("spam"));
    cf.close();

    // A page whose comments file is missing (it is never uploaded) works, and
    // the first comment makes the file.
    const QString plainCf = root + QStringLiteral("/a/comments/plainjpg.php.cf");
    // The comments file is deleted to stand for a server where it was never uploaded.
    ASSERT_TRUE(QFile::remove(plainCf));
    const QString plainUrl = pageUrl(server, QStringLiteral("a"), QStringLiteral("plainjpg.php"));
    r = visitor.get(plainUrl);
    expectClean(r);
    EXPECT_TRUE(r.body.contains("name=\"UCSubmittext\""));
    // With an empty name the entry starts "<BR> -- ", and nothing stands between the tag and the
    // dashes.
    r = visitor.post(plainUrl, {{QStringLiteral("UCName"), QString()}, {QStringLiteral("UCSubmittext"), QStringLiteral("first")}});
    expectClean(r);
    EXPECT_TRUE(r.body.contains("<BR> -- first"));
    QFile made(plainCf);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    // A file the first comment creates has no leading " \r", unlike the file the build wrote.
    EXPECT_EQ(made.readAll(), QByteArray("<BR> -- first"));
}

// The gate's form and an image page with comments as a browser shows them.
TEST_F(PhpServerTest, ScreenshotsOfTheGateAndOfAPageWithComments)
{
    if (webpeers::chromiumProgram().isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    const QString root = tempPath(QStringLiteral("www"));
    buildAlbum(root + QStringLiteral("/gated"), {QStringLiteral("one.jpg")}, [] {
        vars.PHPLogin = true;
        vars.PHPLoginPass = kPasswordB;
    });
    buildAlbum(root + QStringLiteral("/open"), {QStringLiteral("one.jpg"), QStringLiteral("two.jpg")}, [] {
        vars.UserComments = true;
    });
    // Append creates the file if it is missing; the two entries are written already in the stored
    // form, the second with its markup escaped.
    QFile cf(root + QStringLiteral("/open/comments/onejpg.php.cf"));
    ASSERT_TRUE(cf.open(QIODevice::Append));
    cf.write("<BR>Ann -- What a view!<BR>Bob -- &lt;b&gt;not bold&lt;/b&gt;");
    cf.close();
    const QString sessions = tempPath(QStringLiteral("sessions"));
    QDir().mkpath(sessions);
    webpeers::PhpServer server(root, sessions);
    ASSERT_TRUE(server.running()) << server.log().toStdString();
    const QString gatePng = screenshotPath(QStringLiteral("gate form.png"));
    const QString commentsPng = screenshotPath(QStringLiteral("image page with comments.png"));
    // The two viewport sizes fit the small gate form and the larger image page.
    EXPECT_TRUE(webpeers::chromiumScreenshot(server.url(QStringLiteral("gated/index.php")), gatePng, 600, 300));
    EXPECT_TRUE(webpeers::chromiumScreenshot(server.url(QStringLiteral("open/onejpg.php")), commentsPng, 900, 700));
    // A null QImage means the file was not written or is no readable image.
    EXPECT_FALSE(QImage(gatePng).isNull());
    EXPECT_FALSE(QImage(commentsPng).isNull());
}
