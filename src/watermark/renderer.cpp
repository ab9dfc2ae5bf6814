// The watermark renderer's entry: a copy of the settings with the texts'
// markers filled from the source file, the working picture, the text shapes,
// their sizes and anchors, the prepared watermark image, one compositing
// pass. Working on a copy leaves the settings untouched whatever happens, and
// lets the drawing run away from the interface thread.
#include <QPainter>
#include <cstring>

#include "framework/dialogs.h"
#include "pages/descmarkers.h"
#include "platform/picturememory.h"
#include "watermark/markrender.h"

namespace watermark {

namespace {

// The working picture: `source` itself when nothing else holds it and it has
// no transparency (it is drawn into in place), else a copy over white. A copy
// gets the frame's margin round it, so the frame is drawn round it in place.
QImage workingPicture(QImage&& source, int margin)
{
    if (source.format() == QImage::Format_RGB32 && source.isDetached())
        return std::move(source);
    QImage working = picture::memory::blank(source.size(), QImage::Format_RGB32, margin);
    if (working.isNull())
        throw RenderFailure("no working picture");
    if (source.format() == QImage::Format_RGB32) {
        // An opaque picture drawn over white is the picture.
        const qsizetype row = qsizetype(source.width()) * 4;
        for (int y = 0; y < source.height(); ++y)
            std::memcpy(working.scanLine(y), source.constScanLine(y), size_t(row));
        return working;
    }
    working.fill(Qt::white);
    QPainter p(&working);
    p.drawImage(0, 0, source);
    return working;
}

} // namespace

QImage render(QImage source, Setup& setup, QStringList& messages)
{
    try {
        if (source.isNull())
            throw RenderFailure("no source picture");
        WaterVarsModule& w = setup.water;
        const bool transparencyMode = w.W1Type;
        Surfaces s;
        s.working = workingPicture(std::move(source),
                                   w.ShowFrame && !transparencyMode ? frameMargin(setup.frame) : 0);
        const int W = s.working.width(), H = s.working.height();

        const Line lines[2] = {lineOf(w, 1), lineOf(w, 2)};
        std::optional<TextShape> shapes[2];
        for (int i = 0; i < 2; ++i)
            if (!lines[i].text.isEmpty())
                shapes[i] = makeShape(lines[i], transparencyMode);
        LineMetrics m[2];
        for (int i = 0; i < 2; ++i)
            measureLine(lines[i], shapes[i] ? &*shapes[i] : nullptr, W, H, m[i]);
        placeLines(lines, m, W, H, w);

        prepareImage(w, H, W, messages);

        const TextShape* drawn[2] = {shapes[0] ? &*shapes[0] : nullptr, shapes[1] ? &*shapes[1] : nullptr};
        return composite(std::move(s), setup, drawn, lines, m, messages);
    } catch (...) {
        messages << QStringLiteral("Error in watermarkImg");
        return {};
    }
}

} // namespace watermark

namespace {

void show(const QStringList& messages)
{
    for (const QString& m : messages)
        fw::Dialogs::get().message(m);
}

} // namespace

namespace watermark {

QImage markWith(QImage source, const FolderItem& file, QStringList& messages,
                const std::function<void(const std::function<void()>&)>& runRender)
{
    bundledFamily(); // the font is registered on this thread
    Setup setup{WaterVars, FrameVars};
    if (!file.isNull()) {
        setup.water.W1Text = prefs::CreateNewDesc(file, WaterVars.W1Text);
        setup.water.W2Text = prefs::CreateNewDesc(file, WaterVars.W2Text);
    }
    QImage result;
    // The render reads only its own copy, so it may run anywhere.
    runRender([&] { result = render(std::move(source), setup, messages); });
    WaterVars.PicX = setup.water.PicX;
    WaterVars.PicY = setup.water.PicY;
    WaterVars.PicX2 = setup.water.PicX2;
    WaterVars.PicY2 = setup.water.PicY2;
    WaterVars.PicX3 = setup.water.PicX3;
    WaterVars.PicY3 = setup.water.PicY3;
    return result;
}

} // namespace watermark

QImage WaterVarsModule::WaterMarkImg(const QImage& source, const FolderItem& file, QStringList* messages)
{
    QStringList said;
    const QImage result =
        watermark::markWith(source, file, said, [](const std::function<void()>& render) { render(); });
    if (messages)
        *messages = said;
    else
        show(said);
    return result;
}

void WaterVarsModule::WaterMarkImgSubImg(int H, int W)
{
    QStringList said;
    watermark::subImg(WaterVars, H, W, said);
    show(said);
}

QImage WaterVarsModule::ScaleImg(const QImage& picture, int n, int mode)
{
    QStringList said;
    QImage out = watermark::scaleImg(picture, n, mode, said);
    show(said);
    return out;
}

QImage FrameVarsModule::DrawFrame(const QImage& picture)
{
    QImage out = watermark::drawFrame(FrameVars, picture);
    if (out.isNull())
        fw::Dialogs::get().message(QStringLiteral("error in drawframe"));
    return out;
}

QImage FrameVarsModule::tileSingleImage(const QImage& image, int H, int W)
{
    return watermark::tileSingleImage(image, H, W, FrameVars.Frame_border_width);
}
