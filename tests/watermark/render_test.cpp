// Pixel probes of whole renders through WaterVars.WaterMarkImg: edge borders
// in both modes, image tiles, a PNG mark's white, frames, text with markers.
#include <QPainter>

#include "framework/dialogs.h"
#include "platform/picture.h"
#include "platform/picturememory.h"
#include "settings/watervars.h"
#include "support/fixture.h"
#include "watermark/markrender.h"

namespace {

const QRgb kGreen = qRgb(0, 100, 0);

QImage plain(int w, int h, QRgb colour = kGreen)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

class WatermarkRender : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        fw::Dialogs::get().setScripted(true);
    }
};

} // namespace

TEST_F(WatermarkRender, EdgeBordersInBothModes)
{
    WaterVars.BorderTop = WaterVars.BorderRight = WaterVars.BorderLeft = WaterVars.BorderBottom = true;
    WaterVars.BorderTopHeight = WaterVars.BorderBottomHeight = 10;
    WaterVars.BorderRightHeight = WaterVars.BorderLeftHeight = 5;
    WaterVars.BorderTopColor = 0xFF0000;
    WaterVars.BorderRightColor = 0x00FF00;
    WaterVars.BorderLeftColor = 0x0000FF;
    WaterVars.BorderBottomColor = 0xFFFF00;
    const QImage source = plain(200, 100);
    const QImage out = WaterVarsModule::WaterMarkImg(source);
    ASSERT_EQ(out.size(), QSize(200, 100));
    const struct {
        int x, y;
        QRgb want;
    } probes[] = {{0, 0, 0xFF0000FF}, {199, 0, 0xFF00FF00}, {0, 99, 0xFFFFFF00}, {199, 99, 0xFFFFFF00},
                  {100, 9, 0xFFFF0000}, {100, 10, kGreen | 0xFF000000u}, {195, 50, 0xFF00FF00},
                  {194, 50, kGreen | 0xFF000000u}, {4, 50, 0xFF0000FF}, {5, 50, kGreen | 0xFF000000u},
                  {100, 90, 0xFFFFFF00}, {100, 89, kGreen | 0xFF000000u}};
    for (const auto& p : probes)
        EXPECT_EQ(at(out, p.x, p.y), p.want) << p.x << "," << p.y;

    // Transparency mode: black keeps the picture, white clears the strip to
    // the flattened picture's white.
    WaterVars.W1Type = true;
    WaterVars.BorderTopColor = 0xFFFFFF;
    WaterVars.BorderBottomColor = WaterVars.BorderLeftColor = WaterVars.BorderRightColor = 0x000000;
    const QImage clear = WaterVarsModule::WaterMarkImg(source);
    EXPECT_EQ(at(clear, 100, 9), 0xFFFFFFFFu);
    EXPECT_EQ(at(clear, 100, 10), kGreen | 0xFF000000u);
    EXPECT_EQ(at(clear, 100, 95), kGreen | 0xFF000000u);
    EXPECT_EQ(at(clear, 199, 0), kGreen | 0xFF000000u); // the right border wins the corner
    EXPECT_EQ(source, plain(200, 100));                 // the source is never drawn into
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(WatermarkRender, NothingToDrawGivesACopyInBothModes)
{
    const QImage source = plain(30, 20);
    for (bool mode : {false, true}) {
        WaterVars.W1Type = mode;
        EXPECT_EQ(WaterVarsModule::WaterMarkImg(source).convertToFormat(QImage::Format_RGB32), source);
    }
    EXPECT_TRUE(WaterVarsModule::WaterMarkImg(QImage()).isNull());
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"Error in watermarkImg"});
}

TEST_F(WatermarkRender, ImageTilesWithFivePixelGaps)
{
    WaterVars.WIpicture = plain(100, 50, qRgb(255, 0, 0));
    WaterVars.witile = true;
    WaterVars.WIposition = 4; // plays no part when tiled
    const QImage out = WaterVarsModule::WaterMarkImg(plain(310, 120));
    const QRgb red = 0xFFFF0000, green = kGreen | 0xFF000000u;
    const struct {
        int x, y;
        QRgb want;
    } probes[] = {{0, 0, red},      {99, 49, red},    {100, 0, green}, {104, 0, green}, {105, 0, red},
                  {105, 55, red},   {210, 110, red},  {309, 119, red}, {50, 52, green}};
    for (const auto& p : probes)
        EXPECT_EQ(at(out, p.x, p.y), p.want) << p.x << "," << p.y;
    const QImage wider = WaterVarsModule::WaterMarkImg(plain(315, 120));
    EXPECT_EQ(at(wider, 312, 0), green); // the gap before a fourth column that shows nothing
    EXPECT_EQ(at(wider, 309, 0), red);
    EXPECT_EQ(WaterVars.WIpicture, plain(100, 50, qRgb(255, 0, 0))); // the chosen image is put back
}

TEST_F(WatermarkRender, PngMarkWhiteIsLeftOutOnlyInTransparencyMode)
{
    QImage mark = plain(40, 20, qRgb(255, 255, 255));
    QPainter(&mark).fillRect(20, 0, 20, 20, QColor(200, 200, 200));
    const QString file = tempPath("mark.png");
    ASSERT_TRUE(mark.save(file));
    WaterVars.WIpicture = picture::read(file);
    WaterVars.WICustom = true; // at (0, 0)
    const QImage bright = WaterVarsModule::WaterMarkImg(plain(60, 30));
    EXPECT_EQ(at(bright, 5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(at(bright, 25, 5), 0xFFC8C8C8u);
    WaterVars.W1Type = true;
    const QImage clear = WaterVarsModule::WaterMarkImg(plain(60, 30));
    EXPECT_EQ(at(clear, 5, 5), kGreen | 0xFF000000u); // pure white leaves the mask black
    const QRgb mixed = at(clear, 25, 5);              // light grey makes it mostly see-through
    EXPECT_GT(qRed(mixed), 150);
    EXPECT_GT(qGreen(mixed), qRed(mixed));
    EXPECT_EQ(at(clear, 45, 5), kGreen | 0xFF000000u);
}

TEST_F(WatermarkRender, FramesColourAndTiledImage)
{
    WaterVars.ShowFrame = true;
    FrameVars.Frame_transparency = 100;
    FrameVars.Frame_border_color = 0x0000FF;
    FrameVars.Matte_color = 0xFF0000;
    const QImage out = WaterVarsModule::WaterMarkImg(plain(200, 100));
    ASSERT_EQ(out.size(), QSize(214, 114));
    EXPECT_EQ(at(out, 0, 50), 0xFF0000FFu);  // the border band
    EXPECT_EQ(at(out, 1, 50), 0xFF0000FFu);
    EXPECT_EQ(at(out, 2, 50), 0xFFFF0000u);  // the matte
    EXPECT_EQ(at(out, 6, 50), 0xFFFF0000u);
    EXPECT_EQ(at(out, 7, 50), kGreen | 0xFF000000u);

    // Image frame, tiled: 640 x 480 from a 300 x 200 image with 20-pixel corners.
    QImage frame = plain(300, 200, qRgb(0, 255, 255));
    QPainter p(&frame);
    p.fillRect(0, 0, 20, 20, Qt::red);
    p.fillRect(280, 0, 20, 20, Qt::green);
    p.fillRect(0, 180, 20, 20, Qt::blue);
    p.fillRect(280, 180, 20, 20, Qt::yellow);
    p.end();
    FrameVars.Frame_Type = 1;
    FrameVars.Single_image_frame = frame;
    FrameVars.Frame_border_width = 20;
    FrameVars.Matte_width = 0;
    const QImage tiled = WaterVarsModule::WaterMarkImg(plain(600, 440));
    ASSERT_EQ(tiled.size(), QSize(640, 480));
    const struct {
        int x, y;
        QRgb want;
    } probes[] = {{5, 5, 0xFFFF0000},     {635, 5, 0xFF00FF00},   {5, 475, 0xFF0000FF}, {635, 475, 0xFFFFFF00},
                  {320, 5, 0xFF00FFFF},   {5, 240, 0xFF00FFFF},   {619, 10, 0xFF00FFFF}, {630, 455, 0xFF00FFFF},
                  {320, 240, kGreen | 0xFF000000u}};
    for (const auto& pr : probes)
        EXPECT_EQ(at(tiled, pr.x, pr.y), pr.want) << pr.x << "," << pr.y;
}

TEST_F(WatermarkRender, MarkersFilledPerFileAndSettingsKept)
{
    const QImage pic = plain(300, 60);
    QStringList files;
    for (const char* name : {"first.jpg", "second-one.jpg"}) {
        files << tempPath(name);
        ASSERT_TRUE(picture::writeJpeg(pic, files.last(), 90));
    }
    WaterVars.W1Size = 20;
    WaterVars.W1Transparency = 0; // white text, or a clear one
    WaterVars.W1Position = 4;
    for (bool mode : {false, true}) {
        WaterVars.W1Type = mode;
        for (const QString& file : files) {
            WaterVars.W1Text = "<!--PellivoFileName-->";
            const QImage marked = WaterVarsModule::WaterMarkImg(pic, FolderItem(file));
            EXPECT_EQ(WaterVars.W1Text, "<!--PellivoFileName-->");
            WaterVars.W1Text = FolderItem(file).Name();
            const QImage literal = WaterVarsModule::WaterMarkImg(pic);
            EXPECT_EQ(marked, literal) << file.toStdString();
            EXPECT_NE(marked.convertToFormat(QImage::Format_RGB32), pic); // the name was drawn
        }
    }
    // A failed render leaves the settings as it found them.
    WaterVars.W1Text = "<!--PellivoFileName-->";
    WaterVars.ShowFrame = true;
    FrameVars.Frame_border_width = -1000;
    const QImage before = WaterVars.WIpicture = plain(4, 4);
    EXPECT_TRUE(WaterVarsModule::WaterMarkImg(pic, FolderItem(files[0])).isNull());
    EXPECT_EQ(WaterVars.W1Text, "<!--PellivoFileName-->");
    EXPECT_EQ(WaterVars.WIpicture, before);
    EXPECT_EQ(fw::Dialogs::get().messages(), (QStringList{"error in drawframe", "Error in watermarkImg"}));
}

TEST_F(WatermarkRender, EmbossMaskAndEmptyTiledLines)
{
    WaterVars.W1Text = "Emboss";
    WaterVars.W1Size = 30;
    WaterVars.W1Emboss = true;
    WaterVars.W1Position = 4;
    EXPECT_TRUE(WaterVarsModule::WaterMarkImg(plain(200, 80)).hasAlphaChannel());
    WaterVars.W1Text.clear();
    WaterVars.W2Text = "Emboss";
    WaterVars.W2Size = 30;
    WaterVars.w2emboss = true;
    EXPECT_FALSE(WaterVarsModule::WaterMarkImg(plain(200, 80)).hasAlphaChannel());

    // Size 0 tiled: nothing drawn, the grid's end worked out, not walked.
    WaterVars = WaterVarsModule{};
    WaterVars.W1Text = "abc";
    WaterVars.w1tile = true;
    WaterVars.W1Bevel = true;
    const QImage source = plain(600, 400);
    EXPECT_EQ(WaterVarsModule::WaterMarkImg(source).convertToFormat(QImage::Format_RGB32), source);
    EXPECT_EQ(QPoint(WaterVars.PicX, WaterVars.PicY), QPoint(601, 401));

    // A drawable tiled line ends its anchors past the edges by whole steps.
    WaterVars.W1Size = 14;
    const QImage tiled = WaterVarsModule::WaterMarkImg(source);
    EXPECT_GT(WaterVars.PicX, 600);
    EXPECT_GT(WaterVars.PicY, 400);
    EXPECT_NE(tiled, source);
}

// A tiny tiled text over a large picture (3000 x 2000 here; 6000 x 4000 gave
// twelve million stamps): the grid holds millions of points,
// the layer stamps a bounded number of them, and the anchors still end past
// the edges where the whole grid ends.
TEST_F(WatermarkRender, TinyTiledTextStampsABoundedNumberOfTimes)
{
    WaterVars.W1Text = "abc";
    WaterVars.W1Size = 1;
    WaterVars.w1tile = true;
    const QImage source = plain(3000, 2000);
    const qint64 before = watermark::placementCount();
    const QImage marked = WaterVarsModule::WaterMarkImg(source);
    const qint64 placements = watermark::placementCount() - before;
    EXPECT_GT(placements, 1000);
    EXPECT_LE(placements, watermark::kMaxTilePlacements);
    EXPECT_NE(marked.convertToFormat(QImage::Format_RGB32), source);
    EXPECT_GT(WaterVars.PicX, 3000);
    EXPECT_GT(WaterVars.PicY, 2000);
}

namespace {

// A picture with detail everywhere, so a pixel out of place shows.
QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7) & 255, (y * 13) & 255, ((x + y) * 3) & 255));
    return img;
}

// `from` copied into a picture with `margin` of room round it.
QImage withRoom(const QImage& from, int margin)
{
    QImage room = picture::memory::blank(from.size(), QImage::Format_RGB32, margin);
    QPainter(&room).drawImage(0, 0, from);
    return room;
}

} // namespace

// A frame drawn into the room round a picture gives the very pixels of a
// frame drawn on a new picture, for colour frames of every border parity and
// opacity and for image frames, stretched and tiled.
TEST_F(WatermarkRender, FrameDrawnInPlaceMatchesANewPicture)
{
    QImage frameImage = pattern(120, 90);
    QPainter(&frameImage).fillRect(30, 30, 60, 30, Qt::yellow);
    struct Case {
        int type, border, matte, opacity;
        bool stretch;
    } cases[] = {{0, 1, 0, 100, false}, {0, 2, 5, 100, false}, {0, 3, 4, 40, false},  {0, 8, 0, 0, false},
                 {0, 0, 6, 100, false}, {0, 7, 9, 73, false},  {1, 10, 3, 100, true}, {1, 12, 0, 100, false}};
    const QImage source = pattern(211, 133);
    for (const Case& c : cases) {
        FrameVarsModule f;
        f.Frame_Type = c.type;
        f.Frame_border_width = c.border;
        f.Matte_width = c.matte;
        f.Frame_transparency = c.opacity;
        f.Frame_border_color = 0x3060C0;
        f.Matte_color = 0xC04020;
        f.Single_image_frame = frameImage;
        f.single_image_scaleup = c.stretch;
        const QImage fresh = watermark::drawFrame(f, source);
        QImage room = withRoom(source, watermark::frameMargin(f));
        const uchar* pixels = room.constBits();
        const QImage inPlace = watermark::drawFrame(f, std::exchange(room, QImage()));
        ASSERT_FALSE(fresh.isNull());
        EXPECT_EQ(inPlace, fresh) << c.type << " " << c.border << " " << c.matte << " " << c.opacity;
        // The framed picture is the block the picture lay in, but for a
        // stretched image frame.
        const int m = c.border + c.matte;
        EXPECT_EQ(inPlace.constScanLine(m) + m * 4 == pixels, !c.stretch);
    }
}

// A whole render on a picture handed over alone (drawn in place, framed in
// its room) gives what a render on a copy gives.
TEST_F(WatermarkRender, RenderInPlaceMatchesARenderOnACopy)
{
    WaterVars.W1Text = "Pellivo";
    WaterVars.W1Size = 24;
    WaterVars.W1Position = 8;
    WaterVars.W1Bevel = true;
    WaterVars.BorderTop = true;
    WaterVars.BorderTopHeight = 4;
    WaterVars.BorderTopColor = 0xFF0000;
    WaterVars.WIpicture = plain(20, 10, qRgb(0, 0, 255));
    WaterVars.WICustom = true;
    WaterVars.ShowFrame = true;
    FrameVars.Frame_border_width = 3;
    FrameVars.Matte_width = 5;
    FrameVars.Frame_transparency = 60;
    const QImage source = pattern(240, 160);
    watermark::Setup copySetup{WaterVars, FrameVars}, ownSetup{WaterVars, FrameVars};
    QStringList said;
    // The ARGB32 copy takes the path drawn over white; the RGB32 one in its
    // room is drawn into where it lies.
    const QImage onCopy = watermark::render(source.convertToFormat(QImage::Format_ARGB32), copySetup, said);
    QImage room = withRoom(source, watermark::frameMargin(FrameVars));
    const uchar* pixels = room.constBits();
    const QImage inPlace = watermark::render(std::exchange(room, QImage()), ownSetup, said);
    ASSERT_EQ(onCopy.size(), QSize(256, 176));
    EXPECT_EQ(inPlace, onCopy);
    EXPECT_EQ(inPlace.constScanLine(8) + 8 * 4, pixels);
    EXPECT_TRUE(said.isEmpty());
    EXPECT_EQ(source, pattern(240, 160));
}

// "N% of Picture": the drawn line spans that share of the picture's width
// ("100%" is 95 %) whatever text size was chosen, measured on the picture the
// build gets (the editor's preview is the same render), and stays on it.
TEST_F(WatermarkRender, AScaledLineSpansItsShareOfThePictureAtAnySize)
{
    struct Case {
        int width, height, size, choice, position;
        double share;
    } cases[] = {
        {800, 400, 24, 5, 4, 0.95},  {800, 400, 400, 5, 4, 0.95}, {800, 400, 24, 1, 4, 0.25},
        {800, 400, 400, 1, 4, 0.25}, {800, 400, 12, 3, 4, 0.75},  {600, 600, 60, 2, 4, 0.5},
        {1200, 300, 200, 4, 8, 0.85}, {800, 480, 24, 5, 0, 0.95}, {640, 480, 300, 5, 6, 0.95},
        // "100%" on a narrow picture at a side: the side's margin gives way, not the line's end.
        {480, 320, 24, 5, 1, 0.95},  {480, 320, 24, 5, 7, 0.95},
    };
    for (const Case& c : cases) {
        WaterVars = WaterVarsModule{};
        WaterVars.W1Text = "Copyright";
        WaterVars.W1Size = c.size;
        WaterVars.W1ScalePop = c.choice;
        WaterVars.W1Scale = true;
        WaterVars.W1Position = c.position;
        WaterVars.W1Color = 0x000000;
        WaterVars.W1Transparency = 255;
        const QImage out = WaterVarsModule::WaterMarkImg(plain(c.width, c.height, qRgb(255, 255, 255)));
        ASSERT_EQ(out.size(), QSize(c.width, c.height));
        int first = -1, last = -1;
        for (int x = 0; x < out.width(); ++x)
            for (int y = 0; y < out.height(); ++y)
                if (at(out, x, y) != 0xFFFFFFFFu) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
        const double spans = double(last - first + 1) / c.width;
        EXPECT_NEAR(spans, c.share, 0.01) << c.width << "x" << c.height << " size " << c.size << " choice "
                                          << c.choice << ": columns " << first << ".." << last;
        EXPECT_GT(first, 0) << "size " << c.size << " " << first << ".." << last << " anchor " << WaterVars.PicX;
        EXPECT_LT(last, c.width - 1) << "size " << c.size << " " << first << ".." << last << " anchor " << WaterVars.PicX;
    }
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}
