// Reads decompression bombs the way the build (whole picture) and the previews
// (drop check, info panel: preview size) read them, and reports the time per
// read and the process's peak memory after each. Each bomb must be refused
// from its header: well under a second and under 300 MB peak.
// Run: bench_picture_bombs [--benchmark_filter=...]
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bombs.h"
#include "platform/picture.h"

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

struct Bomb {
    const char* name;
    QByteArray bytes;
};

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString write(const Bomb& bomb)
{
    const QString path = folder().filePath(QString::fromLatin1(bomb.name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bomb.bytes);
    return path;
}

void readBomb(benchmark::State& state, const Bomb& bomb, QSize preview)
{
    const QString path = write(bomb);
    bool refused = true;
    for (auto _ : state) {
        const QImage image = picture::read(path, preview);
        refused = refused && image.isNull();
        benchmark::DoNotOptimize(image);
    }
    state.counters["file_bytes"] = double(bomb.bytes.size());
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["refused"] = refused ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    picture::setReaderLimits();
    benchmark::Initialize(&argc, argv);
    static const Bomb bombs[] = {
        {"png_20000x20000.png", bombs::png(20000, 20000, true)},
        {"progressive_30000x30000.jpg", bombs::progressiveJpeg(30000, 30000)},
        {"progressive_65000x65000.jpg", bombs::progressiveJpeg(65000, 65000)},
        {"progressive_20000x12501.jpg", bombs::progressiveJpeg(20000, 12501)},
        // Within the pixel bound, but its coefficients (1.35 GB) exceed libjpeg's cap.
        {"progressive_15000x15000.jpg", bombs::progressiveJpeg(15000, 15000)},
    };
    for (const Bomb& b : bombs) {
        benchmark::RegisterBenchmark((std::string("build/") + b.name).c_str(),
                                     [&b](benchmark::State& s) { readBomb(s, b, QSize()); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("preview/") + b.name).c_str(),
                                     [&b](benchmark::State& s) { readBomb(s, b, QSize(200, 150)); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
