// Marking a 6000 x 4000 photo: a tiled text line with a bevel (14 and 2
// pixels high: about 10,000 and 500,000 placements), a tiled watermark image,
// each in brightness and transparency mode.
#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "framework/dialogs.h"
#include "settings/watervars.h"

namespace {

// Builds the gradient photo once, on the first call; later calls return that same image, so every
// case marks identical pixels.
QImage photo()
{
    static const QImage img = [] {
        QImage p(6000, 4000, QImage::Format_RGB32);
        QPainter painter(&p);
        QLinearGradient g(0, 0, 6000, 4000);
        g.setColorAt(0, QColor(30, 90, 160));
        g.setColorAt(1, QColor(220, 180, 90));
        painter.fillRect(p.rect(), g);
        return p;
    }();
    return img;
}

// Puts both settings modules back at their defaults so one case's text, image or tiling never
// carries into the next; W1Type then picks transparency (true) or brightness mode.
void reset(bool transparency)
{
    WaterVars = WaterVarsModule{};
    FrameVars = FrameVarsModule{};
    WaterVars.W1Type = transparency;
}

// range(0) is the text height in pixels and range(1) a nonzero flag for transparency mode, so
// Args({2, 0}) is 2-pixel text in brightness mode.
void TiledText(benchmark::State& state)
{
    reset(state.range(1) != 0);
    WaterVars.W1Text = QStringLiteral("Pellivo");
    WaterVars.W1Size = int(state.range(0));
    WaterVars.W1Bevel = true;
    WaterVars.w1tile = true;
    const QImage source = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(WaterVarsModule::WaterMarkImg(source));
}
BENCHMARK(TiledText)->Args({14, 0})->Args({14, 1})->Args({2, 0})->Unit(benchmark::kMillisecond);

// The mark is 120 x 60 white with an 80 x 30 grey block at (20, 15); a nonzero range(0) selects
// transparency mode.
void TiledImage(benchmark::State& state)
{
    reset(state.range(0) != 0);
    QImage mark(120, 60, QImage::Format_RGB32);
    mark.fill(Qt::white);
    QPainter(&mark).fillRect(20, 15, 80, 30, QColor(90, 90, 90));
    WaterVars.WIpicture = mark;
    WaterVars.witile = true;
    const QImage source = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(WaterVarsModule::WaterMarkImg(source));
}
BENCHMARK(TiledImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets QApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fw::Dialogs::get().setScripted(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
