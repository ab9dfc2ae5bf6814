// Draws every picture the program ships, in one flat style: a blue and amber
// palette, rounded shapes, white backgrounds where the program makes white
// transparent. Usage: picgen <picture folder> [frame folder]
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The shared palette; every picture draws only from these and a few local colours, which keeps the
// sets alike.
const QColor kBlue(0x2e, 0x6f, 0xb7);
const QColor kDeepBlue(0x1d, 0x4a, 0x82);
const QColor kSky(0x8c, 0xc4, 0xef);
const QColor kAmber(0xf2, 0xa3, 0x3a);
const QColor kGreen(0x3c, 0xa5, 0x4a);
const QColor kRed(0xd6, 0x45, 0x3d);
const QColor kGrey(0x9a, 0xa3, 0xad);
const QColor kDark(0x33, 0x3a, 0x42);

// Output folder for save(); main sets it before makeAll runs, and save does not create it.
QString outDir;

// Bold by default; the labels, digits and logo text choose their pixel size through this.
QFont font(int px, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// Saves by the file's extension: .jpg as JPEG, .gif as PNG for a later
// conversion, .pct/.pict as PNG data (the program reads by content).
void save(const QImage& img, const QString& file)
{
    // A .gif name is saved as PNG data under that name plus ".png", so "1.gif" becomes
    // "1.gif.png"; every name other than .jpg and .gif gets PNG data under the name as given.
    const QString path = outDir + QLatin1Char('/') + file;
    bool ok;
    // JPEG has no alpha, so the premultiplied image is first made opaque RGB32; 92 is the quality
    // passed to the writer.
    if (file.endsWith(QLatin1String(".jpg")))
        ok = img.convertToFormat(QImage::Format_RGB32).save(path, "JPEG", 92);
    else if (file.endsWith(QLatin1String(".gif")))
        ok = img.save(path + QStringLiteral(".png"), "PNG");
    else
        ok = img.save(path, "PNG");
    // A failed write is only reported on stderr; the remaining pictures are still drawn and main
    // still returns 0.
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QImage blank(int w, int h, QColor bg = Qt::white)
{
    // Premultiplied ARGB keeps an alpha channel, so the same canvas serves white-backed pictures
    // and the transparent icons from bevelIcon.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(bg);
    return img;
}

using Draw = std::function<void(QPainter&, QRectF)>;

// Gives the body an antialiased painter and the full picture rectangle; every drawing helper goes
// through this or through blank directly.
QImage draw(int w, int h, const Draw& body, QColor bg = Qt::white)
{
    QImage img = blank(w, h, bg);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    body(p, QRectF(0, 0, w, h));
    return img;
}

// An arrow shape pointing right, inside r: shaft and head.
QPainterPath arrowRight(QRectF r, double shaft = 0.38)
{
    // Worked case for r = 0,0,20,16 with shaft 0.38: cy = 8, hw = 9, sh = 3.04, so the shaft runs
    // from x 0 to 11 between y 4.96 and 11.04, and the head spans the full height from x 11 to the
    // tip at (20, 8).
    QPainterPath path;
    const double cy = r.center().y(), hw = r.width() * 0.45;
    const double sh = r.height() * shaft / 2;
    path.moveTo(r.left(), cy - sh);
    path.lineTo(r.right() - hw, cy - sh);
    path.lineTo(r.right() - hw, r.top());
    path.lineTo(r.right(), cy);
    path.lineTo(r.right() - hw, r.bottom());
    path.lineTo(r.right() - hw, cy + sh);
    path.lineTo(r.left(), cy + sh);
    path.closeSubpath();
    return path;
}

QPainterPath chevronRight(QRectF r, double thick)
{
    // Six points trace a ">" band whose horizontal thickness is thick: the outer edge meets at the
    // right middle, the inner edge at right minus thick.
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.left() + thick, r.top());
    path.lineTo(r.right(), r.center().y());
    path.lineTo(r.left() + thick, r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.lineTo(r.right() - thick, r.center().y());
    path.closeSubpath();
    return path;
}

QPainterPath triangleRight(QRectF r)
{
    // The left edge spans the full height and the apex sits at the right middle.
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right(), r.center().y());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}

QPainterPath house(QRectF r)
{
    // Roof apex at the top centre, eaves at 45% of the height, walls at 15% and 85% of the width,
    // and a door notch from 42% to 58% that reaches up to 68% of the height.
    QPainterPath path;
    const double x = r.left(), y = r.top(), w = r.width(), h = r.height();
    path.moveTo(x + w / 2, y);
    path.lineTo(x + w, y + h * 0.45);
    path.lineTo(x + w * 0.85, y + h * 0.45);
    path.lineTo(x + w * 0.85, y + h);
    path.lineTo(x + w * 0.58, y + h);
    path.lineTo(x + w * 0.58, y + h * 0.68);
    path.lineTo(x + w * 0.42, y + h * 0.68);
    path.lineTo(x + w * 0.42, y + h);
    path.lineTo(x + w * 0.15, y + h);
    path.lineTo(x + w * 0.15, y + h * 0.45);
    path.lineTo(x, y + h * 0.45);
    path.closeSubpath();
    return path;
}

// Turns a right-pointing path drawn around the picture's centre.
void turn(QPainter& p, QRectF r, int degrees)
{
    // Moves the origin to the centre, rotates, and moves back, so the rotation is about the
    // centre; the painter's transform stays changed for the rest of the body.
    p.translate(r.center());
    p.rotate(degrees);
    p.translate(-r.center());
}

// Any letter other than 'r' or 'l' gives -90, which with y pointing down turns a right arrow
// upward; callers wanting down pass 90 themselves.
int degreesFor(char dir) { return dir == 'r' ? 0 : dir == 'l' ? 180 : -90; }

// Navigation arrow sets: style 0 is the default set, 1 to 10 the numbered sets.
QImage navArrow(int style, char dir)
{
    // 35 x 35 pictures with a 3-pixel margin, so the shapes draw inside a 29 x 29 square.
    const int size = 35;
    return draw(size, size, [&](QPainter& p, QRectF r) {
        const QRectF in = r.adjusted(3, 3, -3, -3);
        // Set 10's up picture is a house rather than an arrow and returns before turn, so it is
        // drawn upright.
        if (style == 10 && dir == 'u') { // the home button
            p.setPen(Qt::NoPen);
            p.setBrush(kAmber);
            p.drawEllipse(in.adjusted(-1, -1, 1, 1));
            p.setBrush(Qt::white);
            p.drawPath(house(in.adjusted(6, 5, -6, -7)));
            return;
        }
        turn(p, r, degreesFor(dir));
        // Styles outside 0 to 10 match no case and leave only the white background.
        switch (style) {
        case 0:
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawEllipse(in);
            p.setBrush(Qt::white);
            p.drawPath(chevronRight(in.adjusted(10, 8, -8, -8), 6));
            break;
        case 1:
            p.setPen(Qt::NoPen);
            p.setBrush(kDark);
            p.drawPath(triangleRight(in.adjusted(6, 4, -4, -4)));
            break;
        case 2:
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawRoundedRect(in, 6, 6);
            p.setBrush(Qt::white);
            p.drawPath(arrowRight(in.adjusted(5, 7, -5, -7)));
            break;
        case 3:
            p.setPen(QPen(kAmber, 3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(in.adjusted(1, 1, -1, -1));
            p.setPen(Qt::NoPen);
            p.setBrush(kAmber);
            p.drawPath(arrowRight(in.adjusted(7, 9, -7, -9)));
            break;
        case 4: {
            // A vertical gradient from light to darker grey behind a dark triangle.
            QLinearGradient g(in.topLeft(), in.bottomLeft());
            g.setColorAt(0, QColor(0xf4, 0xf4, 0xf4));
            g.setColorAt(1, QColor(0xb8, 0xbe, 0xc6));
            p.setPen(QPen(kGrey, 1));
            p.setBrush(g);
            p.drawRoundedRect(in, 5, 5);
            p.setPen(Qt::NoPen);
            p.setBrush(kDark);
            p.drawPath(triangleRight(in.adjusted(10, 8, -8, -8)));
            break;
        }
        case 5:
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawPath(triangleRight(in.adjusted(2, 0, 0, 0)));
            break;
        case 6:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x7b, 0x4f, 0xa8));
            // Two chevrons, the left and right halves of the square, make a double arrow.
            p.drawPath(chevronRight(in.adjusted(2, 4, -14, -4), 6));
            p.drawPath(chevronRight(in.adjusted(14, 4, -2, -4), 6));
            break;
        case 7:
            // Drawn with round-capped strokes instead of a filled path: a shaft and two barbs
            // meeting at the tip.
            p.setPen(QPen(QColor(0x1f, 0x9e, 0x9a), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(in.left() + 2, in.center().y()), QPointF(in.right() - 2, in.center().y()));
            p.drawLine(QPointF(in.right() - 2, in.center().y()), QPointF(in.right() - 11, in.top() + 5));
            p.drawLine(QPointF(in.right() - 2, in.center().y()), QPointF(in.right() - 11, in.bottom() - 5));
            break;
        case 8:
            p.setPen(Qt::NoPen);
            p.setBrush(kDeepBlue);
            p.drawRect(in);
            p.setBrush(QColor(0xf7, 0xd3, 0x3c));
            p.drawPath(arrowRight(in.adjusted(5, 7, -5, -7)));
            break;
        case 9:
            p.setPen(QPen(kDeepBlue, 2));
            p.setBrush(kSky);
            p.drawRoundedRect(in, 9, 9);
            p.setBrush(Qt::white);
            p.drawPath(arrowRight(in.adjusted(6, 8, -6, -8)));
            break;
        case 10:
            p.setPen(Qt::NoPen);
            p.setBrush(kAmber);
            p.drawEllipse(in.adjusted(-1, -1, 1, 1));
            p.setBrush(QColor(0x6b, 0x3e, 0x14));
            p.drawPath(triangleRight(in.adjusted(10, 8, -7, -8)));
            break;
        }
    });
}

// Icons for the image-list buttons: a symbol on a clear background.
QImage bevelIcon(int w, int h, const Draw& body)
{
    // Same drawing as draw but on a transparent background, so the buttons' own face shows around
    // the symbol.
    return draw(w, h, body, Qt::transparent);
}

QImage bevelArrow(int w, int h, char dir)
{
    return bevelIcon(w, h, [&](QPainter& p, QRectF r) {
        // A 20 x 20 square around the centre keeps the arrow the same size whatever w and h are.
        const QRectF sq(r.center().x() - 10, r.center().y() - 10, 20, 20);
        // 'd' is mapped here because degreesFor has no down.
        turn(p, r, dir == 'd' ? 90 : degreesFor(dir));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawPath(arrowRight(sq.adjusted(0, 2, 0, -2)));
    });
}

// Moves text between the short and the long description: two blocks of text
// lines with an arrow from one to the other.
QImage descMove(bool up)
{
    return bevelIcon(35, 32, [&](QPainter& p, QRectF r) {
        // Two short lines stand for the short description and four lines, the last one shorter,
        // for the long one.
        p.setPen(QPen(kGrey, 2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 2; ++i)
            p.drawLine(QPointF(5, 6 + i * 4), QPointF(17, 6 + i * 4));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(5, 16 + i * 4), QPointF(i == 3 ? 13 : 17, 16 + i * 4));
        QPainterPath a = arrowRight(QRectF(0, 0, 14, 12));
        // Moving to (26, 16), rotating, then shifting back by half the 14 x 12 arrow turns the
        // arrow about its own centre, so it points up or down at the same spot.
        p.translate(26, 16);
        p.rotate(up ? -90 : 90);
        p.translate(-7, -6);
        p.setPen(Qt::NoPen);
        p.setBrush(kAmber);
        p.drawPath(a);
    });
}

void filmStrip(QPainter& p, QRectF r, QColor body, bool play)
{
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(Qt::white);
    // At least three sprocket holes on each side, one per 7 pixels of height; for a height of 30,
    // 30 / 7 gives 4 holes with a step of 7.5, each 3 tall and starting 2.25 into its step, so it
    // sits centred in it.
    const int holes = std::max(3, int(r.height() / 7));
    const double step = r.height() / holes;
    for (int i = 0; i < holes; ++i) {
        const double y = r.top() + step * i + step * 0.3;
        p.drawRect(QRectF(r.left() + 2, y, r.width() * 0.1, step * 0.4));
        p.drawRect(QRectF(r.right() - 2 - r.width() * 0.1, y, r.width() * 0.1, step * 0.4));
    }
    // The picture frame is inset 20% of the width and 12% of the height, which clears the sprocket
    // holes at 2 plus 10% of the width on each side.
    const QRectF frame = r.adjusted(r.width() * 0.2, r.height() * 0.12, -r.width() * 0.2, -r.height() * 0.12);
    p.setBrush(kSky);
    p.drawRect(frame);
    // The play version shows an amber triangle in the frame, the still version a green hill.
    if (play) {
        p.setBrush(kAmber);
        p.drawPath(triangleRight(frame.adjusted(frame.width() * 0.3, frame.height() * 0.25,
                                                -frame.width() * 0.22, -frame.height() * 0.25)));
    } else {
        p.setBrush(kGreen);
        QPainterPath hill;
        hill.moveTo(frame.bottomLeft());
        hill.lineTo(frame.left() + frame.width() * 0.45, frame.top() + frame.height() * 0.45);
        hill.lineTo(frame.bottomRight());
        p.drawPath(hill);
    }
}

// Toolbar pictures: the coloured icon and its mask partner (black where the
// icon is drawn, white elsewhere).
void toolbarPair(const QString& file, const QString& maskFile, const Draw& body)
{
    const int size = 32;
    // The symbol is drawn once on a transparent layer so its alpha can be read for the mask.
    QImage shape(size, size, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        body(p, QRectF(0, 0, size, size));
    }
    QImage icon = blank(size, size);
    QImage mask = blank(size, size);
    {
        // The icon is the symbol composited onto white.
        QPainter p(&icon);
        p.drawImage(0, 0, shape);
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Inverting alpha gives black where the symbol is solid, white where it is empty and
            // grey on antialiased edges; an alpha of 128 gives a grey of 127.
            const int a = qAlpha(shape.pixel(x, y));
            mask.setPixel(x, y, qRgb(255 - a, 255 - a, 255 - a));
        }
    save(icon, file);
    save(mask, maskFile);
}

QColor muted(QColor c)
{
    // Two parts of the colour's own grey to one part of a fixed light tint, so unlit steps look
    // faded but keep their light and dark.
    const int g = qGray(c.rgb());
    return QColor((g * 2 + 0xc8) / 3, (g * 2 + 0xcc) / 3, (g * 2 + 0xd2) / 3);
}

// The four steps of the step strip, and the three connectors between them.
void stepIcon(QPainter& p, QRectF r, int step, bool lit)
{
    // Every colour of an unlit step goes through muted; lit steps keep the palette.
    auto c = [&](QColor col) { return lit ? col : muted(col); };
    const QRectF d = QRectF(0, 0, 40, 40);
    // The icons are designed in a 40 x 40 space; dividing by 46 leaves three design units of
    // margin on each side, so for a 53 x 48 canvas s is about 1.04 and the design takes about 42
    // pixels.
    const double s = std::min(r.width(), r.height()) / 46.0;
    // Puts the design's centre (20, 20) on the centre of r, however r is shaped.
    p.translate(r.center().x() - 20 * s, r.center().y() - 20 * s);
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    switch (step) {
    case 1: // pictures come in: a stack of photos
        p.setBrush(c(kGrey));
        p.drawRect(QRectF(8, 4, 28, 22));
        p.setBrush(c(kDeepBlue));
        p.drawRect(QRectF(4, 10, 28, 22));
        p.setBrush(c(kSky));
        p.drawRect(QRectF(6, 12, 24, 18));
        p.setBrush(c(kGreen));
        {
            QPainterPath hill;
            hill.moveTo(6, 30);
            hill.lineTo(16, 19);
            hill.lineTo(30, 30);
            p.drawPath(hill);
        }
        p.setBrush(c(kAmber));
        p.drawEllipse(QRectF(22, 14, 5, 5));
        p.setBrush(c(kGreen).darker(110));
        // A green badge with a white plus on the photo stack.
        p.drawEllipse(QRectF(24, 26, 14, 14));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(30, 28, 2, 10));
        p.drawRect(QRectF(26, 32, 10, 2));
        break;
    case 2: // where the album goes: a folder
        p.setBrush(c(kAmber).darker(115));
        p.drawRoundedRect(QRectF(2, 8, 16, 8), 2, 2);
        p.drawRoundedRect(QRectF(2, 11, 36, 24), 3, 3);
        p.setBrush(c(kAmber));
        p.drawRoundedRect(QRectF(2, 16, 36, 20), 3, 3);
        break;
    case 3: // how it looks: a palette-like gear
        p.setBrush(c(kBlue));
        // Eight rounded teeth, 45 degrees apart about (20, 20), under a disc with a white hole.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(20, 20);
            p.rotate(i * 45);
            p.drawRoundedRect(QRectF(-4, -19, 8, 10), 2, 2);
            p.restore();
        }
        p.drawEllipse(QRectF(5, 5, 30, 30));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(13, 13, 14, 14));
        break;
    case 4: // build the web album: a globe
        p.setBrush(c(kBlue));
        p.drawEllipse(d.adjusted(2, 2, -2, -2));
        // Meridian, equator and two parallels in white 2-pixel lines over the blue disc.
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(12, 2, 16, 36));
        p.drawLine(QPointF(2, 20), QPointF(38, 20));
        p.drawLine(QPointF(20, 2), QPointF(20, 38));
        p.drawLine(QPointF(6, 11), QPointF(34, 11));
        p.drawLine(QPointF(6, 29), QPointF(34, 29));
        break;
    }
}

QImage stepConnector(int w, int h, bool lit)
{
    return draw(w, h, [&](QPainter& p, QRectF r) {
        const QColor col = lit ? kAmber : muted(kAmber);
        p.setPen(QPen(col, 3, Qt::DotLine, Qt::RoundCap));
        // Wider than tall runs across, otherwise down; all four connectors in makeAll are taller
        // than wide, so they take the downward branch.
        const bool across = w > h;
        if (across) {
            // The dotted line stops 7 pixels short across and 9 pixels short down to leave room
            // for the head.
            p.drawLine(QPointF(2, r.center().y()), QPointF(r.right() - 7, r.center().y()));
        } else {
            p.drawLine(QPointF(r.center().x(), 2), QPointF(r.center().x(), r.bottom() - 9));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        // Half the head's width, capped for wide pictures: every connector here is at least 16
        // wide, so hw is 16 / 2 - 1 = 7.
        const double hw = std::min(w, 16) / 2.0 - 1;
        QPainterPath head;
        if (across) {
            head.moveTo(r.right() - 1, r.center().y());
            head.lineTo(r.right() - 8, r.center().y() - hw);
            head.lineTo(r.right() - 8, r.center().y() + hw);
        } else {
            head.moveTo(r.center().x(), r.bottom() - 1);
            head.lineTo(r.center().x() - hw, r.bottom() - 9);
            head.lineTo(r.center().x() + hw, r.bottom() - 9);
        }
        head.closeSubpath();
        p.drawPath(head);
    });
}

// Page-layout previews of the album types.
QImage albumType(int kind)
{
    return draw(150, 150, [&](QPainter& p, QRectF r) {
        p.setPen(QPen(kGrey, 1));
        p.setBrush(QColor(0xf6, 0xf8, 0xfa));
        // Half-pixel offsets put the 1-pixel border on pixel centres so it stays sharp under
        // antialiasing.
        p.drawRect(r.adjusted(4.5, 4.5, -5.5, -5.5));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(12, 11, 126, 8)); // page title bar
        auto thumb = [&](QRectF t) {
            p.setBrush(kSky);
            p.drawRect(t);
            p.setBrush(kGreen);
            QPainterPath hill;
            hill.moveTo(t.bottomLeft());
            hill.lineTo(t.left() + t.width() * 0.4, t.top() + t.height() * 0.45);
            hill.lineTo(t.bottomRight());
            p.drawPath(hill);
        };
        // A 3 x 3 grid, 42 across and 38 down; the last column starts at 16 + 84 = 100 and ends at
        // 134.
        if (kind == 0) { // thumbnails in rows
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    thumb(QRectF(16 + col * 42, 28 + row * 38, 34, 28));
            p.setBrush(kGrey);
            p.drawRect(QRectF(40, 136, 70, 3));
        } else if (kind == 1) { // large picture above a strip of thumbnails
            thumb(QRectF(22, 26, 106, 80));
            p.setPen(QPen(kGrey, 1));
            p.drawLine(QPointF(10, 114.5), QPointF(140, 114.5));
            p.setPen(Qt::NoPen);
            for (int col = 0; col < 5; ++col)
                thumb(QRectF(14 + col * 25, 120, 20, 16));
        } else { // a column of thumbnails beside a large picture
            for (int row = 0; row < 5; ++row)
                thumb(QRectF(12, 26 + row * 23, 24, 18));
            p.setPen(QPen(kGrey, 1));
            p.drawLine(QPointF(42.5, 24), QPointF(42.5, 140));
            p.setPen(Qt::NoPen);
            thumb(QRectF(52, 40, 84, 70));
        }
    });
}

// The sample photo of the font and header previews: hills under a sky.
QImage samplePhoto(int w, int h)
{
    return draw(w, h, [&](QPainter& p, QRectF r) {
        QLinearGradient sky(r.topLeft(), r.bottomLeft());
        sky.setColorAt(0, QColor(0x4a, 0x90, 0xd9));
        sky.setColorAt(1, QColor(0xc5, 0xe3, 0xf7));
        p.fillRect(r, sky);
        p.setPen(Qt::NoPen);
        p.setBrush(kAmber);
        // The same w * 0.22 for both width and height keeps the sun round whatever the picture's
        // shape.
        p.drawEllipse(QRectF(w * 0.62, h * 0.12, w * 0.22, w * 0.22));
        p.setBrush(QColor(0x5b, 0x8c, 0x3e));
        QPainterPath far;
        far.moveTo(0, h * 0.7);
        far.cubicTo(w * 0.3, h * 0.4, w * 0.5, h * 0.55, w, h * 0.6);
        far.lineTo(w, h);
        far.lineTo(0, h);
        p.drawPath(far);
        p.setBrush(QColor(0x3d, 0x6e, 0x2a));
        QPainterPath nearHill;
        nearHill.moveTo(0, h * 0.85);
        nearHill.cubicTo(w * 0.4, h * 0.7, w * 0.7, h * 0.95, w, h * 0.8);
        nearHill.lineTo(w, h);
        nearHill.lineTo(0, h);
        p.drawPath(nearHill);
    });
}

// One tile of the index-page preview: T table border, B thumbnail border,
// A alignment (1 right, 2 centre, 3 left).
QImage indexTile(int t, int b, int a)
{
    return draw(22, 22, [&](QPainter& p, QRectF r) {
        if (t) {
            p.setPen(QPen(kGrey, 1));
            p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        const double size = 12;
        // For a 12-pixel thumbnail in 22 pixels: right alignment puts it at 7, left at 3, centre
        // at 5.
        const double x = a == 1 ? 22 - 3 - size : a == 3 ? 3 : (22 - size) / 2;
        const QRectF th(x, 5, size, size);
        p.setPen(Qt::NoPen);
        p.setBrush(kSky);
        p.drawRect(th);
        p.setBrush(kGreen);
        QPainterPath hill;
        hill.moveTo(th.bottomLeft());
        hill.lineTo(th.left() + 5, th.top() + 6);
        hill.lineTo(th.bottomRight());
        p.drawPath(hill);
        // The thumbnail border wraps the thumbnail by half a pixel so its 1-pixel line lands on
        // whole pixels.
        if (b) {
            p.setPen(QPen(kDark, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(th.adjusted(-0.5, -0.5, 0.5, 0.5));
        }
    });
}

// Area labels of the template wizard.
QImage areaLabel(const QString& text, QColor col)
{
    return draw(100, 25, [&](QPainter& p, QRectF r) {
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
        p.setPen(Qt::white);
        p.setFont(font(13));
        // White bold 13-pixel text centred on the coloured rounded box.
        p.drawText(r, Qt::AlignCenter, text);
    });
}

QImage digit(int n)
{
    return draw(16, 23, [&](QPainter& p, QRectF r) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(0.5, 2.5, 15, 18), 5, 5);
        p.setPen(Qt::white);
        p.setFont(font(14));
        p.drawText(QRectF(0, 2, 16, 19), Qt::AlignCenter, QString::number(n));
    });
}

void makeAll()
{
    // Step strip: canvas order 1, connector, 2, connector, 3, connector, 4, connector.
    struct Step { const char* file; int w, h; int step; };
    // Each picture is drawn lit and unlit; step 0 marks a connector, and a lit "5" is saved as
    // "5.gif" and an unlit one as "5t.gif", which save writes with ".png" appended.
    const Step steps[] = {
        {"1", 53, 48, 1}, {"5", 22, 48, 0}, {"2", 67, 50, 2}, {"6", 26, 100, 0},
        {"3", 50, 76, 3}, {"7", 21, 98, 0}, {"4", 54, 87, 4}, {"8", 31, 100, 0},
    };
    for (const Step& s : steps)
        for (bool lit : {true, false}) {
            const QString file = QString::fromLatin1(s.file) + (lit ? "" : "t") + ".gif";
            if (s.step == 0)
                save(stepConnector(s.w, s.h, lit), file);
            else
                save(draw(s.w, s.h, [&](QPainter& p, QRectF r) { stepIcon(p, r, s.step, lit); }), file);
        }
    // The digits 1 to 3 as number1.pct to number3.pct.
    for (int n = 1; n <= 3; ++n)
        save(digit(n), QStringLiteral("number%1.pct").arg(n));

    save(bevelIcon(35, 31, [](QPainter& p, QRectF r) {
        // A red X of two crossing strokes, 14 pixels each way, centred.
        p.setPen(QPen(kRed, 4, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = r.center();
        p.drawLine(c + QPointF(-7, -7), c + QPointF(7, 7));
        p.drawLine(c + QPointF(-7, 7), c + QPointF(7, -7));
    }), QStringLiteral("delete.pct"));
    save(bevelArrow(35, 31, 'u'), QStringLiteral("up.pct"));
    save(bevelArrow(35, 31, 'd'), QStringLiteral("down.pct"));
    save(bevelArrow(35, 31, 'l'), QStringLiteral("left.pct"));
    save(bevelArrow(35, 31, 'r'), QStringLiteral("right.pct"));
    save(bevelIcon(35, 31, [](QPainter& p, QRectF r) {
        const QRectF ring(r.center().x() - 8, r.center().y() - 8, 16, 16);
        p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::FlatCap));
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock: the
        // ring starts at 100 degrees and runs 290, leaving a gap near the top where the arrowhead
        // sits.
        p.drawArc(ring, 100 * 16, 290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        QPainterPath head;
        head.moveTo(ring.center().x() - 1, ring.top() - 5);
        head.lineTo(ring.center().x() + 6, ring.top());
        head.lineTo(ring.center().x() - 1, ring.top() + 5);
        head.closeSubpath();
        p.drawPath(head);
    }), QStringLiteral("refresh.pct"));
    save(descMove(true), QStringLiteral("newupPict.pct"));
    save(descMove(false), QStringLiteral("newdownPict.pct"));

    // A green tick as a round-joined three-point polyline.
    save(draw(24, 25, [](QPainter& p, QRectF) {
        p.setPen(QPen(kGreen, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, 13), QPointF(10, 19), QPointF(20, 5)}));
    }), QStringLiteral("check.pct"));
    // film.pict and film2.pict show the still frame; film.pct shows the play triangle.
    save(draw(32, 32, [](QPainter& p, QRectF r) { filmStrip(p, r.adjusted(4, 1, -4, -1), kDark, false); }),
         QStringLiteral("film.pict"));
    save(draw(35, 36, [](QPainter& p, QRectF r) { filmStrip(p, r.adjusted(5, 1, -5, -1), kDark, true); }),
         QStringLiteral("film.pct"));
    save(draw(43, 47, [](QPainter& p, QRectF r) { filmStrip(p, r.adjusted(6, 2, -6, -2), kDeepBlue, false); }),
         QStringLiteral("film2.pict"));

    // Toolbar icons and their masks.
    toolbarPair(QStringLiteral("Barpage.pct"), QStringLiteral("Barpage1.pict"), [](QPainter& p, QRectF) {
        // A page with a folded corner, text lines and an amber plus badge.
        QPainterPath page;
        page.moveTo(7, 2); page.lineTo(20, 2); page.lineTo(26, 8); page.lineTo(26, 30); page.lineTo(7, 30);
        page.closeSubpath();
        p.setPen(QPen(kDark, 1.5));
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.setBrush(kSky);
        p.drawPolygon(QPolygonF({QPointF(20, 2), QPointF(20, 8), QPointF(26, 8)}));
        p.setPen(QPen(kGrey, 1.5));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(11, 14 + i * 4), QPointF(22, 14 + i * 4));
        p.setPen(Qt::NoPen);
        p.setBrush(kAmber);
        p.drawEllipse(QRectF(18, 20, 12, 12));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(24, 22.5), QPointF(24, 29.5));
        p.drawLine(QPointF(20.5, 26), QPointF(27.5, 26));
    });
    // A disk shape: blue body, white label with a dark slot, and a light lower plate.
    toolbarPair(QStringLiteral("Barsave.pct"), QStringLiteral("Barsave1.pct"), [](QPainter& p, QRectF) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(3, 3, 26, 26), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 3, 16, 10));
        p.setBrush(kDeepBlue);
        p.drawRect(QRectF(18, 5, 4, 6));
        p.setBrush(QColor(0xe8, 0xee, 0xf4));
        p.drawRect(QRectF(7, 17, 18, 12));
    });
    toolbarPair(QStringLiteral("Barfolder.pct"), QStringLiteral("Barfolder1.pict"), [](QPainter& p, QRectF) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAmber.darker(115));
        p.drawRoundedRect(QRectF(2, 6, 12, 6), 2, 2);
        p.drawRoundedRect(QRectF(2, 9, 26, 19), 2, 2);
        p.setBrush(kAmber);
        QPainterPath front;
        front.moveTo(6, 14); front.lineTo(31, 14); front.lineTo(27, 28); front.lineTo(2, 28);
        front.closeSubpath();
        p.drawPath(front);
    });
    toolbarPair(QStringLiteral("Baradvanced.pct"), QStringLiteral("Baradvanced1.pict"), [](QPainter& p, QRectF) {
        // Eight square teeth 45 degrees apart round a disc with a white hole: a gear.
        p.setPen(Qt::NoPen);
        p.setBrush(kGrey.darker(130));
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(16, 16);
            p.rotate(i * 45);
            p.drawRect(QRectF(-3, -15, 6, 6));
            p.restore();
        }
        p.drawEllipse(QRectF(5, 5, 22, 22));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(11, 11, 10, 10));
    });
    toolbarPair(QStringLiteral("Barhelp.pct"), QStringLiteral("Barhelp1.pict"), [](QPainter& p, QRectF r) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(r.adjusted(2, 2, -2, -2));
        p.setPen(Qt::white);
        p.setFont(font(21));
        // Shifted down one pixel so the question mark sits visually centred in the circle.
        p.drawText(r.adjusted(0, 1, 0, 0), Qt::AlignCenter, QStringLiteral("?"));
    });

    // Navigation arrows: the default set and sets 1 to 10.
    const char dirs[] = {'l', 'u', 'r'};
    const char* names[] = {"left", "up", "right"};
    // The default set uses names such as aleft.jpg; sets 1 to 10 use names such as arrow3up.jpg,
    // 33 JPEGs in all.
    for (int i = 0; i < 3; ++i)
        save(navArrow(0, dirs[i]), QStringLiteral("a%1.jpg").arg(QLatin1String(names[i])));
    for (int set = 1; set <= 10; ++set)
        for (int i = 0; i < 3; ++i)
            save(navArrow(set, dirs[i]), QStringLiteral("arrow%1%2.jpg").arg(set).arg(QLatin1String(names[i])));

    save(draw(250, 75, [](QPainter& p, QRectF r) {
        p.setPen(QPen(kDeepBlue, 2));
        p.setBrush(QColor(0xf2, 0xf7, 0xfc));
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 12, 12);
        p.setPen(Qt::NoPen);
        // save and restore keep filmStrip's pen and brush from carrying over to the text.
        p.save();
        filmStrip(p, QRectF(14, 12, 34, 51), kDeepBlue, false);
        p.restore();
        p.setPen(kDark);
        p.setFont(font(12, false));
        p.drawText(QRectF(60, 12, 180, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Created with"));
        p.setPen(kBlue);
        p.setFont(font(16));
        p.drawText(QRectF(60, 30, 185, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pellivo Web Albums"));
    }), QStringLiteral("pellivo_created.gif"));

    save(albumType(0), QStringLiteral("regular.gif"));
    save(albumType(1), QStringLiteral("horz.gif"));
    save(albumType(2), QStringLiteral("vert.gif"));
    save(samplePhoto(46, 49), QStringLiteral("normal.gif"));
    // Twelve tiles, one per table border, thumbnail border and alignment, named by the three
    // digits; img012.gif has no table border, a thumbnail border and centre alignment.
    for (int t = 0; t <= 1; ++t)
        for (int b = 0; b <= 1; ++b)
            for (int a = 1; a <= 3; ++a)
                save(indexTile(t, b, a), QStringLiteral("img%1%2%3.gif").arg(t).arg(b).arg(a));

    save(areaLabel(QStringLiteral("Title"), kBlue), QStringLiteral("title.pct"));
    save(areaLabel(QStringLiteral("Head"), kDeepBlue), QStringLiteral("head.pct"));
    save(areaLabel(QStringLiteral("Body"), kGreen), QStringLiteral("body.pct"));
    save(areaLabel(QStringLiteral("Header"), kAmber.darker(110)), QStringLiteral("header.pct"));
    save(areaLabel(QStringLiteral("Table"), QColor(0x7b, 0x4f, 0xa8)), QStringLiteral("table.pct"));
    save(areaLabel(QStringLiteral("Footer"), kRed), QStringLiteral("footer.pct"));

    // The turn comes after the blue disc, so only the white triangle is rotated; 'l' turns it 180
    // degrees.
    for (char dir : {'l', 'r'})
        save(draw(19, 19, [&](QPainter& p, QRectF r) {
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
            turn(p, r, degreesFor(dir));
            p.setBrush(Qt::white);
            p.drawPath(triangleRight(r.adjusted(7, 5, -5, -5)));
        }), dir == 'l' ? QStringLiteral("leftAssit.pict") : QStringLiteral("rightAssit.pict"));
    save(draw(32, 32, [](QPainter& p, QRectF) { // the assistant: a wand with a spark
        p.setPen(QPen(kDark, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 27), QPointF(20, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(kAmber);
        QPainterPath star;
        // Ten points 36 degrees apart alternate between the outer radius 8.5 and the inner 3.5,
        // starting straight up from the spark's centre (23, 9); the first point starts the path.
        for (int i = 0; i < 10; ++i) {
            const double rad = (i % 2 ? 3.5 : 8.5);
            const double ang = M_PI / 5 * i - M_PI / 2;
            const QPointF pt(23 + rad * std::cos(ang), 9 + rad * std::sin(ang));
            i ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
    }), QStringLiteral("assit.pict"));

    // A small page icon with three text lines, on a transparent background.
    save(bevelIcon(16, 16, [](QPainter& p, QRectF) {
        QPainterPath page;
        page.moveTo(3, 1); page.lineTo(10, 1); page.lineTo(13, 4); page.lineTo(13, 15); page.lineTo(3, 15);
        page.closeSubpath();
        p.setPen(QPen(kDark, 1));
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.setPen(QPen(kGrey, 1));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(5, 7.5 + i * 2.5), QPointF(11, 7.5 + i * 2.5));
    }), QStringLiteral("picFile.pct"));
    // A small folder icon: a darker tab and back, then a lighter front.
    save(bevelIcon(16, 16, [](QPainter& p, QRectF) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAmber.darker(115));
        p.drawRoundedRect(QRectF(1, 3, 6, 3), 1, 1);
        p.drawRoundedRect(QRectF(1, 4, 14, 10), 1, 1);
        p.setBrush(kAmber);
        p.drawRoundedRect(QRectF(1, 6, 14, 8), 1, 1);
    }), QStringLiteral("picFolder.pct"));

    save(draw(150, 128, [](QPainter& p, QRectF) { // the About logo: framed photos and the name
        p.save();
        // The back card is turned 8 degrees about (75, 52); the restore afterwards keeps the front
        // frame and text upright.
        p.translate(75, 52);
        p.rotate(-8);
        p.setPen(QPen(kGrey, 1));
        p.setBrush(QColor(0xfa, 0xfa, 0xfa));
        p.drawRect(QRectF(-46, -34, 80, 62));
        p.restore();
        p.setPen(QPen(kDeepBlue, 2));
        p.setBrush(QColor(0xfe, 0xfe, 0xfe));
        p.drawRect(QRectF(38, 16, 80, 62));
        // The sample photo, 70 x 52, inset 5 pixels inside the 80 x 62 front frame.
        p.drawImage(QPointF(43, 21), samplePhoto(70, 52));
        p.setPen(kBlue);
        p.setFont(font(24));
        p.drawText(QRectF(0, 84, 150, 30), Qt::AlignCenter, QStringLiteral("Pellivo"));
        p.setPen(kDark);
        p.setFont(font(10, false));
        p.drawText(QRectF(0, 110, 150, 16), Qt::AlignCenter, QStringLiteral("Web Albums"));
    }), QStringLiteral("pellivo_new.pct"));
}

// Frame pictures for the watermark editor's frame choice, installed into the
// support folder: a border with a clear middle.
void makeFrames(const QString& dir)
{
    QDir().mkpath(dir);
    auto frame = [&](const QString& file, const std::function<void(QPainter&)>& body) {
        // Transparent 400 x 300 pictures, so the middle stays clear and only the border covers the
        // image.
        QImage img(400, 300, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        body(p);
        p.end();
        img.save(dir + QLatin1Char('/') + file, "PNG");
    };
    frame(QStringLiteral("Thin black.png"), [](QPainter& p) {
        // A 12-pixel pen centred on a rectangle 6 pixels in covers exactly the outer 12 pixels;
        // the miter join keeps the corners square.
        p.setPen(QPen(Qt::black, 12, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(6, 6, 388, 288));
    });
    frame(QStringLiteral("Wood.png"), [](QPainter& p) {
        QLinearGradient g(0, 0, 400, 300);
        g.setColorAt(0, QColor(0x8b, 0x5a, 0x2b));
        g.setColorAt(0.5, QColor(0xb0, 0x7a, 0x43));
        g.setColorAt(1, QColor(0x6e, 0x43, 0x1d));
        // A QPainterPath fills with the odd-even rule by default, so the inner rectangle becomes a
        // hole and only the 28-pixel border is painted.
        QPainterPath border;
        border.addRect(QRectF(0, 0, 400, 300));
        border.addRect(QRectF(28, 28, 344, 244));
        p.fillPath(border, g);
        p.setPen(QPen(QColor(0x4a, 0x2c, 0x10), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(27, 27, 346, 246));
    });
    frame(QStringLiteral("Rounded white.png"), [](QPainter& p) {
        QPainterPath border;
        border.addRect(QRectF(0, 0, 400, 300));
        // The same odd-even hole, with a rounded inner edge of radius 24.
        border.addRoundedRect(QRectF(20, 20, 360, 260), 24, 24);
        p.fillPath(border, Qt::white);
    });
}

} // namespace

int main(int argc, char** argv)
{
    // A GUI application object is needed before fonts and text drawing can be used.
    QGuiApplication app(argc, argv);
    // Exits with status 2 when no output folder is given.
    if (argc < 2) {
        std::fprintf(stderr, "usage: picgen <output folder>\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    // The folder is made first because save writes into it and does not create it.
    QDir().mkpath(outDir);
    makeAll();
    // The frame folder is optional; without a second argument no frame pictures are written.
    if (argc > 2)
        makeFrames(QString::fromLocal8Bit(argv[2]));
    return 0;
}
