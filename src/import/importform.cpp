/*
 * Builds the import windows' fonts and controls and their upright previews. A fit function such as
 * addImagesPreviewSize or batchPreviewSize turns a picture's standing size into the size shown;
 * uprightPreview reads, mirrors, turns and draws the picture at once, while showUprightPreview
 * either calls it or, for a file previewaside says to decode aside, shows a white pending image
 * and lets a worker on the lane deliver the real one.
 */
#include "import/importform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "imagelist/imagelist.h"
#include "imagelist/previewaside.h"
#include "platform/folderitem.h"
#include "platform/picture.h"
#include "settings/appstate.h"
#include "watermark/orientation.h"

namespace importform {

QFont font(int pixels)
{
    QFont f = QApplication::font();
    // Zero or a negative count keeps the application font's size.
    if (pixels > 0)
        f.setPixelSize(pixels);
    return f;
}

QFont smallFont()
{
    QFont f = QApplication::font();
    // Only fonts above one point are made smaller, so a 13-point font becomes 12 and a size never
    // reaches zero.
    if (f.pointSizeF() > 1)
        f.setPointSizeF(f.pointSizeF() - 1);
    return f;
}

QLabel* label(const QString& text, int pixels)
{
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font(pixels));
    return l;
}

QPushButton* button(const QString& caption, int pixels)
{
    auto* b = new QPushButton(caption);
    b->setFont(font(pixels));
    // Not auto-default, so a focused button never takes Return from the window's own default
    // handling.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* checkBox(const QString& caption, int pixels)
{
    auto* c = new QCheckBox(caption);
    c->setFont(font(pixels));
    return c;
}

QComboBox* orderPopup(int shown)
{
    auto* c = new QComboBox;
    c->setFont(font(9));
    for (int i = 1; i <= 6; ++i)
        c->addItem(QString::number(i));
    // Items are 1 to 6, so shown 1 selects index 0.
    c->setCurrentIndex(shown - 1);
    c->setEnabled(false);
    return c;
}

void makeGrey(QWidget* w)
{
    QPalette p = w->palette();
    const QColor grey(0x72, 0x72, 0x8C);
    p.setColor(QPalette::WindowText, grey);
    p.setColor(QPalette::Text, grey);
    p.setColor(QPalette::Disabled, QPalette::Text, grey);
    p.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    w->setPalette(p);
}

QSize addImagesPreviewSize(int w, int h)
{
    if (w <= 0 || h <= 0)
        return {};
    // Examples: 400 x 100 becomes 200 x 50 by width; 300 x 300 becomes 130 x 130 by height; 100 x
    // 80 stays as it is.
    if (w > 200 && h < 120)
        return QSize(200, std::max(1, int(200.0 * h / w)));
    if (h > 130)
        return QSize(std::max(1, int(130.0 * w / h)), 130);
    return QSize(w, h);
}

QSize batchPreviewSize(int w, int h)
{
    if (w <= 0 || h <= 0)
        return {};
    const int room = kBatchPreviewWidth, high = kBatchPreviewHeight;
    // The whole picture inside the canvas's room in the "Preview" frame,
    // narrowed or lowered by whichever side passes it, never enlarged.
    if (w > room && qint64(w) * high >= qint64(h) * room)
        return QSize(room, std::max(1, int(double(room) * h / w)));
    if (h > high)
        return QSize(std::max(1, int(double(high) * w / h)), high);
    return QSize(w, h);
}

namespace {

bool quarterTurn(const QString& code)
{
    // Codes 1 and 3 are the two that swap width and height.
    return code == QLatin1String("1") || code == QLatin1String("3");
}

QSize upright(QSize s, bool quarter)
{
    return quarter ? s.transposed() : s;
}

// `pic`, read from the file at `path`, mirrored back as its Exif orientation
// asks, turned by `code` and drawn on white at `shown`. Safe on a worker.
QImage drawnUpright(QImage pic, const QString& path, const QString& code, QSize shown)
{
    mirrorBack(pic, exifMirror(path));
    QImage preview(shown, QImage::Format_ARGB32);
    // An empty shown size gives a null image, and so no preview.
    if (preview.isNull())
        return {};
    preview.fill(Qt::white);
    QPainter p(&preview);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), shown), imagelist::turned(pic, code));
    p.end();
    return preview;
}

} // namespace

Preview uprightPreview(const FolderItem& file, QSize (*fit)(int w, int h),
                       const std::function<QImage(const QString& path, QSize target)>& read)
{
    const QString code = imagelist::firstRotation(file);
    const bool quarter = quarterTurn(code);
    Preview result;
    result.fileSize = picture::headerSize(file.path());
    const QSize standing = upright(result.fileSize, quarter);
    // The fit works on the standing size and its result is turned back, so the target is in the
    // file's stored orientation. Example with batchPreviewSize: a 4000 x 3000 file with code 1
    // stands 3000 x 4000, fits to 187 x 250 and is read at 250 x 187; no header size leaves the
    // target invalid and reads the whole picture.
    const QSize target = result.fileSize.isValid() ? upright(fit(standing.width(), standing.height()), quarter) : QSize();
    const QImage pic = read(file.path(), target);
    if (pic.isNull())
        return {};
    if (!result.fileSize.isValid())
        result.fileSize = pic.size();
    const QSize shownStanding = upright(result.fileSize, quarter);
    result.image = drawnUpright(pic, file.path(), code, fit(shownStanding.width(), shownStanding.height()));
    if (result.image.isNull())
        return {};
    return result;
}

void showUprightPreview(previewaside::Lane& lane, QObject* window, const FolderItem& file, QSize (*fit)(int w, int h),
                        const std::function<QImage(const QString& path, QSize target)>& read,
                        const std::function<void(const Preview&)>& show)
{
    // Whatever this file gives, a preview on its way for the one before is not shown.
    lane.moveOn();
    const QString path = file.path();
    const QSize fileSize = picture::headerSize(path);
    if (!previewaside::decodedAside(path, fileSize)) {
        show(uprightPreview(file, fit, read));
        return;
    }
    const QString code = imagelist::firstRotation(file);
    const bool quarter = quarterTurn(code);
    const QSize standing = upright(fileSize, quarter);
    const QSize shown = fit(standing.width(), standing.height());
    // A null blank, from an empty shown size, ends here with nothing shown and no work started.
    Preview blank{QImage(shown, QImage::Format_ARGB32), fileSize, true};
    if (blank.image.isNull())
        return;
    blank.image.fill(Qt::white);
    show(blank);
    // Read on the interface thread so the worker never touches appState.
    const bool anyFormat = appState.quick != 0;
    lane.start(
        window,
        [path, code, shown, target = upright(shown, quarter), anyFormat](const std::atomic<bool>& stop) {
            const QImage pic = previewaside::read(path, target, anyFormat, stop);
            // A stop raised during the read discards the picture even when one was decoded.
            return pic.isNull() || stop.load() ? QImage() : drawnUpright(pic, path, code, shown);
        },
        [show, fileSize](const QImage& image) { show(Preview{image, fileSize, false}); });
}

} // namespace importform
