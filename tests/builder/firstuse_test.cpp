// A fresh album as a new user makes it: photos dropped on the window, the
// start-up settings untouched, built and opened in a real browser.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "app/app.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "platform/picture.h"
#include "settings/albumdocument.h"
#include "settings/makeraddress.h"
#include "settings/vars.h"
#include "support/groupedprocess.h"

namespace {

using FirstUseTest = BuildTest;

// Looks the tool up on the PATH; an empty result means it is not installed, which the tests check
// before they rely on it.
QString program(const char* name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

// A 400 x 300 photo as a phone writes it: landscape pixels, with the turn
// that stands it upright in its Exif orientation (0 writes none).
bool writePhoto(const QString& path, int orientation)
{
    // The pixels are always stored landscape, 400 wide and 300 high, and only the Exif tag written
    // afterwards says how to turn them, so a portrait result later shows the build applied that
    // tag.
    QImage pic(400, 300, QImage::Format_RGB32);
    pic.fill(Qt::darkCyan);
    if (!picture::writeJpeg(pic, path, 80))
        return false;
    // Orientation 0 never calls exiftool, so plain photos need no outside tool; otherwise -n makes
    // exiftool take the number as the raw tag value, and success is its exit code 0.
    return orientation == 0
        || QProcess::execute(program("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                   QStringLiteral("-Orientation=%1").arg(orientation),
                                                   QStringLiteral("-n"), path}) == 0;
}

// The album as the program starts it, with `names` dropped on the window.
void freshAlbumWithDrop(const QString& sources, const QString& out, const QStringList& names)
{
    // The start-up settings are created first, as at launch, so every setting the test leaves
    // alone keeps its start-up value.
    albumdoc::CreateLoadSettingXMLonOpen();
    Main& m = Main::instance();
    // The output folder is set before the drop.
    albumModel.OutField = (Vars::GetFullPath(FolderItem(out)));
    QList<FolderItem> dropped;
    for (const QString& n : names)
        dropped << FolderItem(sources + QLatin1Char('/') + n);
    // All files go in one drop, each as a full path under `sources`.
    m.Event_DropObject(dropped);
}

// Only standard output comes back. A process that overruns the timeout yields whatever it wrote by
// then, and the exit status is not looked at, so callers judge by the text alone.
QString run(const QString& exe, const QStringList& args, int timeoutMs = 60000)
{
    GroupedProcess p; // Chromium's helpers end with it
    p.start(exe, args);
    p.waitForFinished(timeoutMs);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Headless Chromium as the tests run it: no sandbox (root), no GPU, no
// traffic of its own, a throw-away profile.
QStringList chromiumArgs(const QString& profile)
{
    // --allow-file-access-from-files lets a page opened from the disk reach into a frameset that
    // is also on the disk. --virtual-time-budget gives loads and scripts up to 5000 ms of virtual
    // time before Chromium dumps or shoots the page.
    return {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
            QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
            QStringLiteral("--no-first-run"), QStringLiteral("--user-data-dir=") + profile,
            QStringLiteral("--allow-file-access-from-files"), QStringLiteral("--virtual-time-budget=5000")};
}

// The sizes Chromium lays the frames of `frameset` out at in an 800 x 600
// view, as "name=WxH" in document order.
QStringList frameSizes(const QString& frameset, const QString& work)
{
    // The frameset is loaded into an 800 x 600 iframe. Once it has loaded, the script writes each
    // frame's name and laid-out size into a data-frames attribute on the body, which --dump-dom
    // then prints, e.g. data-frames="a=800x480;b=800x120".
    const QString probe = work + QStringLiteral("/probe.html");
    QFile f(probe);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("<html><body style=\"margin:0\"><iframe id=\"f\" frameborder=\"0\" width=\"800\" height=\"600\" src=\""
            + QUrl::fromLocalFile(frameset).toEncoded()
            + "\"></iframe><script>\n"
              "document.getElementById('f').onload = function () {\n"
              "  var frames = this.contentDocument.getElementsByTagName('frame'), r = [];\n"
              "  for (var i = 0; i < frames.length; i++)\n"
              "    r.push(frames[i].name + '=' + frames[i].offsetWidth + 'x' + frames[i].offsetHeight);\n"
              "  document.body.setAttribute('data-frames', r.join(';'));\n"
              "};\n</script></body></html>");
    // The probe is closed, so its bytes are on disk before Chromium reads it.
    f.close();
    const QString dom = run(program("chromium"), chromiumArgs(work + QStringLiteral("/profile"))
                                                     << QStringLiteral("--dump-dom")
                                                     << QUrl::fromLocalFile(probe).toString());
    // Without the attribute an empty list comes back, for example when Chromium timed out or the
    // script never ran. The caller's check for two sizes then reports it.
    const auto match = QRegularExpression(QStringLiteral("data-frames=\"([^\"]*)\"")).match(dom);
    return match.hasMatch() ? match.captured(1).split(QLatin1Char(';')) : QStringList();
}

// The size is looked up by the frame's name before "="; the part after "x" is the height and the
// part before it the width. For example, "Bottom Frame=800x120" gives 120 for the height. A name
// that is not there gives -1.
int frameExtent(const QStringList& sizes, const QString& name, bool height)
{
    for (const QString& s : sizes)
        if (s.section(QLatin1Char('='), 0, 0) == name) {
            const QString wh = s.section(QLatin1Char('='), 1);
            return wh.section(QLatin1Char('x'), height ? 1 : 0, height ? 1 : 0).toInt();
        }
    return -1;
}

// Every file under `root` is read whole and searched for the bytes, whatever its type. Hits come
// back relative to `root`.
QStringList filesHolding(const QString& root, const QByteArray& text)
{
    QStringList found;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
            found << QDir(root).relativeFilePath(f.fileName());
    }
    return found;
}

} // namespace

// A phone photo dropped as a file is published upright, as it is when its
// folder is loaded.
TEST_F(FirstUseTest, DroppedPhonePhotoIsPublishedUpright)
{
    if (program("exiftool").isEmpty() || program("identify").isEmpty())
        GTEST_SKIP() << "exiftool or ImageMagick's identify is not installed";
    // Exif orientation 6 calls for a quarter turn, so the published picture must be taller than
    // wide. plain.jpg carries no tag and must stay wider than tall.
    ASSERT_TRUE(writePhoto(sources + QStringLiteral("/phone.jpg"), 6));
    ASSERT_TRUE(writePhoto(sources + QStringLiteral("/plain.jpg"), 0));
    freshAlbumWithDrop(sources, out, {QStringLiteral("phone.jpg"), QStringLiteral("plain.jpg")});
    createAndWait();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
    // identify prints the published file's size as "WxH". trimmed drops any trailing newline, and
    // the size check of 2 below catches empty output.
    const auto size = [&](const QString& name) {
        return run(program("identify"), {QStringLiteral("-format"), QStringLiteral("%wx%h"),
                                         out + QStringLiteral("/images/") + name}).trimmed();
    };
    const QStringList phone = size(QStringLiteral("phone.jpg")).split(QLatin1Char('x'));
    ASSERT_EQ(phone.size(), 2);
    EXPECT_LT(phone[0].toInt(), phone[1].toInt()) << "phone.jpg is not portrait";
    const QStringList plain = size(QStringLiteral("plain.jpg")).split(QLatin1Char('x'));
    ASSERT_EQ(plain.size(), 2);
    EXPECT_GT(plain[0].toInt(), plain[1].toInt());
}

// Fresh albums in either frame layout show their thumbnail frame in a real
// browser; the frame sizes nobody typed in are Restore Defaults' "20%".
TEST_F(FirstUseTest, FreshFrameLayoutsShowTheirThumbnailFrame)
{
    if (program("chromium").isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    // Each pass resets the program's state and runs SetUp again, so the two layouts share nothing.
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        resetPellivoState();
        SetUp();
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(writePhoto(sources + QStringLiteral("/p%1.jpg").arg(i), 0));
        freshAlbumWithDrop(sources, out, {QStringLiteral("p0.jpg"), QStringLiteral("p1.jpg"), QStringLiteral("p2.jpg")});
        // Both frame size fields are empty, so the 20% checked below can only come from the
        // build's own default.
        ASSERT_TRUE(vars.FBottomField.isEmpty() && vars.FLeftField.isEmpty());
        vars.RadioBasic = false;
        vars.RadioHorz = horizontal;
        vars.RadioVert = !horizontal;
        createAndWait();
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());

        QFile frameset(out + QStringLiteral("/index.html"));
        ASSERT_TRUE(frameset.open(QIODevice::ReadOnly));
        const QByteArray text = frameset.readAll();
        // Horizontal frames put the thumbnails in a bottom row and vertical frames in a left
        // column, each sized at 20%.
        EXPECT_TRUE(text.contains(horizontal ? "rows=\"*,20%\"" : "cols=\"20%,*\"")) << text.constData();

        QTemporaryDir work;
        // In the 800 x 600 view, 20% means about 120 pixels of height or 160 of width. At least
        // 100 is asked, which leaves room for borders.
        const QStringList sizes = frameSizes(out + QStringLiteral("/index.html"), work.path());
        ASSERT_EQ(sizes.size(), 2) << sizes.join(QLatin1Char(';')).toStdString();
        if (horizontal)
            EXPECT_GE(frameExtent(sizes, QStringLiteral("Bottom Frame"), true), 100) << sizes.join(';').toStdString();
        else
            EXPECT_GE(frameExtent(sizes, QStringLiteral("Left Frame"), false), 100) << sizes.join(';').toStdString();
        // The screenshot is only for looking at; nothing checks it.
        run(program("chromium"), chromiumArgs(work.filePath(QStringLiteral("profile")))
                                     << QStringLiteral("--window-size=800,600")
                                     << QStringLiteral("--screenshot=") + screenshotPath(
                                            horizontal ? QStringLiteral("frames_horizontal.png") : QStringLiteral("frames_vertical.png"))
                                     << QUrl::fromLocalFile(out + QStringLiteral("/index.html")).toString());
    }
}

// No placeholder host anywhere in a built album; with the maker's address
// configured, the created-with bar links it.
TEST_F(FirstUseTest, BuiltAlbumLinksOnlyTheConfiguredMakerAddress)
{
    // Each pass builds once with no maker address and once with a local one.
    for (const QString& address : {QString(), QStringLiteral("http://127.0.0.1:8765")}) {
        SCOPED_TRACE(address.toStdString());
        resetPellivoState();
        SetUp();
        maker::setWebAddress(address);
        ASSERT_TRUE(writePhoto(sources + QStringLiteral("/p.jpg"), 0));
        freshAlbumWithDrop(sources, out, {QStringLiteral("p.jpg")});
        vars.ShowHome = true;
        createAndWait();
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
        // In neither pass may a page hold a placeholder host or an empty link.
        EXPECT_EQ(filesHolding(out, "example.com"), QStringList());
        EXPECT_EQ(filesHolding(out, "href=\"\""), QStringList());
        // With the address set, both pages of the one-photo album must carry the created-with
        // link: the index and pjpg.html, the page of p.jpg.
        const QStringList linking = filesHolding(out, "<a href=\"http://127.0.0.1:8765/\"><img src=\"pcreated.jpg\"");
        if (address.isEmpty())
            EXPECT_EQ(linking, QStringList());
        else
            EXPECT_EQ(linking, (QStringList{QStringLiteral("index.html"), QStringLiteral("pjpg.html")}));
    }
}
