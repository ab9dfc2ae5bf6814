// Text lines of a watermark: their fonts, fill colours and vector shapes.
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QResource>
#include <QTransform>
#include <algorithm>

#include "watermark/markrender.h"

static void registerFontResource()
{
    Q_INIT_RESOURCE(fonts);
}

namespace watermark {

namespace {
// 72 dots per inch: a size of N points is N pixels on the picture.
constexpr int kDotsPerMetre72 = 2835;
} // namespace

QString bundledFamily()
{
    static const QString family = [] {
        registerFontResource();
        // Given as data, the font is held once and shared by every thread
        // that draws with it; given by its resource name, each thread that
        // draws a watermark would read its own copy of the file.
        const int id = QFontDatabase::addApplicationFontFromData(
            QResource(QStringLiteral(":/fonts/DejaVuSans.ttf")).uncompressedData());
        const QString name = QFontDatabase::applicationFontFamilies(id).value(0);
        return name.isEmpty() ? QStringLiteral("DejaVu Sans") : name;
    }();
    return family;
}

QFont lineFont(const QString& name, bool bold, bool italic, bool underline, int pixelSize)
{
    QString family = bundledFamily();
    if (!name.isEmpty()) {
        const QStringList known = QFontDatabase::families();
        const auto it = std::find_if(known.begin(), known.end(), [&](const QString& f) {
            return f.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it != known.end())
            family = *it;
    }
    QFont font(family);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

QImage measuringPicture()
{
    QImage image(1, 1, QImage::Format_RGB32);
    if (image.isNull())
        throw RenderFailure("no measuring picture");
    image.setDotsPerMeterX(kDotsPerMetre72);
    image.setDotsPerMeterY(kDotsPerMetre72);
    return image;
}

Line lineOf(const WaterVarsModule& w, int n)
{
    Line l;
    l.n = n;
    if (n == 1) {
        l = {1, w.W1Text, w.W1Size, w.W1FontName, w.W1Bold, w.W1Italic, w.W1Underline, w.W1Color,
             w.W1Position, w.W1Rotation, w.W1Transparency, w.W1PicX, w.W1PicY, w.W1Custom, w.W1Scale,
             w.W1ScalePop, w.w1Shadow, w.W1Bevel, w.W1Emboss, w.w1BevelColor, w.w1tile};
    } else {
        l = {2, w.W2Text, w.W2Size, w.W2FontName, w.W2Bold, w.W2Italic, w.W2Underline, w.W2Color,
             w.W2Position, w.W2Rotation, w.W2Transparency, w.W2PicX, w.W2PicY, w.W2Custom, w.W2Scale,
             w.W2ScalePop, w.w2Shadow, w.w2bevel, w.w2emboss, w.w2bevelcolor, w.w2tile};
    }
    return l;
}

QColor fillColour(WColor color, int transparency, bool transparencyMode)
{
    const WColor base = transparencyMode ? 0 : color;
    const qint64 lift = 255 - qint64(transparency);
    auto channel = [&](int shift) { return int(std::clamp<qint64>(((base >> shift) & 0xFF) + lift, 0, 255)); };
    return QColor(channel(16), channel(8), channel(0));
}

QTransform TextShape::at(double x, double y) const
{
    QTransform t;
    t.translate(x, y);
    t.rotateRadians(rotation);
    t.scale(scale, scale);
    return t;
}

TextShape makeShape(const Line& line, bool transparencyMode)
{
    TextShape s;
    s.size = line.size;
    s.rotation = line.rotation * kDegree;
    s.fill = fillColour(line.color, line.transparency, transparencyMode);
    if (line.size <= 0)
        return s; // no size: nothing to draw
    const QFont font = lineFont(line.fontName, line.bold, line.italic, line.underline, line.size);
    const QImage device = measuringPicture();
    const double advance = QFontMetricsF(font, &device).horizontalAdvance(line.text);
    s.path.addText(QPointF(-advance / 2, 0), font, line.text);
    return s;
}

} // namespace watermark
