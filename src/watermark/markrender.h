// The watermark renderer's inner steps. A render works on its own copy of the
// watermark and frame settings (texts already expanded, the anchors it
// computes written into the copy), so it reads no global and may run on any
// thread; the routines that the settings' users call by name
// (WaterVars.WaterMarkImg and its siblings) wrap these and show the messages.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

#include "settings/watervars.h"

namespace watermark {

// Everything one render reads.
struct Setup {
    WaterVarsModule water;
    FrameVarsModule frame;
};

// A failure that ends a render; the message is the one its routine shows.
struct RenderFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- text shapes ----

// Radians per degree of a text line's rotation (3.14 / 180, kept as it is so
// rotated lines sit where they always did).
constexpr double kDegree = 0.017444444444;

// Registers the bundled font once; call on the interface thread before a
// render runs elsewhere. Returns its family name.
QString bundledFamily();
// The font of a text line at `pixelSize`; an empty or unknown name gives the
// bundled font, so measurements match on every machine.
QFont lineFont(const QString& name, bool bold, bool italic, bool underline, int pixelSize);
// A picture whose dots per metre are 72 per inch, for measuring text: only
// its resolution counts, so one pixel is enough.
QImage measuringPicture();

// One text line's settings, for either line.
struct Line {
    int n = 1;
    QString text;
    int size = 0;
    QString fontName;
    bool bold = false, italic = false, underline = false;
    WColor color = 0;
    int position = 0, rotation = 0, transparency = 0;
    QString picX, picY;
    bool custom = false, useScaled = false;
    int scalePop = 0;
    bool shadow = false, bevel = false, emboss = false;
    WColor bevelColor = 0;
    bool tile = false;
};
Line lineOf(const WaterVarsModule& w, int n);

// The fill of a line: its colour (black in transparency mode) lightened by
// 255 minus its transparency, each channel kept within 0..255.
QColor fillColour(WColor color, int transparency, bool transparencyMode);

// A vector text: the outline at its pixel size, centred horizontally on the
// reference point with the baseline through it; drawn rotated and scaled
// about that point.
struct TextShape {
    QPainterPath path;
    int size = 0;
    double rotation = 0; // radians, positive turns clockwise on the picture
    double scale = 1;
    QColor fill;
    bool drawable() const { return size > 0 && !path.isEmpty(); }
    QTransform at(double x, double y) const;
};
TextShape makeShape(const Line& line, bool transparencyMode);

// ---- sizing and placement ----

struct LineMetrics {
    bool present = false; // the text is not empty
    // The outline's extent as drawn after the scale step; 0 without one.
    int fitWidth = 0, fitHeight = 0;
    int textWidth = 0, textHeight = 0;
    int lineSize = 0, rotationMargin = 0;
    int tileWidth = 0, tileHeight = 0;
    double shapeScale = 1;
};

// The fraction of a scale choice other than 0: 1-5 as listed, anything else 0.5.
double scaleFraction(int choice);
// The scale that brings an outline of `width` x `height` to the share `f`
// of the picture's width, or of its height where that is the smaller scale;
// 1 for an empty outline.
double shapeScaleFor(int W, int H, double f, double width, double height);
// Line size, rotation margin and tile size from the measured values.
void deriveSizes(const Line& line, LineMetrics& m);
// The anchors of both lines by position code, then the custom positions.
void placeLines(const Line (&lines)[2], const LineMetrics (&m)[2], int W, int H, WaterVarsModule& out);
// Scale step and measurement of one line (its shape gets its scale).
void measureLine(const Line& line, TextShape* shape, int W, int H, LineMetrics& m);

// ---- watermark image ----

QImage scaleImg(const QImage& picture, int n, int mode, QStringList& messages);
void subImg(WaterVarsModule& w, int H, int W, QStringList& messages);
// Inverts, scales and places w.WIpicture, then brightens it; throws when no
// picture is left.
void prepareImage(WaterVarsModule& w, int H, int W, QStringList& messages);
// The top-left corner of the image for a position code; false for other codes.
bool imageAnchor(int code, int W, int H, int w, int h, int& x, int& y);

// ---- layers and passes ----

// The drawing targets of a pass: the working picture and, once asked for,
// its mask (a grey per pixel, black opaque, white clear).
struct Surfaces {
    QImage working;
    std::optional<QImage> mask;
    QImage& maskImage(); // made black when missing
};
int effectOffset(int size);
// The end of a tiling loop over [0, limit] that starts at `start` and moves
// by `step`, and how many positions it visits.
struct Run {
    int end = 0;
    qint64 count = 0;
};
Run runOf(int start, int step, int limit);
// The most placements one tiled text line makes; a denser grid is thinned.
constexpr qint64 kMaxTilePlacements = 100'000;
// Placements the text layers made on this thread so far (tests count work).
qint64 placementCount();
void drawTextLayer(Surfaces& s, const Line& line, const TextShape& shape, const LineMetrics& m,
                   bool transparencyMode, int& anchorX, int& anchorY);
QImage composite(Surfaces s, Setup& setup, const TextShape* shapes[2], const Line (&lines)[2],
                 const LineMetrics (&m)[2], QStringList& messages);

// ---- frame ----

// The frame round `picture`. When `picture` lies in a block made with the
// frame's margin round it (picture::memory::enclosing) and nothing else
// holds it, the frame is drawn into that margin and the block is the result:
// no second whole picture.
QImage drawFrame(const FrameVarsModule& f, const QImage& picture);
// The pixels a frame adds on each side (border and matte), 0 when the
// settings give none or no sensible one.
int frameMargin(const FrameVarsModule& f);
constexpr int kMaxFrameMargin = 4096;
QImage tileSingleImage(const QImage& image, int H, int W, int borderWidth);
int tileCorner(int imageWidth, int imageHeight, int borderWidth);

// ---- the whole render ----

// Renders `source` with `setup` (texts already expanded). Anchors computed
// are written into setup.water. A null result is a failure, and its messages
// are in `messages` (the last one "Error in watermarkImg" unless a routine
// with its own message failed).
// The source is drawn into in place when the caller hands over the only
// reference to an opaque picture.
QImage render(QImage source, Setup& setup, QStringList& messages);

// WaterVars.WaterMarkImg without showing its messages: the album's settings
// copied, the texts' markers filled from `file`, the render handed to
// `runRender` (which runs what it is given, on any thread, and returns when it
// is done), and the anchors it computed kept in the settings.
QImage markWith(QImage source, const FolderItem& file, QStringList& messages,
                const std::function<void(const std::function<void()>&)>& runRender);

} // namespace watermark
