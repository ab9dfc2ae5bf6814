// The import windows' previews of pictures of a few hundred bytes that declare
// about 7000 x 7000 pixels (within the bound of pictures decoded whole): the
// window answers at once with a white stand-in, the picture is decoded on the
// preview workers at the size shown, also while Qt's own pool is busy, and a
// file left before its decode began is not decoded.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <optional>

#include "../platform/bombs.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "imagelist/previewaside.h"
#include "import/addimages.h"
#include "import/importform.h"
#include "import/iphotowin.h"
#include "importtools.h"
#include "platform/picture.h"
#include "settings/appstate.h"
#include "support/fixture.h"
#include "support/poolheld.h"

using ImportPreviewBombs = PellivoTest;

namespace {

QString writeBomb(const QString& path, bombs::JpegKind kind)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bombs::jpegBomb(7000, 7000, kind));
    return path;
}

void pick(AddImages& w, const QString& path)
{
    fw::Dialogs::get().queue(path);
    w.ImageButton_Action();
}

bool allWhite(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (argb.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// The memory a decode at an eighth of 7000 x 7000 may hold: 875 x 875 blocks
// of 128 bytes for each of three components of a progressive file, whose
// coefficients the decoder holds whole, and the eighth's pixels.
constexpr qint64 kEighthDecodeBytes = qint64(3) * 875 * 875 * 128 + (qint64(8) << 20);

} // namespace

TEST_F(ImportPreviewBombs, AddImagesShowsAStandInAndTheDecodeArrivesFromTheWorkers)
{
    appState.quick = 1;
    const QString bomb = writeBomb(tempPath("progressive.jpg"), bombs::JpegKind::Progressive);
    AddImages& w = AddImages::instance();
    const QSize shown = importform::addImagesPreviewSize(7000, 7000);
    picture::budget::resetCounts();
    {
        PoolHeld qtPool;
        std::optional<PoolHeld> workers(std::in_place, previewaside::workers());
        pick(w, bomb);
        // Nothing decoded on the interface thread: a white stand-in of the size shown.
        EXPECT_EQ(w.Namefield->text(), "progressive.jpg");
        EXPECT_EQ(picture::budget::counts().claims, 0);
        EXPECT_EQ(w.PCanvas->backdrop().size(), shown);
        EXPECT_TRUE(allWhite(w.PCanvas->backdrop()));
        // Once the workers are free the decode runs with Qt's pool still
        // held and no turn of the event loop.
        workers.reset();
        EXPECT_TRUE(waitFor(
            [] { return picture::budget::counts().claims >= 1 && picture::budget::held() == 0; }, false));
    }
    // The preview arrives as events are served.
    EXPECT_TRUE(waitFor([&w] { return !allWhite(w.PCanvas->backdrop()); }, true));
    EXPECT_EQ(w.PCanvas->backdrop().size(), shown);
    EXPECT_EQ(w.PCanvas->size(), shown);
    EXPECT_TRUE(fw::saveScreenshot(&w, screenshotPath("addimages_bomb.png")));
    EXPECT_EQ(picture::budget::counts().claims, 1);
    EXPECT_LE(picture::budget::counts().mostHeld, kEighthDecodeBytes);
    EXPECT_TRUE(importtools::messages().isEmpty());
}

// Files chosen one after another faster than their previews decode: a decode
// not yet begun when another file is chosen is dropped, and no preview of an
// earlier file replaces the one of the file shown.
TEST_F(ImportPreviewBombs, AFileReplacedBeforeItsDecodeBeganIsNotDecoded)
{
    appState.quick = 1;
    const QString one = writeBomb(tempPath("one.jpg"), bombs::JpegKind::ProgressiveGrey);
    const QString two = writeBomb(tempPath("two.jpg"), bombs::JpegKind::ProgressiveGrey);
    const QString photo = tempPath("photo.jpg");
    ASSERT_TRUE(importtools::writePicture(photo, 800, 600));
    AddImages& w = AddImages::instance();

    picture::budget::resetCounts();
    {
        PoolHeld workers(previewaside::workers());
        pick(w, one);
        pick(w, two);
        EXPECT_EQ(picture::budget::counts().claims, 0);
    }
    EXPECT_TRUE(waitFor([&w] { return !allWhite(w.PCanvas->backdrop()); }, true));
    EXPECT_EQ(w.Namefield->text(), "two.jpg");
    EXPECT_EQ(picture::budget::counts().claims, 1);

    // A bomb, then a photo shown at once: the bomb's preview never comes.
    picture::budget::resetCounts();
    {
        PoolHeld workers(previewaside::workers());
        pick(w, one);
        pick(w, photo);
    }
    const QImage photoPreview = w.PCanvas->backdrop();
    EXPECT_EQ(photoPreview.size(), QSize(173, 130));
    previewaside::workers().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(picture::budget::counts().claims, 1);
    EXPECT_EQ(w.PCanvas->backdrop(), photoPreview);

    // Insert - Next clears the window: a decode on its way shows nothing there.
    {
        PoolHeld workers(previewaside::workers());
        pick(w, two);
        w.INButton_Action();
    }
    previewaside::workers().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.PCanvas->backdrop().isNull());
    EXPECT_TRUE(importtools::messages().isEmpty());
}

TEST_F(ImportPreviewBombs, TheBatchWindowShowsItsLabelsAtOnceAndThePreviewWhenDecoded)
{
    appState.quick = 1;
    const QString dir = tempPath("bombs");
    QDir().mkpath(dir);
    writeBomb(dir + "/progressive.jpg", bombs::JpegKind::Progressive);
    iphotowin& w = iphotowin::instance();
    const QSize shown = importform::batchPreviewSize(7000, 7000);
    picture::budget::resetCounts();
    {
        PoolHeld workers(previewaside::workers());
        fw::Dialogs::get().queue(dir);
        w.browsebutton_Action();
        ASSERT_EQ(w.FileList->ListCount(), 1);
        EXPECT_EQ(picture::budget::counts().claims, 0);
        EXPECT_EQ(w.widthText->text(), "7000 pixels");
        EXPECT_EQ(w.Pcanvas->backdrop().size(), shown);
        EXPECT_TRUE(allWhite(w.Pcanvas->backdrop()));
    }
    EXPECT_TRUE(waitFor([&w] { return !allWhite(w.Pcanvas->backdrop()); }, true));
    EXPECT_EQ(w.Pcanvas->backdrop().size(), shown);
    EXPECT_EQ(picture::budget::counts().claims, 1);
    EXPECT_TRUE(importtools::messages().isEmpty());
}
