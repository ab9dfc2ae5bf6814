#include "import/importform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "imagelist/imagelist.h"
#include "platform/folderitem.h"
#include "platform/picture.h"
#include "watermark/orientation.h"

namespace importform {

QFont font(int pixels)
{
    QFont f = QApplication::font();
    if (pixels > 0)
        f.setPixelSize(pixels);
    return f;
}

QFont smallFont()
{
    QFont f = QApplication::font();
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
    if (w > 400 && h < 250)
        return QSize(400, std::max(1, int(400.0 * h / w)));
    if (h < 250)
        return QSize(w, h);
    return QSize(std::max(1, int(250.0 * w / h)), 250);
}

Preview uprightPreview(const FolderItem& file, QSize (*fit)(int w, int h),
                       const std::function<QImage(const QString& path, QSize target)>& read)
{
    const QString code = imagelist::firstRotation(file);
    const bool quarter = code == QLatin1String("1") || code == QLatin1String("3");
    auto upright = [quarter](QSize s) { return quarter ? s.transposed() : s; };
    Preview result;
    result.fileSize = picture::headerSize(file.path());
    const QSize standing = upright(result.fileSize);
    const QSize target = result.fileSize.isValid() ? upright(fit(standing.width(), standing.height())) : QSize();
    QImage pic = read(file.path(), target);
    if (pic.isNull())
        return {};
    mirrorBack(pic, exifMirror(file.path()));
    if (!result.fileSize.isValid())
        result.fileSize = pic.size();
    const QSize shown = fit(upright(result.fileSize).width(), upright(result.fileSize).height());
    QImage preview(shown, QImage::Format_ARGB32);
    if (preview.isNull())
        return {};
    preview.fill(Qt::white);
    QPainter p(&preview);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), shown), imagelist::turned(pic, code));
    p.end();
    result.image = preview;
    return result;
}

} // namespace importform
