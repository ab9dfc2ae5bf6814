// The renderer's arithmetic with measured sizes as inputs: fill colours, text
// anchors, scale, effect offsets, tiling grids, image anchors and sizes, frame
// sizes and the corner size of an assembled frame image.
#include <QPainter>

#include "support/fixture.h"
#include "watermark/markrender.h"

using namespace watermark;

namespace {

class WatermarkNumbers : public PellivoTest {};

// Builds a Line with only the fields these tests vary; every other field keeps whatever default
// Line gives it, so rotation, custom placement and scaled sizing come in only where a test sets
// them.
Line line(int n, const QString& text, int position, int size = 24)
{
    Line l;
    l.n = n;
    l.text = text;
    l.position = position;
    l.size = size;
    return l;
}

// present is set so placeLines treats the line as measured; the tests leave the other line's
// LineMetrics default-constructed when it should take no part.
LineMetrics metrics(int textWidth, int textHeight, int lineSize, int margin = 0)
{
    LineMetrics m;
    m.present = true;
    m.textWidth = textWidth;
    m.textHeight = textHeight;
    m.lineSize = lineSize;
    m.rotationMargin = margin;
    return m;
}

} // namespace

TEST_F(WatermarkNumbers, FillColours)
{
    // In transparency mode the colour plays no part and each channel is 255 minus the level, so
    // 175 gives 80. Otherwise 255 minus the level is added to each channel: 0x102030 at 175 gives
    // 16+80, 32+80, 48+80 = 96, 112, 128. At level 300 the amount added is -45, so 48 becomes 3
    // and the lower channels stop at 0.
    struct Case {
        bool transparency;
        WColor colour;
        int level;
        QColor want;
    } cases[] = {
        {true, 0x102030, 255, QColor(0, 0, 0)},      {true, 0xFFFFFF, 175, QColor(80, 80, 80)},
        {true, 0x102030, 0, QColor(255, 255, 255)},  {false, 0x102030, 255, QColor(16, 32, 48)},
        {false, 0x102030, 175, QColor(96, 112, 128)}, {false, 0x000000, 0, QColor(255, 255, 255)},
        // Channels past 255 are held at 255; a level above 255 darkens, down to 0.
        {false, 0xC81000, 175, QColor(255, 96, 80)},  {false, 0x102030, 300, QColor(0, 0, 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillColour(c.colour, c.level, c.transparency), c.want) << c.colour << " " << c.level;
}

TEST_F(WatermarkNumbers, LineAnchorsByPosition)
{
    // 800 x 600, text width 200, text height 24, line size 24, no rotation.
    struct Case {
        int line, code;
        QPoint want;
    } cases[] = {{1, 0, {134, 36}}, {1, 4, {400, 306}}, {1, 8, {676, 566}}, {2, 8, {676, 576}},
                 {2, 0, {134, 36}},  {1, 3, {400, 36}},  {1, 7, {676, 306}}};
    for (const Case& c : cases) {
        const Line lines[2] = {line(1, c.line == 1 ? "a" : "", c.code), line(2, c.line == 2 ? "a" : "", c.code)};
        LineMetrics m[2];
        m[c.line - 1] = metrics(200, 24, 24);
        WaterVarsModule w;
        placeLines(lines, m, 800, 600, w);
        const QPoint got = c.line == 1 ? QPoint(w.PicX, w.PicY) : QPoint(w.PicX2, w.PicY2);
        EXPECT_EQ(got, c.want) << "line " << c.line << " code " << c.code;
    }
}

TEST_F(WatermarkNumbers, SharedRowsAndRotationMargins)
{
    // t1 24, s1 20, r1 8; t2 30, s2 16, r2 4 on 800 x 600.
    struct Case {
        int code;
        int y1, y2;
    } cases[] = {
        {0, int(18 + 18 + 4), int(30 + 16 + 18)},                    // upper: line 2 below line 1
        {4, int(((600 + 12) - 20) * 0.5), int(((600 + 15) + 16) * 0.5)}, // middle: apart by their sizes
        {8, int(((600 - 16) - 18) - 8 * 1.25), int(((600 - 7.5) - 18) - 4)}, // lower: line 1 lifted
    };
    for (const Case& c : cases) {
        const Line lines[2] = {line(1, "a", c.code), line(2, "b", c.code)};
        const LineMetrics m[2] = {metrics(100, 24, 20, 8), metrics(100, 30, 16, 4)};
        WaterVarsModule w;
        placeLines(lines, m, 800, 600, w);
        EXPECT_EQ(w.PicY, c.y1) << c.code;
        EXPECT_EQ(w.PicY2, c.y2) << c.code;
    }
    // Line 2 empty: line 1 is placed as if alone; a code outside 0-8 keeps the anchor.
    Line lines[2] = {line(1, "a", 8), line(2, "", 8)};
    LineMetrics m[2] = {metrics(200, 24, 24), {}};
    WaterVarsModule w;
    w.PicX2 = 7;
    placeLines(lines, m, 800, 600, w);
    EXPECT_EQ(w.PicY, 566);
    EXPECT_EQ(w.PicX2, 7);
    lines[0].position = 9;
    // The -1 sentinels show that position 9 writes neither coordinate.
    w.PicX = w.PicY = -1;
    placeLines(lines, m, 800, 600, w);
    EXPECT_EQ(QPoint(w.PicX, w.PicY), QPoint(-1, -1));

    // Rotation margin: |degrees| + a tenth of the line size.
    for (int degrees : {30, -30}) {
        Line l = line(1, "a", 0);
        l.rotation = degrees;
        LineMetrics lm = metrics(10, 24, 0);
        deriveSizes(l, lm);
        // 30 plus a tenth of the Line's size of 24 is 32.4, kept as 32; -30 gives the same because
        // the absolute value is taken.
        EXPECT_EQ(lm.rotationMargin, 32);
    }
}

TEST_F(WatermarkNumbers, CustomPositionsAndScale)
{
    // Custom coordinates are text. A leading number is read and truncated toward zero (-3.7 to -3,
    // 12.9 to 12). Trailing letters are dropped (40px to 40), and text with no number, or no text
    // at all, gives 0.
    struct Case {
        const char* x;
        const char* y;
        QPoint want;
    } cases[] = {{"-25", "-3.7", {-25, -3}}, {"12.9", "abc", {12, 0}}, {"", "40px", {0, 40}}};
    for (const Case& c : cases) {
        Line lines[2] = {line(1, "", 0), line(2, "", 0)};
        lines[0].custom = true; // also for an empty text
        lines[0].picX = c.x;
        lines[0].picY = c.y;
        LineMetrics m[2];
        WaterVarsModule w;
        placeLines(lines, m, 800, 600, w);
        EXPECT_EQ(QPoint(w.PicX, w.PicY), c.want);
    }
    // The width share binds, unless the height would pass its own share.
    EXPECT_DOUBLE_EQ(shapeScaleFor(800, 600, scaleFraction(2), 100, 15), 4.0);
    // Choice 2 is 0.5. The width share 800 × 0.5 / 100 gives 4, but 150 × 4 would exceed the
    // height share, so 600 × 0.5 / 150 = 2 binds. With zero sizes the scale stays 1.
    EXPECT_DOUBLE_EQ(shapeScaleFor(800, 600, scaleFraction(2), 100, 150), 2.0);
    EXPECT_DOUBLE_EQ(shapeScaleFor(800, 600, scaleFraction(2), 0, 0), 1.0);
    // Choice 5 is 95 %; choices outside the table, 7 and -1 here, fall back to the same 0.5 as
    // choice 2.
    EXPECT_EQ(scaleFraction(5), 0.95);
    EXPECT_EQ(scaleFraction(7), 0.5);
    EXPECT_EQ(scaleFraction(-1), 0.5);
    // The line size counts the scaled size only when asked to.
    Line l = line(1, "a", 0, 10);
    LineMetrics lm = metrics(50, 10, 0);
    lm.shapeScale = 3.6;
    lm.fitWidth = 100;
    // deriveSizes takes lineSize from the Line's size, 10. tileWidth already comes out at 45 from
    // the scaled measures. With useScaled on, lineSize becomes 10 × 3.6 = 36, and tileHeight
    // equals it.
    deriveSizes(l, lm);
    EXPECT_EQ(lm.lineSize, 10);
    EXPECT_EQ(lm.tileWidth, 45);
    l.useScaled = true;
    deriveSizes(l, lm);
    EXPECT_EQ(lm.lineSize, 36);
    EXPECT_EQ(lm.tileHeight, 36);
}

TEST_F(WatermarkNumbers, RotationFactorAndDirection)
{
    Line l = line(1, "Wide text", 0, 20);
    l.rotation = 90;
    TextShape s = makeShape(l, false);
    // The expected radians sit just under 1.57 rather than at pi/2; the 1e-11 tolerance pins that
    // value, and the sign follows the degrees.
    EXPECT_NEAR(s.rotation, 1.56999999996, 1e-11);
    l.rotation = -90;
    EXPECT_NEAR(makeShape(l, false).rotation, -1.56999999996, 1e-11);
    // Positive degrees turn clockwise on the picture: the end of the text,
    // right of the reference point when flat, goes down.
    const QRectF turned = s.at(100, 100).map(s.path).boundingRect();
    // Placed at (100, 100), the turned text reaches more than 30 below the point, while its width
    // shrinks to under 30, about the height of a size-20 line.
    EXPECT_GT(turned.bottom(), 130);
    EXPECT_LT(turned.width(), 30);
}

TEST_F(WatermarkNumbers, EffectOffsetsAndRuns)
{
    // Every pair fits size / 30 + 2 in integer division, e.g. 400 / 30 = 13 plus 2 is 15, and
    // anything under 30 gives 2.
    const int sizes[][2] = {{0, 2}, {12, 2}, {29, 2}, {30, 3}, {72, 4}, {90, 5}, {400, 15}};
    for (const auto& s : sizes)
        EXPECT_EQ(effectOffset(s[0]), s[1]) << s[0];
    // 100 x 60, tiles 20 x 20: steps 22, columns from 21, rows from 11.
    const watermark::Run columns = runOf(21, 22, 100), rows = runOf(11, 22, 60);
    // Columns at 21, 43, 65 and 87 do not pass 100; the next point, 21 + 4 × 22 = 109, is the
    // run's end. A start already past the limit gives no points and ends at the start.
    EXPECT_EQ(columns.count, 4);
    EXPECT_EQ(columns.end, 109);
    EXPECT_EQ(rows.count, 3);
    EXPECT_EQ(rows.end, 77);
    EXPECT_EQ(runOf(21, 22, 15).count, 0);
    EXPECT_EQ(runOf(21, 22, 15).end, 21);
    // A 1-pixel step over 6000 pixels ends one past the edge.
    EXPECT_EQ(runOf(10, 1, 6000).end, 6001);
    EXPECT_EQ(runOf(5, -3, 0).count, 2);
}

TEST_F(WatermarkNumbers, ImageAnchorsAndScaleImg)
{
    QStringList said;
    const QImage mark(400, 240, QImage::Format_RGB32);
    for (QSize picture : {QSize(1000, 800), QSize(1001, 801)}) {
        const QImage scaled = scaleImg(mark, int(picture.width() * scaleFraction(1)), 0, said);
        // Choice 1 is a quarter: 1000 × 0.25 = 250, and int(1001 × 0.25) truncates 250.25 to 250,
        // so both pictures get a 250 × 150 mark.
        ASSERT_EQ(scaled.size(), QSize(250, 150));
        struct Case {
            int code;
            QPoint want;
        } cases[] = {{0, {55, 45}}, {2, {35, 701}}, {4, {375, 325}}, {8, {715, 621}}};
        for (const Case& c : cases) {
            // For the odd picture only the centre is checked: (1001 − 250) / 2 = 375.5 and (801 −
            // 150) / 2 = 325.5 both truncate to the same anchor as the even picture.
            if (picture.width() == 1001 && c.code != 4)
                continue;
            QPoint got;
            ASSERT_TRUE(imageAnchor(c.code, picture.width(), picture.height(), 250, 150, got.rx(), got.ry()));
            EXPECT_EQ(got, c.want) << c.code;
        }
    }
    int x = 3, y = 4;
    // An unknown code returns false and leaves x and y as they were.
    EXPECT_FALSE(imageAnchor(9, 1000, 800, 10, 10, x, y));
    EXPECT_EQ(QPoint(x, y), QPoint(3, 4));

    struct Size {
        QSize from;
        int n, mode;
        QSize want;
    } sizes[] = {{{640, 480}, 120, 0, {120, 90}}, {{640, 480}, 120, 1, {160, 120}}, {{640, 480}, 120, 2, {120, 90}},
                 {{480, 640}, 120, 0, {90, 120}}, {{100, 100}, 300, 0, {300, 300}}, {{7, 3}, 120, 0, {120, 51}},
                 {{400, 240}, 950, 0, {950, 570}}};
    for (const Size& s : sizes) {
        QImage from(s.from, QImage::Format_RGB32);
        from.fill(Qt::gray);
        // Mode 0 fits the longer side to n and mode 1 the shorter one. Small images are scaled up,
        // and 7 × 3 at 120 gives 3 × 120 / 7 = 51.4, kept as 51.
        EXPECT_EQ(scaleImg(from, s.n, s.mode, said).size(), s.want) << s.from.width() << " " << s.mode;
    }
    EXPECT_TRUE(said.isEmpty());
    EXPECT_TRUE(scaleImg(mark, 120, 3, said).isNull());
    EXPECT_TRUE(scaleImg(QImage(), 120, 0, said).isNull());
    // Each failure appends its own message to said, in call order, and returns a null image.
    EXPECT_EQ(said, (QStringList{"Problems making image in ScaleImg", "unable to open picture"}));
}

TEST_F(WatermarkNumbers, SubImgScalesToTheWidthAndTakesCustomPoints)
{
    WaterVarsModule w;
    w.WIpicture = QImage(400, 240, QImage::Format_RGB32);
    w.WiScale = true;
    w.WiScalePop = 2;
    w.WIposition = 4;
    QStringList said;
    subImg(w, 900, 600, said); // portrait: the fraction applies to the width
    // The 300 expected is half of the 600 passed, matching scaleFraction(2) = 0.5.
    EXPECT_EQ(w.WIpicture.width(), 300);
    w.WICustom = true;
    w.WIPicX = "40";
    w.WIPicY = "25";
    subImg(w, 900, 600, said);
    // The custom strings are read into the image's anchor PicX3/PicY3, here on the image already
    // scaled by the first call.
    EXPECT_EQ(QPoint(w.PicX3, w.PicY3), QPoint(40, 25));
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(WatermarkNumbers, FrameSizesAndTileCorner)
{
    FrameVarsModule f;
    QImage pic(100, 80, QImage::Format_RGB32);
    pic.fill(Qt::red);
    QImage framed = drawFrame(f, pic);
    // The defaults add 7 on each side, and the picture starts at (7, 7).
    EXPECT_EQ(framed.size(), QSize(114, 94));
    EXPECT_EQ(framed.pixel(7, 7), QColor(Qt::red).rgb());
    EXPECT_EQ(framed.pixel(6, 6), QColor(Qt::black).rgb()); // the matte
    f.Frame_border_width = 3;
    framed = drawFrame(f, QImage(101, 81, QImage::Format_RGB32));
    // With border 3, each side grows to 8, so the default matte is 5 and the default border 2; an
    // odd-sized picture grows the same way.
    EXPECT_EQ(framed.size(), QSize(117, 97));
    f.Frame_border_width = f.Matte_width = 0;
    EXPECT_EQ(drawFrame(f, pic).size(), QSize(100, 80));
    EXPECT_TRUE(drawFrame(f, QImage()).isNull());

    EXPECT_EQ(tileCorner(300, 200, 20), 20);
    // A small side shrinks the corner to 10 whichever way round the picture lies.
    EXPECT_EQ(tileCorner(30, 60, 20), 10);
    EXPECT_EQ(tileCorner(60, 30, 20), 10);
}
