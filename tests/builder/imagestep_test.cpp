// The per-image step that writes the image, thumbnail and page of one album
// entry.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>

#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "builder/imagestep.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "support/imagealbum.h"
#include "support/recordingview.h"

namespace {

// Expected pages and dialog messages end their lines with a carriage return, so expected strings
// are joined with this constant.
const QString CR = QStringLiteral("\r");

// Returns the whole file as UTF-8 text. An unreadable or missing file gives an empty string, so a
// later contains() or startsWith() check fails instead of the test stopping.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Size in pixels of the picture stored at path, compared against the scaled, turned and thumbnail
// sizes the step writes.
QSize imageSize(const QString& path)
{
    return picture::read(path).size();
}

using ImageStepTest = ImageAlbumTest;

} // namespace

TEST_F(ImageStepTest, StepWritesImageThumbnailAndPageInOrder)
{
    // The first entry's output names keep both dots, while its page name drops them: a.b.jpg
    // becomes abjpg.html. The fourth argument is the long text that the step hands back through
    // desc.
    add("a.b.jpg", jpeg("one.jpg", 800, 600), "0", "Long text");
    add("b.jpg", jpeg("two.jpg", 800, 600), "1");
    // The third entry points at a source file that is never created, for the missing-file case at
    // the end of this test.
    add("c.jpg", src + "/gone.jpg");
    QString desc = "cell";
    // desc starts as a placeholder. After the call it holds the entry's long text, so the check
    // below shows that the step replaces it.
    imgCreate(0, desc, "a.b.jpg", 0);
    // The uploads come in a fixed order: the full image first, then the thumbnail, then the page.
    EXPECT_EQ(uploads(), (QStringList{"images/a.b.jpg", "thumbnails/a.b.jpg", "abjpg.html"}));
    // The expected sizes fit a long side of 600 with the aspect ratio kept. 800x600 times 0.75 is
    // 600x450. The thumbnail is 200 high, and 800*200/600 = 266.67, truncated to 266.
    EXPECT_EQ(imageSize(out + "/images/a.b.jpg"), QSize(600, 450));
    EXPECT_EQ(imageSize(out + "/thumbnails/a.b.jpg"), QSize(266, 200));
    EXPECT_EQ(desc, QStringLiteral("Long text"));
    // The page states the size of the written image, not the size of the source.
    EXPECT_TRUE(readText(out + "/abjpg.html").contains("height=\"450\" width=\"600\""));

    // The full-size image copied as it is, turned a quarter: the page gives the turned size.
    vars.ImgHeightBox = false;
    // The upload queue is cleared before each call, so uploads() shows only what that call queued.
    WizSocketUtils.FTPmyList.clear();
    desc = "cell";
    // With ImgHeightBox off, the entry's 800x600 source comes out as 600x800, its sides swapped.
    // The thumbnail is 200 high, and 600*200/800 = 150 wide.
    imgCreate(1, desc, "b.jpg", 0);
    EXPECT_EQ(uploads(), (QStringList{"images/b.jpg", "thumbnails/b.jpg", "bjpg.html"}));
    EXPECT_EQ(imageSize(out + "/images/b.jpg"), QSize(600, 800));
    EXPECT_EQ(imageSize(out + "/thumbnails/b.jpg"), QSize(150, 200));
    EXPECT_TRUE(readText(out + "/bjpg.html").contains("height=\"800\" width=\"600\""));

    // Pop-up windows show the image alone: no page.
    vars.JSPop = 1;
    // With JSPop set to 1, the step still writes the image and the thumbnail, but it queues no
    // page and leaves desc untouched.
    WizSocketUtils.FTPmyList.clear();
    desc = "cell";
    imgCreate(1, desc, "b.jpg", 0);
    EXPECT_EQ(uploads(), (QStringList{"images/b.jpg", "thumbnails/b.jpg"}));
    EXPECT_EQ(desc, QStringLiteral("cell"));

    // A source that is gone (and not found again): nothing made, and said.
    WizSocketUtils.FTPmyList.clear();
    // For a missing source, the step queues nothing, writes no image file, keeps desc, and reports
    // one message that names the entry.
    imgCreate(2, desc, "c.jpg", 0);
    EXPECT_TRUE(uploads().isEmpty());
    EXPECT_EQ(desc, QStringLiteral("cell"));
    EXPECT_FALSE(QFile::exists(out + "/images/c.jpg"));
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"The image c.jpg was not found; nothing was made for it."});
}

TEST_F(ImageStepTest, StepReplacesStaleFilesAndRefusesNamesLeavingTheFolder)
{
    // Output files from an earlier build are planted under the same names, with content that is
    // not a picture.
    add("a.jpg", jpeg("a.jpg", 400, 300));
    for (const char* stale : {"/images/a.jpg", "/thumbnails/a.jpg", "/ajpg.html"}) {
        QFile f(out + QLatin1String(stale));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stale");
    }
    QString desc;
    imgCreate(0, desc, "a.jpg", 0);
    // After the step, each planted file holds real output: a readable picture of the expected
    // size, and a page starting with "[1]" instead of the stale bytes.
    EXPECT_EQ(imageSize(out + "/images/a.jpg"), QSize(400, 300));
    EXPECT_EQ(imageSize(out + "/thumbnails/a.jpg"), QSize(266, 200));
    EXPECT_TRUE(readText(out + "/ajpg.html").startsWith("[1]"));

    // The entry name climbs out of the output folder. The checks show that no file lands outside
    // the folder or directly in it. The step reports a two-line problem message instead.
    albumModel.contents[0] = "../../escape.jpg";
    imgCreate(0, desc, "../../escape.jpg", 0);
    EXPECT_FALSE(QFile::exists(tempPath("escape.jpg")));
    EXPECT_FALSE(QFile::exists(out + "/escape.jpg"));
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{"Problems making image ../../escape.jpg" + CR
                          + "Some or All of thumbnails were not made due to object not found."});
}

TEST_F(ImageStepTest, FiveEntryAlbumInAlbumOrder)
{
    // A photo, a photo turned a quarter, a PNG, a movie and a file that is gone.
    add("photo.jpg", jpeg("photo.jpg", 1600, 1200));
    // The third argument matches the turning used in the size check below. The 1600x1200 source
    // comes out as 450x600: the long side is 600 and the sides are swapped.
    add("turned.jpg", jpeg("turned.jpg", 1600, 1200), "3");
    const QString png = src + "/drawing.png";
    ASSERT_TRUE(testPattern(300, 500).save(png));
    add("drawing.png", png);
    const QString movie = src + "/clip.mp4";
    ASSERT_TRUE(makeTestMovie(movie));
    add("clip.mp4", movie);
    add("gone.jpg", src + "/gone.jpg");
    // Without the copy option the output image names of non-JPEG entries
    // would change their extension; the pages keep the output names.
    vars.FileCopy = false;

    // The step lines of the progress window, each change once.
    RecordingBuildView progress;
    // Each entry goes through the step in album order, each with a fresh desc, just as a build
    // calls it once per entry.
    const AlbumModel& m = albumModel;
    for (int i = 0; i < m.contents.size(); ++i) {
        QString desc;
        imgCreate(i, desc, m.contents[i], 0);
    }

    // The missing fifth entry queues nothing. The movie is copied under its own name, and its
    // thumbnail takes an added .jpg. The PNG keeps its .png name because FileCopy is off.
    EXPECT_EQ(uploads(), (QStringList{"images/photo.jpg", "thumbnails/photo.jpg", "photojpg.html",
                                      "images/turned.jpg", "thumbnails/turned.jpg", "turnedjpg.html",
                                      "images/drawing.png", "thumbnails/drawing.png", "drawingpng.html",
                                      "images/clip.mp4", "thumbnails/clip.mp4.jpg", "clipmp4.html"}));
    // QDir's default sort is by name, so each folder lists its files in name order: first the
    // pages in the output root, then images, then thumbnails.
    QStringList written = QDir(out).entryList(QDir::Files) + QDir(out + "/images").entryList(QDir::Files)
        + QDir(out + "/thumbnails").entryList(QDir::Files);
    EXPECT_EQ(written, (QStringList{"clipmp4.html", "drawingpng.html", "photojpg.html", "turnedjpg.html",
                                    "clip.mp4", "drawing.png", "photo.jpg", "turned.jpg", "clip.mp4.jpg",
                                    "drawing.png", "photo.jpg", "turned.jpg"}));
    EXPECT_EQ(imageSize(out + "/images/turned.jpg"), QSize(450, 600));
    // The output under the .png name is read back both as a 300x500 picture and by its first four
    // bytes, which must be the PNG signature.
    EXPECT_EQ(imageSize(out + "/images/drawing.png"), QSize(300, 500)); // PNG data, as its name says
    QFile drawing(out + "/images/drawing.png");
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    EXPECT_TRUE(drawing.read(4) == "\x89PNG");
    QFile movieCopy(out + "/images/clip.mp4");
    // The movie is copied byte for byte. Equal file sizes stand for that here.
    EXPECT_EQ(movieCopy.size(), QFileInfo(movie).size());
    EXPECT_EQ(imageSize(out + "/thumbnails/clip.mp4.jpg"), QSize(266, 200));
    const QString moviePage = readText(out + "/clipmp4.html");
    // The movie page embeds a 320x240 video element followed by an OBJECT fallback. The fallback's
    // size is 350x270, 30 larger each way, as the next check expects. The page has no img tag for
    // the movie.
    EXPECT_TRUE(moviePage.contains("<div align=\"Center\"> <video controls width=\"320\" height=\"240\" src=\"images/clip.mp4\">"
                                   + CR + " <OBJECT CLASSID="))
        << moviePage.toStdString();
    EXPECT_TRUE(moviePage.contains("WIDTH=\"350\" HEIGHT=\"270\""));
    EXPECT_FALSE(moviePage.contains("<img src=\"images/"));

    // Every neighbour link of every image page reaches a page that was written
    // (the entry whose file is gone has none, and the album still lists it).
    for (const QString& page : QDir(out).entryList({"*.html"})) {
        // Each href in every written page is followed, except links to index pages, addresses with
        // a colon, the slideshow and the missing entry's page. Every other target must exist as a
        // file in the output folder.
        const QString text = readText(out + "/" + page);
        static const QRegularExpression href("href=\"([^\"]+)\"");
        for (auto it = href.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (target.startsWith("index") || target.contains(':') || target.startsWith("slideshow")
                || target == "gonejpg.html")
                continue;
            EXPECT_TRUE(QFile::exists(out + "/" + target)) << page.toStdString() << " -> " << target.toStdString();
        }
    }
    // The movie's page links to the PNG's page, the entry just before it in the album.
    EXPECT_TRUE(readText(out + "/clipmp4.html").contains("href=\"drawingpng.html\""));

    // The three picture entries each report these four steps and then a numbered page step. The
    // movie reports only the copy, the thumbnail and its page. The missing entry adds no step
    // line.
    const QStringList perImage{"Scaling and creating image", "Creating Image file in image Folder",
                               "Copying Image to Image Folder", "Creating Thumbnail file in Thumbnail Folder"};
    QStringList expected;
    for (int i = 1; i <= 3; ++i)
        expected << perImage << QStringLiteral("Creating html file for Image %1").arg(i);
    expected << "Copying Image to Image Folder" << "Creating Thumbnail file in Thumbnail Folder"
             << "Creating html file for Image 4";
    EXPECT_EQ(progress.details.join(" | ").toStdString(), expected.join(" | ").toStdString());
    // The progress text and value are those of the fourth entry. The missing fifth entry updates
    // neither.
    EXPECT_EQ(progress.text, QStringLiteral("File #4 of 5"));
    EXPECT_EQ(progress.value, 75);
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"The image gone.jpg was not found; nothing was made for it."});
}

TEST_F(ImageStepTest, JpegOnlyModeReadsEverythingWithTheJpegReader)
{
    // quick set to 0 makes the step read every source with the JPEG reader, as the test name says.
    appState.quick = 0;
    const QString png = src + "/drawing.png";
    ASSERT_TRUE(testPattern(300, 200).save(png));
    add("drawing.png", png);
    add("photo.jpg", jpeg("photo.jpg", 300, 200));
    const QString movie = src + "/clip.mp4";
    ASSERT_TRUE(makeTestMovie(movie));
    add("clip.mp4", movie);
    QString desc;
    // The PNG cannot be read as a picture in this mode, so nothing is made for it and one message
    // names it. The JPEG after it still gives all three files.
    imgCreate(0, desc, "drawing.png", 0); // no picture from the JPEG reader: nothing made, and said
    imgCreate(1, desc, "photo.jpg", 0);
    EXPECT_EQ(uploads(), (QStringList{"images/photo.jpg", "thumbnails/photo.jpg", "photojpg.html"}));
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{"The image drawing.png could not be read as a picture; nothing was made for it."});
    // Messages are cleared, so the next check sees only the movie's message.
    fw::Dialogs::get().reset();
    // Without the movie library a movie cannot be opened, so it is not copied.
    imgCreate(2, desc, "clip.mp4", 0);
    EXPECT_FALSE(QFile::exists(out + "/images/clip.mp4"));
    EXPECT_FALSE(QFile::exists(out + "/thumbnails/clip.mp4.jpg"));
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{"The movie clip.mp4 needs the movie library; it is not put into the album."});
}
