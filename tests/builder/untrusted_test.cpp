// What a received album, a file name or a file dressed up as something else
// can do to a build: the files copied into the album, the links and
// attributes of the pages as a browser reads them, the bytes of a page
// declared ISO-8859-1, and the movies as a browser plays them.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <functional>

#include "../support/imagealbum.h"
#include "../support/privatepictures.h"
#include "builder/driver.h"
#include "builder/slideshow.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "pages/custompicture.h"
#include "pages/headbody.h"
#include "settings/albumdocument.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "webpeers.h"

using UntrustedTest = BuildTest;

namespace {

const QByteArray kPrivateKey = "-----BEGIN OPENSSH PRIVATE KEY-----\nsecret\n";

// True when some file under `folder` holds exactly `bytes`.
bool anyFileHolds(const QString& folder, const QByteArray& bytes)
{
    for (const QString& f : filesUnder(folder))
        if (readFile(folder + QLatin1Char('/') + f) == bytes)
            return true;
    return false;
}

// Runs `script` in headless Chromium inside the page `page` of `folder` (a
// copy beside it, so every relative address resolves as in the page) and
// gives what the script put into `window.probe` (lines), or "" when Chromium
// is missing or failed. The script may finish later by calling done().
QString probe(const QString& folder, const QString& page, const QString& script, int virtualMs = 3000)
{
    if (webpeers::chromiumProgram().isEmpty())
        return {};
    const QString copy = folder + QStringLiteral("/probe-") + page;
    QByteArray bytes = readFile(folder + QLatin1Char('/') + page);
    bytes += "\n<script>var probe=[];function done(){var p=document.createElement('pre');p.id='probe';"
             "p.textContent='PRO'+'BE['+probe.join('\\n')+']PRO'+'BE';document.documentElement.appendChild(p);}\n";
    bytes += script.toLatin1();
    bytes += "\n</script>\n";
    writeFile(copy, bytes);
    const QString dom = webpeers::chromiumDom(copy, virtualMs);
    QFile::remove(copy);
    const int start = dom.indexOf(QStringLiteral("PROBE["));
    const int end = dom.indexOf(QStringLiteral("]PROBE"));
    if (start < 0 || end < start)
        return QStringLiteral("(no probe) ") + dom.left(400);
    QString text = dom.mid(start + 6, end - start - 6);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The protocol each link and picture of the page resolves to, as Chromium
// reads them: one "protocol address" line per element.
const QString kLinkProtocols = QStringLiteral(
    "window.addEventListener('load',function(){"
    "document.querySelectorAll('a[href]').forEach(function(a){probe.push(a.protocol+' '+a.getAttribute('href'));});"
    "document.querySelectorAll('img[src]').forEach(function(i){probe.push(new URL(i.getAttribute('src'),"
    "document.baseURI).protocol+' '+i.getAttribute('src'));});"
    "done();});");

} // namespace

// A background picture naming a private key is refused before the build and
// stays refused for the slide show written after it; no step copies it.
TEST_F(UntrustedTest, RefusedBackgroundIsNotCopiedByTheSlideShow)
{
    const QString home = tempPath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/.ssh"));
    const QString key = home + QStringLiteral("/.ssh/id_rsa");
    writeFile(key, kPrivateKey);
    addImages(2);
    vars.SSShow = true;
    vars.BGIMagePath = colon(key);
    createAndWait();
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/slideshow.html")));
    EXPECT_FALSE(anyFileHolds(out, kPrivateKey)) << filesUnder(out).join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/id_rsa")));
    // The refusal is said once, by the build.
    const QStringList messages = fw::Dialogs::get().messages();
    EXPECT_EQ(messages.filter(QStringLiteral("is not a JPEG, PNG or GIF picture")).size(), 1)
        << messages.join('|').toStdString();
    EXPECT_FALSE(page(QStringLiteral("slideshow.html")).contains(QStringLiteral("id_rsa")));
    // The album keeps what the user set.
    EXPECT_EQ(vars.BGIMagePath, colon(key));
}

// The steps that copy a custom picture check it themselves, whatever ran
// before them: called on their own, the body tags and the output folder's
// skeleton copy no file that is not a picture, copy a picture that holds
// nothing else byte for byte, and of a picture that carries private data
// (Exif with a GPS position, XMP, IPTC, comments, text, bytes behind its
// end) publish only the picture, showing as before.
TEST_F(UntrustedTest, EveryCustomPictureCopyChecksTheFile)
{
    const QString png = sources + QStringLiteral("/button.png");
    QImage button(16, 12, QImage::Format_RGB32);
    button.fill(Qt::red);
    ASSERT_TRUE(button.save(png, "PNG"));
    addImages(1);

    struct Step {
        const char* title;
        std::function<void(const QString&)> set;
        std::function<void()> run;
        QString copyName; // name the picture is copied under
    };
    const Step steps[] = {
        {"slide-show body tag", [](const QString& p) { vars.BGIMagePath = colon(p); }, [] { builder::CreateBodySS(); },
         "bg"},
        {"page body tag", [](const QString& p) { vars.BGIMagePath = colon(p); }, [] { CreateBody(); }, "bg"},
        {"frame body tag", [](const QString& p) { vars.BGIMagePath = colon(p); }, [] { CreateBody2(); }, "bg"},
        {"slide-show button",
         [](const QString& p) {
             vars.SSShow = true;
             vars.SSIcon = 1;
             vars.SSPath = colon(p);
         },
         [] { builder::folderCreate(); }, "ss"},
        {"home button",
         [](const QString& p) {
             vars.ShowHome = true;
             vars.ShowHomeIcon = 1;
             vars.ShowHomePath = colon(p);
         },
         [] { builder::folderCreate(); }, "home"},
        {"custom arrows",
         [](const QString& p) {
             vars.arrowPop = 11;
             vars.CustomUpArrow = albumModel.CustomLeftArrow = albumModel.CustomRightArrow = colon(p);
         },
         [] { builder::folderCreate(); }, "arrow"},
    };
    enum class Kind { Key, Clean, Private };
    const struct {
        const char* suffix;
        QByteArray bytes;
        Kind kind;
    } files[] = {
        {".key", kPrivateKey, Kind::Key},
        {".png", readFile(png), Kind::Clean},
        {".jpg", privatepictures::privateJpeg(quarters(24, 16)), Kind::Private},
        {"-private.png", privatepictures::privatePng(quarters(24, 16)), Kind::Private},
        {".gif", privatepictures::privateGif(), Kind::Private},
    };
    const QImage arrow = vars.upcanvas;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        for (const auto& file : files) {
            SCOPED_TRACE(file.suffix);
            QDir(out).removeRecursively();
            QDir().mkpath(out);
            vars = Vars{};
            vars.upcanvas = vars.rightcanvas = vars.leftcanvas = arrow;
            vars.TooManyErrors = 0;
            fw::Dialogs::get().reset();
            // Each picture under a name of its own, so the copy shows which step made it.
            const QString source = tempPath(step.copyName + QLatin1String(file.suffix));
            writeFile(source, file.bytes);
            step.set(source);
            step.run();
            const QString copy = out + QLatin1Char('/') + QFileInfo(source).fileName();
            if (file.kind == Kind::Key) {
                EXPECT_FALSE(QFile::exists(copy));
                EXPECT_FALSE(anyFileHolds(out, kPrivateKey));
                EXPECT_EQ(fw::Dialogs::get().messages().value(0),
                          QStringLiteral("The file \"") + source
                              + QStringLiteral("\" is not a JPEG, PNG or GIF picture and is not put into the album."));
                continue;
            }
            EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty())
                << fw::Dialogs::get().messages().join('|').toStdString();
            const QByteArray published = readFile(copy);
            if (file.kind == Kind::Clean) {
                EXPECT_EQ(published, file.bytes);
                continue;
            }
            EXPECT_TRUE(privatepictures::secretsIn(published).isEmpty())
                << QByteArrayList(privatepictures::secretsIn(published)).join(' ').toStdString();
            QImage before, after;
            ASSERT_TRUE(before.loadFromData(file.bytes));
            ASSERT_TRUE(after.loadFromData(published));
            EXPECT_EQ(after, before);
            // The check before the build takes what the copy takes.
            EXPECT_TRUE(custompicture::isWebPictureFile(source));
        }
    }
}

// An entry named like a movie is copied only once the movie library opened it
// as one: a link named clip.mp4 to a key file (as an unpacked archive can
// hold) is named and left out; a real movie beside it is copied.
TEST_F(UntrustedTest, FileNamedLikeAMovieIsCopiedOnlyWhenItIsOne)
{
    const QString key = tempPath(QStringLiteral("id_rsa"));
    writeFile(key, kPrivateKey);
    addImages(1);
    const QString link = sources + QStringLiteral("/clip.mp4");
    ASSERT_TRUE(QFile::link(key, link));
    const QString text = sources + QStringLiteral("/notes.avi");
    writeFile(text, "my notes\n");
    const QString movie = sources + QStringLiteral("/real.mp4");
    ASSERT_TRUE(makeTestMovie(movie));
    Main& m = Main::instance();
    for (const QString& path : {link, text, movie}) {
        albumModel.contents << QFileInfo(path).fileName();
        albumModel.desc << QString();
        albumModel.sdesc << QString();
        albumModel.paths << colon(path);
        albumModel.options << QStringLiteral("N");
        vars.rotation << QStringLiteral("0");
    }
    m.ReBuildOrderBox();
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/images/clip.mp4")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/images/notes.avi")));
    EXPECT_FALSE(anyFileHolds(out, kPrivateKey));
    EXPECT_EQ(readFile(out + QStringLiteral("/images/real.mp4")), readFile(movie));
    const QStringList messages = fw::Dialogs::get().messages();
    ASSERT_GE(messages.size(), 2) << messages.join('|').toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("The file clip.mp4 could not be opened as a movie; it is not put into the album."));
    EXPECT_EQ(messages[1], QStringLiteral("The file notes.avi could not be opened as a movie; it is not put into the album."));
    EXPECT_EQ(messages.last(), QStringLiteral("2 of 4 images could not be made completely. The album is not finished."));
}

// A file name that starts like a URL scheme stays a file name: every link and
// picture address of the index and image pages resolves, in Chromium, to a
// file beside the page.
TEST_F(UntrustedTest, NamesNeverReadAsAUrlScheme)
{
    addImages({QStringLiteral("a.jpg"), QStringLiteral("javascript:alert(1);x.jpg"), QStringLiteral("mailto:b.jpg"),
               QStringLiteral("c.jpg")});
    vars.SSShow = true;
    for (const int popup : {0, 2}) {
        SCOPED_TRACE(popup);
        vars.JSPop = popup;
        ASSERT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join('|').toStdString();
        // As written: no address of a link or picture begins with a scheme.
        static const QRegularExpression address(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
        static const QRegularExpression opener(QStringLiteral("Pellivo_OpenFloater\\('([^']*)'"));
        for (const QString& p : QStringList{"index.html", "ajpg.html", "javascript:alert(1);xjpg.html", "cjpg.html"}) {
            if (popup != 0 && p != QLatin1String("index.html"))
                continue;
            const QString text = page(p);
            ASSERT_FALSE(text.isEmpty()) << p.toStdString();
            for (auto it = address.globalMatch(text); it.hasNext();) {
                const QString a = it.next().captured(1);
                if (a != QLatin1String("javascript:void(0)"))
                    EXPECT_FALSE(scheme.match(a).hasMatch()) << p.toStdString() << ": " << a.toStdString();
            }
            for (auto it = opener.globalMatch(text); it.hasNext();) {
                const QString a = it.next().captured(1);
                EXPECT_FALSE(scheme.match(a).hasMatch()) << p.toStdString() << ": " << a.toStdString();
            }
        }
    }
    // As Chromium reads them, on the index page and the neighbours' pages.
    vars.JSPop = 0;
    ASSERT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
    for (const QString& p :
         QStringList{"index.html", "ajpg.html", "javascript:alert(1);xjpg.html", "mailto:bjpg.html", "cjpg.html"}) {
        const QString seen = probe(out, p, kLinkProtocols);
        if (seen.isEmpty())
            GTEST_SKIP() << "Chromium is not installed";
        const QStringList lines = seen.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_FALSE(lines.isEmpty()) << p.toStdString();
        for (const QString& line : lines)
            EXPECT_TRUE(line.startsWith(QLatin1String("file: "))) << p.toStdString() << ": " << line.toStdString();
        if (p == QLatin1String("index.html"))
            EXPECT_TRUE(seen.contains(QStringLiteral("alert(1)"))) << seen.toStdString();
    }
}

// Whatever a file's name holds, every picture of the index and image pages
// loads in Chromium and every link leads to a file of the album: a backslash,
// which a browser reads as "/", quotes, angle brackets, "%", "#" and "?".
TEST_F(UntrustedTest, EveryPictureAndLinkOfAStrangelyNamedFileReachesItsFile)
{
    addImages({QStringLiteral("a.jpg"), QStringLiteral("back\\slash.jpg"),
               QStringLiteral("O'Neil \"<script>alert(1)<\\script>\".jpg"), QStringLiteral("100% #1 ?.jpg")});
    ASSERT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
    builder::CreateSlideShow();
    const QStringList pages = QDir(out).entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_EQ(pages.size(), 6) << pages.join('|').toStdString(); // the index, four image pages, the slide show
    const QString script = QStringLiteral(
        "window.addEventListener('load',function(){"
        "function at(a){var u=new URL(a,document.baseURI);"
        "return u.protocol=='file:'?decodeURIComponent(u.pathname):'other '+a;}"
        "document.querySelectorAll('img[src]').forEach(function(i){"
        "probe.push('img '+i.naturalWidth+' '+at(i.getAttribute('src')));});"
        "document.querySelectorAll('a[href]').forEach(function(a){var h=a.getAttribute('href');"
        "if(h!='javascript:void(0)')probe.push('a 1 '+at(h));});"
        "done();});");
    int pictures = 0;
    for (const QString& p : pages) {
        SCOPED_TRACE(p.toStdString());
        const QString seen = probe(out, p, script);
        if (seen.isEmpty())
            GTEST_SKIP() << "Chromium is not installed";
        for (const QString& line : seen.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString kind = line.section(QLatin1Char(' '), 0, 0);
            const QString path = line.section(QLatin1Char(' '), 2);
            EXPECT_TRUE(QFileInfo(path).isFile()) << line.toStdString();
            EXPECT_GT(line.section(QLatin1Char(' '), 1, 1).toInt(), 0) << line.toStdString();
            if (kind == QLatin1String("img") && path.startsWith(out))
                ++pictures;
        }
    }
    EXPECT_GE(pictures, 8); // four thumbnails and four pictures at least
}

// Values put inside attributes are escaped for them: quotes in the META
// description and keywords, the style-sheet address and the cell settings
// stay inside their attribute, as Chromium reads the page.
TEST_F(UntrustedTest, AttributeValuesStayInsideTheirAttribute)
{
    addImages(2);
    vars.DescriptionField = QStringLiteral("A week \"with quotes\" & <b>more</b>");
    vars.KeywordsField = QStringLiteral("sea, \"sand\", x' onload='alert(1)");
    vars.CSSbox = true;
    vars.CSSURL = QStringLiteral("style.css\" onload=\"alert(2)");
    vars.CellPad = QStringLiteral("5\" onmouseover=\"alert(3)");
    vars.CellSpace = QStringLiteral("4\" id=\"x");
    vars.BGColor = QStringLiteral("FFFFFF\" onload=\"alert(4)");
    vars.ShowHome = true;
    vars.ShowHomeURL = QStringLiteral("https://example.org/?a=1&b=\"2\"");
    ASSERT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
    const QString index = page(QStringLiteral("index.html"));
    EXPECT_TRUE(index.contains(QStringLiteral(
        "<meta name=\"description\" content=\"A week &quot;with quotes&quot; &amp; &lt;b&gt;more&lt;/b&gt;\">")))
        << index.toStdString();
    for (const QString& p : {QStringLiteral("index.html"), QStringLiteral("img0jpg.html")}) {
        const QString seen = probe(
            out, p,
            QStringLiteral("window.addEventListener('load',function(){"
                           "probe.push('description='+document.querySelector('meta[name=description]').content);"
                           "probe.push('keywords='+document.querySelector('meta[name=keywords]').content);"
                           "probe.push('css='+document.querySelector('link[rel=stylesheet]').getAttribute('href'));"
                           "var n=0;document.querySelectorAll('*').forEach(function(e){for(var a of e.attributes)"
                           "if(/^on/i.test(a.name))n++;});probe.push('handlers='+n);"
                           "probe.push('pad='+(document.querySelector('table[cellpadding]')||{getAttribute:function(){return ''}})"
                           ".getAttribute('cellpadding'));"
                           "done();});"));
        if (seen.isEmpty())
            GTEST_SKIP() << "Chromium is not installed";
        SCOPED_TRACE(p.toStdString());
        EXPECT_TRUE(seen.contains(QStringLiteral("description=A week \"with quotes\" & <b>more</b>"))) << seen.toStdString();
        EXPECT_TRUE(seen.contains(QStringLiteral("keywords=sea, \"sand\", x' onload='alert(1)"))) << seen.toStdString();
        EXPECT_TRUE(seen.contains(QStringLiteral("css=style.css\" onload=\"alert(2)"))) << seen.toStdString();
        EXPECT_TRUE(seen.contains(QStringLiteral("pad=5\" onmouseover=\"alert(3)"))) << seen.toStdString();
        // Only the page's own handler (the probe adds none as an attribute).
        EXPECT_TRUE(seen.contains(QStringLiteral("handlers=0"))) << seen.toStdString();
    }
}

// With the ISO-8859-1 declaration on, the pages are written in ISO-8859-1:
// read back with the declared charset, and by Chromium, every character is
// the one typed.
TEST_F(UntrustedTest, PagesDeclaredIsoAreWrittenInIso)
{
    const QString typed = QStringLiteral("5\u20AC, \u00FD, \u201Ccurly\u201D \U0001F30A caf\u00E9");
    addImages(QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}, QStringList{typed, typed},
              QStringList{typed, typed});
    vars.metaISO = true;
    vars.HeaderField = typed;
    vars.titleField = typed;
    vars.SSShow = true;
    ASSERT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
    builder::CreateSlideShow();
    for (const QString& p : {QStringLiteral("index.html"), QStringLiteral("ajpg.html"), QStringLiteral("slideshow.html")}) {
        SCOPED_TRACE(p.toStdString());
        const QByteArray bytes = readFile(out + QLatin1Char('/') + p);
        ASSERT_FALSE(bytes.isEmpty());
        // Read back as declared: every character stands for itself or as a reference to itself.
        QStringDecoder latin1(QStringDecoder::Latin1);
        QString text = latin1(bytes);
        static const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
        QString resolved;
        qsizetype at = 0;
        for (auto it = reference.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            resolved += text.mid(at, m.capturedStart() - at);
            const char32_t c = m.captured(1).toUInt();
            resolved += QString::fromUcs4(&c, 1);
            at = m.capturedEnd();
        }
        resolved += text.mid(at);
        resolved.replace(QStringLiteral("&eacute;"), QStringLiteral("\u00E9"));
        EXPECT_TRUE(resolved.contains(typed)) << text.toStdString();
        if (p == QLatin1String("slideshow.html"))
            continue;
        EXPECT_TRUE(text.contains(QStringLiteral("charset=iso-8859-1")));
        const QString seen = probe(out, p,
                                   QStringLiteral("window.addEventListener('load',function(){"
                                                  "probe.push(document.characterSet);probe.push(document.body.innerText);done();});"));
        if (seen.isEmpty())
            GTEST_SKIP() << "Chromium is not installed";
        EXPECT_TRUE(seen.startsWith(QStringLiteral("windows-1252\n"))) << seen.toStdString();
        EXPECT_TRUE(seen.contains(typed)) << seen.toStdString();
    }
}

// Movies play in a current browser: each movie page holds a <video> that
// Chromium loads, in the default and the basic form, and the slide show shows
// only pictures that load.
TEST_F(UntrustedTest, MoviesPlayAndTheSlideShowShowsOnlyPictures)
{
    addImages({QStringLiteral("photo.jpg")});
    Main& m = Main::instance();
    for (const char* name : {"clip.mp4", "clip.mov"}) {
        const QString movie = sources + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(makeTestMovie(movie));
        albumModel.contents << QLatin1String(name);
        albumModel.desc << QString();
        albumModel.sdesc << QString();
        albumModel.paths << colon(movie);
        albumModel.options << QStringLiteral("N");
        vars.rotation << QStringLiteral("0");
    }
    m.ReBuildOrderBox();
    vars.SSShow = true;
    for (const int form : {0, 2}) {
        SCOPED_TRACE(form);
        vars.QTMovieType = form;
        ASSERT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
        builder::CreateSlideShow();
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join('|').toStdString();
        for (const char* p : {"clipmp4.html", "clipmov.html"}) {
            SCOPED_TRACE(p);
            const QString text = page(QLatin1String(p));
            const qsizetype video = text.indexOf(QStringLiteral("<video controls width=\"320\" height=\"240\" src=\"images/clip."));
            ASSERT_GE(video, 0) << text.toStdString();
            // The form stays inside the video element, for a browser without one.
            const QString fallback = form == 0 ? QStringLiteral("<OBJECT CLASSID") : QStringLiteral("<EMBED SRC");
            EXPECT_GT(text.indexOf(fallback), video);
            EXPECT_GT(text.indexOf(QStringLiteral("</video>")), text.indexOf(fallback));
            const QString seen = probe(
                out, QLatin1String(p),
                QStringLiteral("window.addEventListener('load',function(){var v=document.querySelector('video');"
                               "if(!v){probe.push('no video');done();return;}"
                               "function report(){probe.push('ready='+(v.readyState>=1)+' duration='+Math.round(v.duration)"
                               "+' size='+v.videoWidth+'x'+v.videoHeight+' error='+(v.error?v.error.code:0));done();}"
                               "if(v.readyState>=1)report();else{v.addEventListener('loadedmetadata',report);"
                               "v.addEventListener('error',report);setTimeout(report,2500);}});"),
                5000);
            if (seen.isEmpty())
                GTEST_SKIP() << "Chromium is not installed";
            EXPECT_EQ(seen, QStringLiteral("ready=true duration=1 size=320x240 error=0"));
        }
        // The slide show lists the photo only, and what it lists loads.
        const QString show = page(QStringLiteral("slideshow.html"));
        EXPECT_TRUE(show.contains(QStringLiteral("PicList[0] = 'photo.jpg'; var PicLoad"))) << show.toStdString();
        const QString seen = probe(
            out, QStringLiteral("slideshow.html"),
            QStringLiteral("window.addEventListener('load',function(){var left=PicList.length;probe.push('count '+left);"
                           "var first=document.images.SlideShow;probe.push('first '+(first.complete&&first.naturalWidth>0));"
                           "PicList.forEach(function(p){var i=new Image();"
                           "i.onload=function(){probe.push('ok '+p);if(--left==0)done();};"
                           "i.onerror=function(){probe.push('broken '+p);if(--left==0)done();};i.src='images/'+p;});});"));
        if (seen.isEmpty())
            GTEST_SKIP() << "Chromium is not installed";
        EXPECT_EQ(seen, QStringLiteral("count 1\nfirst true\nok photo.jpg"));
    }
}
