// The watermark image: inverted when asked, scaled in proportion to the
// picture, anchored at one of nine places or a custom point, and brightened.
#include <algorithm>
#include <cmath>

#include "framework/numbers.h"
#include "platform/picture.h"
#include "watermark/markrender.h"

namespace watermark {

namespace {

// Truncates toward zero, so -2.7 gives -2, where flooring would give -3.
int trunc(double v) { return int(std::trunc(v)); }

// Multiply first, then divide, the remainder dropped; a division by 0 gives 0.
int proportion(qint64 n, qint64 a, qint64 b)
{
    if (b == 0)
        return 0;
    // The product is taken in 64 bits before dividing, e.g. proportion(200, 300, 400) = 60000 /
    // 400 = 150; the result is clamped to the int range.
    const qint64 v = n * a / b;
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// Mode 0 fits the longer side to n, mode 1 sets the height, mode 2 the width; e.g. 400x300 in mode
// 0 with n=200 gives 200x150.
QImage scaleImg(const QImage& picture, int n, int mode, QStringList& messages)
{
    if (picture.isNull()) {
        messages << QStringLiteral("unable to open picture");
        return {};
    }
    const int w = picture.width(), h = picture.height();
    int tw = 0, th = 0;
    switch (mode) {
    case 0:
        if (w < h) {
            th = n;
            tw = proportion(n, w, h);
        } else {
            tw = n;
            th = proportion(n, h, w);
        }
        break;
    case 1:
        th = n;
        tw = proportion(n, w, h);
        break;
    case 2:
        tw = n;
        th = proportion(n, h, w);
        break;
    default: break; // 0 x 0: no picture
    }
    QImage out = picture::scale(picture, tw, th);
    if (out.isNull()) {
        messages << QStringLiteral("Problems making image in ScaleImg");
        return {};
    }
    return out;
}

bool imageAnchor(int code, int W, int H, int w, int h, int& x, int& y)
{
    // Each inset is 5 pixels plus a share of the picture; e.g. W=1000, w=200: centre = 500 - 100 =
    // 400, right = 795 - 30 = 765.
    const double left = 5 + 0.03 * W, centre = 0.5 * W - 0.5 * w, right = (W - w - 5) - 0.03 * W;
    const double top = 5 + 0.05 * H, middle = 0.5 * H - 0.5 * h, bottom = (H - h - 5) - 0.03 * H;
    double ax = 0, ay = 0;
    switch (code) {
    case 0: ax = 5 + 0.05 * W; ay = top; break;
    case 1: ax = left; ay = middle; break;
    case 2: ax = left; ay = H - 0.5 * h - 0.03 * H; break;
    case 3: ax = centre; ay = top; break;
    case 4: ax = centre; ay = middle; break;
    case 5: ax = centre; ay = bottom; break;
    case 6: ax = right; ay = top; break;
    case 7: ax = right; ay = middle; break;
    case 8: ax = right; ay = bottom; break;
    // For an unknown code x and y are left as they were, so subImg keeps the previous PicX3 and
    // PicY3.
    default: return false;
    }
    x = trunc(ax);
    y = trunc(ay);
    return true;
}

void subImg(WaterVarsModule& w, int H, int W, QStringList& messages)
{
    try {
        if (!w.WIpicture.isNull()) {
            // A scale choice of 0 keeps the image's size; otherwise its longer side becomes that
            // share of the picture width, e.g. 0.5 of 1000 gives 500.
            if (w.WiScale && w.WiScalePop != 0) {
                const double f = scaleFraction(w.WiScalePop);
                w.WIpicture = scaleImg(w.WIpicture, trunc(W * f), 0, messages);
            }
            if (w.WIpicture.isNull())
                throw RenderFailure("no watermark image");
            imageAnchor(w.WIposition, W, H, w.WIpicture.width(), w.WIpicture.height(), w.PicX3, w.PicY3);
        }
        // The custom fields replace the computed anchor, even when no image is set.
        if (w.WICustom) {
            w.PicX3 = trunc(fw::decimalAtStart(w.WIPicX));
            w.PicY3 = trunc(fw::decimalAtStart(w.WIPicY));
        }
    } catch (...) {
        // The failure is only recorded here; prepareImage then throws if the image ended up null.
        messages << QStringLiteral("Error in watermarkImgSubImg");
    }
}

void prepareImage(WaterVarsModule& w, int H, int W, QStringList& messages)
{
    if (w.WIpicture.isNull())
        return;
    const QImage saved = w.WIpicture;
    if (w.wiInvert)
        w.WIpicture = picture::invert(saved);
    subImg(w, H, W, messages);
    if (w.WIpicture.isNull())
        throw RenderFailure("no watermark image after scaling");
    // The brightness offset is held to -255..255.
    w.WIpicture = picture::brightness(w.WIpicture, std::clamp(w.WITransparency, -255, 255));
}

} // namespace watermark
