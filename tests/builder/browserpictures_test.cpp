// What a browser meets in a built album: every picture a page names is a file
// of a kind browsers show (a TIFF is published as JPEG under a name saying
// so), no page links a file the build did not write, a slide show with no
// picture is neither written nor linked, and the comments folder carries the
// rule that keeps a stock web server from serving the visitors' words.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include "builder/driver.h"
#include "builder/slideshow.h"
#include "builder/sourcecheck.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "pages/entities.h"
#include "pages/navbar.h"
#include "platform/picture.h"
#include "platform/picturedata.h"
#include "settings/loginpassword.h"
#include "settings/vars.h"
#include "webpeers.h"

namespace {

using BrowserPicturesTest = BuildTest;

QImage browserPattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter(&img).fillRect(0, 0, w / 2, h / 2, Qt::darkRed);
    return img;
}

// Adds one entry under output name `name` whose source is `file`.
void addBrowserEntry(const QString& name, const QString& file)
{
    albumModel.contents << name;
    albumModel.desc << QString();
    albumModel.sdesc << QString();
    albumModel.paths << Vars::GetFullPath(FolderItem(file));
    albumModel.options << QString();
    vars.rotation << QStringLiteral("0");
}

bool makeBrowserMovie(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                            "testsrc=size=320x240:rate=25:duration=1", "-pix_fmt", "yuv420p", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

QByteArray fileHead(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
}

// Every address the album's pages name that is a file of the album (a src or
// href, the pop-up's and the slide show's picture lists), as "page: target",
// for those that do not exist in the output folder.
QStringList deadLinks(const QString& out)
{
    static const QRegularExpression address(
        QStringLiteral(R"re((?:src|href|SRC|HREF)\s*=\s*"([^"]*)"|PicList\[\d+\] = '((?:[^'\\]|\\.)*)'|OpenFloater\('([^']*)')re"));
    QStringList dead;
    QDirIterator pages(out, {QStringLiteral("*.html"), QStringLiteral("*.php")}, QDir::Files);
    while (pages.hasNext()) {
        const QString page = pages.next();
        QFile f(page);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = address.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QString target = m.captured(1);
            if (!m.captured(2).isEmpty())
                target = QStringLiteral("images/") + m.captured(2);
            if (!m.captured(3).isEmpty())
                target = m.captured(3);
            if (target.isEmpty() || target.contains(QLatin1Char(':')) || target.startsWith(QLatin1Char('#')))
                continue;
            // A script's string: its escapes; an attribute: its references.
            QString decoded;
            for (qsizetype k = 0; k < target.size(); ++k) {
                if (target[k] != QLatin1Char('\\') || k + 1 >= target.size()) {
                    decoded += target[k];
                } else if (target[k + 1] == QLatin1Char('u') && k + 5 < target.size()) {
                    decoded += QChar(target.mid(k + 2, 4).toUShort(nullptr, 16));
                    k += 5;
                } else {
                    decoded += target[++k];
                }
            }
            target = decoded;
            for (const auto& [reference, ch] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
                target.replace(QLatin1String(reference), QLatin1String(ch));
            const QString file = QUrl::fromPercentEncoding(target.section(QLatin1Char('?'), 0, 0).toUtf8());
            if (!QFileInfo::exists(QDir(out).filePath(file)))
                dead << QFileInfo(page).fileName() + QStringLiteral(": ") + target;
        }
    }
    return dead;
}

} // namespace

// A TIFF photo (a scanner's) beside a JPEG: its thumbnail and page image are
// JPEG under its name with ".jpg" added, copied or not, scaled or not, and
// the pages link them; a JPEG-named entry whose source is a TIFF is written as
// JPEG, never copied.
TEST_F(BrowserPicturesTest, TiffIsPublishedAsJpegThatThePagesLink)
{
    const struct {
        const char* title;
        const char* name;
        bool copy, scaled;
        const char* published;
    } cases[] = {
        {"Copy Image on, full size", "scan.tif", true, false, "scan.tif.jpg"},
        {"Copy Image off, full size", "scan.tif", false, false, "scan.tif.jpg"},
        {"Copy Image on, scaled", "scan.tif", true, true, "scan.tif.jpg"},
        {"a JPEG name on a TIFF, copied", "scan.jpg", true, false, "scan.jpg"},
        {"an odd name", "Scan #1 <b>\"x\"'%.tif", true, false, "Scan #1 <b>\"x\"'%.tif.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        resetPellivoState();
        SetUp();
        const QString tiff = sources + QStringLiteral("/scan.tif");
        ASSERT_TRUE(browserPattern(800, 600).save(tiff, "TIFF"));
        ASSERT_TRUE(fileHead(tiff).startsWith("II*") || fileHead(tiff).startsWith("MM"));
        ASSERT_TRUE(picture::writeJpeg(browserPattern(800, 600), sources + QStringLiteral("/photo.jpg"), 90));
        addBrowserEntry(QLatin1String(c.name), tiff);
        addBrowserEntry(QStringLiteral("photo.jpg"), sources + QStringLiteral("/photo.jpg"));
        Main::instance().ReBuildOrderBox();
        vars.FileCopy = c.copy;
        vars.ImgHeightBox = c.scaled;
        createAndWait();

        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
        const QString published = QLatin1String(c.published);
        EXPECT_EQ(QDir(out + "/images").entryList(QDir::Files), (QStringList{"photo.jpg", published}));
        EXPECT_EQ(QDir(out + "/thumbnails").entryList(QDir::Files), (QStringList{"photo.jpg", published}));
        for (const QString& folder : {QStringLiteral("/images/"), QStringLiteral("/thumbnails/")}) {
            EXPECT_TRUE(picture::looksLikeJpeg(fileHead(out + folder + published))) << folder.toStdString();
            EXPECT_EQ(picture::read(out + folder + published).isNull(), false) << folder.toStdString();
        }
        // The copy of the JPEG is the JPEG itself.
        EXPECT_EQ(readFile(out + "/images/photo.jpg") == readFile(sources + "/photo.jpg"), c.copy && !c.scaled);
        const QString pageName = ImagePageName(QLatin1String(c.name));
        EXPECT_TRUE(page(QStringLiteral("index.html")).contains("src=\"thumbnails/" + htmlEscape(UrlEncode(published)) + "\""));
        EXPECT_TRUE(page(pageName).contains("<img src=\"images/" + linkAttribute(published) + "\""));
        EXPECT_TRUE(page(QStringLiteral("slideshow.html")).contains("'" + builder::slideShowListName(published) + "'"));
        EXPECT_EQ(deadLinks(out), QStringList());
    }
}

// The pop-up layout links the pictures themselves: the TIFF's JPEG.
TEST_F(BrowserPicturesTest, PopUpShowsThePublishedPicture)
{
    const QString tiff = sources + QStringLiteral("/scan.tif");
    ASSERT_TRUE(browserPattern(400, 300).save(tiff, "TIFF"));
    addBrowserEntry(QStringLiteral("scan.tif"), tiff);
    Main::instance().ReBuildOrderBox();
    vars.JSPop = 1;
    createAndWait();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
    EXPECT_TRUE(page(QStringLiteral("index.html")).contains("OpenFloater('images/scan.tif.jpg'"));
    EXPECT_EQ(deadLinks(out), QStringList());
}

// The duplicate test and the check that no source is overwritten compare the
// names the pictures are written under.
TEST_F(BrowserPicturesTest, NameChecksSeeThePublishedNames)
{
    const QString tiff = sources + QStringLiteral("/scan.tif");
    ASSERT_TRUE(browserPattern(40, 30).save(tiff, "TIFF"));
    // "scan.tif" and "scan.tif.jpg" would both be written as scan.tif.jpg.
    addBrowserEntry(QStringLiteral("scan.tif"), tiff);
    addBrowserEntry(QStringLiteral("scan.tif.jpg"), tiff);
    Main::instance().ReBuildOrderBox();
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Stopped);
    ASSERT_EQ(fw::Dialogs::get().messages().size(), 1);
    EXPECT_TRUE(fw::Dialogs::get().messages().first().startsWith("You have duplicate file names with the scan.tif name"));
    EXPECT_TRUE(QDir(out).isEmpty());

    // A TIFF and a JPEG of one stem are two files, as ever.
    albumModel.contents[1] = QStringLiteral("scan.jpg");
    Main::instance().ReBuildOrderBox();
    fw::Dialogs::get().reset();
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed) << fw::Dialogs::get().messages().join(" | ").toStdString();
    EXPECT_TRUE(QFile::exists(out + "/images/scan.tif.jpg"));
    EXPECT_TRUE(QFile::exists(out + "/images/scan.jpg"));

    // A source where the TIFF's JPEG is written would be replaced by it.
    const QString images = out + QStringLiteral("/images");
    writeFile(sources + "/x.jpg", readFile(tiff));
    EXPECT_EQ(builder::sourceOverwrittenByOutput(out, {"a.jpg", "scan.tif"}, {sources + "/x.jpg", images + "/scan.tif.jpg"},
                                                 QStringLiteral("index"), QStringLiteral(".html")),
              1);
}

// An album of movies only with the slide show on: no slide-show page, no
// button, no link to one, and nothing said; a picture among them brings the
// show back.
TEST_F(BrowserPicturesTest, MoviesOnlyAlbumHasNoSlideShow)
{
    for (const char* name : {"one.mp4", "two.mp4"})
        ASSERT_TRUE(makeBrowserMovie(sources + QLatin1Char('/') + QLatin1String(name)));
    addBrowserEntry(QStringLiteral("one.mp4"), sources + QStringLiteral("/one.mp4"));
    addBrowserEntry(QStringLiteral("two.mp4"), sources + QStringLiteral("/two.mp4"));
    Main::instance().ReBuildOrderBox();
    ASSERT_TRUE(vars.SSShow);
    createAndWait();

    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/slideshow.html")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/ss.jpg")));
    for (const QString& p : {QStringLiteral("onemp4.html"), QStringLiteral("twomp4.html")}) {
        ASSERT_FALSE(page(p).isEmpty()) << p.toStdString();
        EXPECT_FALSE(page(p).contains(QStringLiteral("slideshow"))) << p.toStdString();
    }
    EXPECT_EQ(deadLinks(out), QStringList());

    // A photo added: the show and its links are back.
    const QString tiff = sources + QStringLiteral("/scan.tif");
    ASSERT_TRUE(browserPattern(40, 30).save(tiff, "TIFF"));
    addBrowserEntry(QStringLiteral("scan.tif"), tiff);
    Main::instance().ReBuildOrderBox();
    createAndWait();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
    EXPECT_TRUE(page(QStringLiteral("onemp4.html")).contains(QStringLiteral("<a href=\"slideshow.html\">")));
    EXPECT_TRUE(page(QStringLiteral("slideshow.html")).contains(QStringLiteral("PicList[0] = 'scan.tif.jpg';")));
    EXPECT_EQ(deadLinks(out), QStringList());
}

// With comments on (here behind the password gate) the comments folder holds
// a rule a stock Apache honours, written with the build's files and uploaded
// with them; a rule of the site's own stays as it is, and so do the comments.
TEST_F(BrowserPicturesTest, CommentsFolderCarriesTheServersRule)
{
    addImages(2);
    vars.UserComments = true;
    vars.PHPLogin = true;
    vars.PHPLoginPass = loginpassword::hash(QStringLiteral("harbour-light"));
    const QString rule = out + QStringLiteral("/comments/.htaccess");
    createAndWait();

    const QByteArray text = readFile(rule);
    EXPECT_EQ(text, QByteArray("# The visitors' comments: read by the album's pages on the server, never served.\n"
                               "<IfModule mod_authz_core.c>\n"
                               "    Require all denied\n"
                               "</IfModule>\n"
                               "<IfModule !mod_authz_core.c>\n"
                               "    Order deny,allow\n"
                               "    Deny from all\n"
                               "</IfModule>\n"));
    EXPECT_TRUE(uploadList().contains(QStringLiteral("comments/.htaccess")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/comments/img0jpg.php.cf")));

    // The site's own rule and a visitor's words stay through a rebuild.
    writeFile(rule, "Require ip 10.0.0.0/8\n");
    writeFile(out + QStringLiteral("/comments/img0jpg.php.cf"), "<BR>Ann -- lovely");
    fw::Dialogs::get().reset();
    createAndWait();
    EXPECT_EQ(readFile(rule), QByteArray("Require ip 10.0.0.0/8\n"));
    EXPECT_EQ(readFile(out + QStringLiteral("/comments/img0jpg.php.cf")), QByteArray("<BR>Ann -- lovely"));
    EXPECT_FALSE(uploadList().contains(QStringLiteral("comments/.htaccess")));
    EXPECT_FALSE(uploadList().contains(QStringLiteral("comments/img0jpg.php.cf")));
}

// The album as a visitor meets it: a TIFF and a movie built, and their pages
// shown in headless Chromium; the TIFF's colour is on the index page and on
// its own page (a picture Chromium cannot show leaves a broken-image box).
TEST_F(BrowserPicturesTest, ChromiumShowsEveryPictureOfATiffAndMovieAlbum)
{
    if (webpeers::chromiumProgram().isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    const QColor teal(0, 128, 128);
    QImage scan(800, 600, QImage::Format_RGB32);
    scan.fill(teal);
    ASSERT_TRUE(scan.save(sources + QStringLiteral("/scan.tif"), "TIFF"));
    ASSERT_TRUE(makeBrowserMovie(sources + QStringLiteral("/clip.mp4")));
    addBrowserEntry(QStringLiteral("scan.tif"), sources + QStringLiteral("/scan.tif"));
    addBrowserEntry(QStringLiteral("clip.mp4"), sources + QStringLiteral("/clip.mp4"));
    Main::instance().ReBuildOrderBox();
    createAndWait();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
    EXPECT_EQ(deadLinks(out), QStringList());

    const auto tealPixels = [&](const QString& pageName) {
        const QString png = tempPath(pageName + QStringLiteral(".png"));
        if (!webpeers::chromiumScreenshot(QUrl::fromLocalFile(out + QLatin1Char('/') + pageName).toString(), png))
            return -1;
        const QImage shot(png);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                count += std::abs(c.red() - teal.red()) < 24 && std::abs(c.green() - teal.green()) < 24
                    && std::abs(c.blue() - teal.blue()) < 24;
            }
        return count;
    };
    // The thumbnail is 200 pixels high, the page's picture larger.
    EXPECT_GT(tealPixels(QStringLiteral("index.html")), 100 * 100);
    EXPECT_GT(tealPixels(QStringLiteral("scantif.html")), 300 * 300);
}
