// The rotation code of the selected image: the four rotation buttons as one
// radio group, their turned preview, and the carry between buttons and codes.
#include <cmath>

#include "framework/guard.h"
#include "imagelist/imagelist.h"
#include "mainwindow/main.h"
#include "settings/vars.h"

namespace {

// Maps a rotation code to its button: 1, 2 and 3 give the 90, 180 and 270 buttons, and any other
// value, including 0, -1 or an out-of-range code, gives the 0 button.
fw::BevelButton* buttonFor(Main& m, int code)
{
    switch (code) {
    case 1: return m.rotate90Button;
    case 2: return m.rotate180Button;
    case 3: return m.rotate270Button;
    default: return m.rotate0Button;
    }
}

// Checks the button of `code` and unchecks the other three. A code outside 0 to 3, such as the -1
// that setrotation2 passes, leaves all four unchecked, since `c == code` never holds.
void pressOnly(Main& m, int code)
{
    for (int c = 0; c < 4; ++c)
        buttonFor(m, c)->setChecked(c == code);
}

void showOnCanvas(Main& m, const QImage& pic)
{
    // The canvas is sized to the picture before the backdrop is set, so the picture shows at its
    // own size; repaint draws at once rather than waiting for the event loop.
    m.PCanvas->resize(pic.size());
    m.PCanvas->setBackdrop(pic);
    m.PCanvas->repaint();
}

} // namespace

void imagelist::showRotationCode(Main& m, const QString& code)
{
    static const QStringList codes{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // indexOf gives -1 for a code not in the list (an empty string, "4"), and max turns that into
    // 0, so the 0 button is pressed.
    pressOnly(m, std::max<int>(0, codes.indexOf(code)));
}

void Main::pressRotation(int code)
{
    static const char* const names[] = {"Error in Bevel0", "Error in Bevel90", "Error in Bevel180",
                                        "Error in Bevel270"};
    // The clamp keeps the message index inside the four names, so code 7 reports "Error in
    // Bevel270".
    fw::guardMessage(QString::fromLatin1(names[std::clamp(code, 0, 3)]), [this, code] {
        if (vars.holdpic.isNull()) {
            // Nothing to turn: "0" is pressed, and the image takes what the
            // buttons now say at once, as after any other press.
            rotate0Button->setChecked(true);
            // Skipped when nothing is selected (lb of -1) or lb is past the album's end, so
            // setrotation is only given an index inside the album.
            if (albumModel.lb >= 0 && albumModel.lb < albumModel.contents.size()) {
                setrotation(albumModel.lb);
                OrderBox->setCell(albumModel.lb, 4, vars.rotation.value(albumModel.lb));
            }
            return;
        }
        showOnCanvas(*this, imagelist::turnedPreview(vars.holdpic, QString::number(code)));
        // The buttons must be pressed before setrotation, which reads the stored code back from
        // whichever button is checked.
        pressOnly(*this, code);
        // The press turns the image the panel shows, the selected one, and
        // is in the album at once: a save right after it keeps the turn.
        if (albumModel.lb >= 0 && albumModel.lb < albumModel.contents.size()) {
            setrotation(albumModel.lb);
            OrderBox->setCell(albumModel.lb, 4, vars.rotation.value(albumModel.lb));
        }
    });
}

void Main::setrotation(int index)
{
    // Takes the code from the first checked button in the order 0, 90, 180, 270; with none checked
    // the code stays "0". For example, with the 180 button checked, "2" is stored.
    fw::guardMessage(QStringLiteral("Error in Set Rotation"), [this, index] {
        QString code = QStringLiteral("0");
        if (rotate0Button->isChecked())
            code = QStringLiteral("0");
        else if (rotate90Button->isChecked())
            code = QStringLiteral("1");
        else if (rotate180Button->isChecked())
            code = QStringLiteral("2");
        else if (rotate270Button->isChecked())
            code = QStringLiteral("3");
        // A reference into vars.rotation, so assigning to it changes the stored list in place.
        QString& stored = imagelist::at(vars.rotation, index);
        // albumChanged runs only on a real change, so pressing the already-pressed button does not
        // mark the album as changed.
        if (stored != code) {
            stored = code;
            albumChanged();
        }
    });
}

void Main::setrotation2(int index)
{
    // Works the other way from setrotation: the stored code of `index` drives the buttons and the
    // canvas. "0", an empty code or any other value presses the 0 button and leaves the canvas as
    // it is.
    fw::guardMessage(QStringLiteral("Error in Set Rotation2"), [this, index] {
        pressOnly(*this, -1);
        const QString c = imagelist::at(vars.rotation, index);
        if (c == QLatin1String("1") || c == QLatin1String("2") || c == QLatin1String("3")) {
            if (vars.holdpic.isNull())
                throw fw::Failure("no preview picture to turn");
            showOnCanvas(*this, imagelist::turnedPreview(vars.holdpic, c));
            pressOnly(*this, c.toInt());
            return;
        }
        rotate0Button->setChecked(true);
    });
}

void Main::scaleit(QImage& pic, double factor)
{
    // Scales `pic` in place by nearest neighbour: each target pixel copies the source pixel at
    // floor(x / factor). For example, w = 400 and factor 0.5 give nw = 200, and x = 199 reads
    // source column 398.
    const int w = pic.width(), h = pic.height();
    const int nw = int(std::lround(factor * w)), nh = int(std::lround(factor * h));
    // Refuses empty pictures and factors that round a side to zero. For example, factor 0.001 on a
    // 400-pixel width gives lround(0.4) = 0. On refusal `pic` is left unchanged.
    if (w <= 0 || h <= 0 || nw <= 0 || nh <= 0 || !std::isfinite(factor)) {
        imagelist::limitedMessage(QStringLiteral("Error in Scaleit"));
        return;
    }
    QImage scaled(nw, nh, QImage::Format_ARGB32);
    // A size too large to allocate gives a null image here.
    if (scaled.isNull()) {
        imagelist::limitedMessage(QStringLiteral("Error in Scaleit"));
        return;
    }
    // Both images are 32-bit ARGB, so each scan line reads and writes as one QRgb per pixel.
    const QImage source = pic.convertToFormat(QImage::Format_ARGB32);
    const double inverse = 1.0 / factor;
    for (int y = 0; y < nh; ++y) {
        // With nh the rounded product, (nh - 1) / factor stays below h, so the clamp only catches
        // floating-point rounding that lands on row h.
        const int sy = std::min(int(y * inverse), h - 1);
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < nw; ++x)
            out[x] = in[std::min(int(x * inverse), w - 1)];
    }
    pic = scaled;
}
