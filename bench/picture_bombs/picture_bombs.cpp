// Decompression bombs: small files that declare huge pictures, read the way
// the album build reads them (whole picture, or scaled for its outputs, on
// eight workers at once) and the way a drop on the image list reads them on
// the interface thread (the picture test and the preview). Reports the time
// per read and the process's peak memory.
//
// The peak is the whole process's, so run one case per process to see its own:
//   for c in $(bench_picture_bombs --benchmark_list_tests); do
//     bench_picture_bombs --benchmark_filter="^$c\$"; done
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <thread>
#include <vector>

#include "bombs.h"
#include "imagelist/imagelist.h"
#include "platform/picture.h"
#include "settings/appstate.h"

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

QString write(const Bomb& bomb, int copy = 0)
{
    const QString path = folder().filePath(QString::number(copy) + QLatin1Char('_') + QString::fromLatin1(bomb.name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bomb.bytes);
    return path;
}

void report(benchmark::State& state, const Bomb& bomb, bool refused)
{
    state.counters["file_bytes"] = double(bomb.bytes.size());
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["refused"] = refused ? 1 : 0;
}

// One read as the build's worker makes it: `atLeast` invalid for the whole
// picture, else the size its outputs need.
void readBomb(benchmark::State& state, const Bomb& bomb, QSize atLeast)
{
    const QString path = write(bomb);
    bool refused = true;
    for (auto _ : state) {
        const QImage image = picture::read(path, atLeast);
        refused = refused && image.isNull();
        benchmark::DoNotOptimize(image);
    }
    report(state, bomb, refused);
}

// Eight copies read at once, as eight build workers read eight entries.
void readCopies(benchmark::State& state, const Bomb& bomb, QSize atLeast)
{
    constexpr int kCopies = 8;
    std::vector<QString> paths;
    for (int i = 0; i < kCopies; ++i)
        paths.push_back(write(bomb, i));
    std::atomic<bool> refused = true;
    for (auto _ : state) {
        std::vector<std::thread> workers;
        for (const QString& path : paths)
            workers.emplace_back([&refused, path, atLeast] {
                if (!picture::read(path, atLeast).isNull())
                    refused = false;
            });
        for (std::thread& t : workers)
            t.join();
    }
    report(state, bomb, refused);
}

// What a drop does on the interface thread: the picture test of the dropped
// file, then the preview of the new entry.
void dropBomb(benchmark::State& state, const Bomb& bomb)
{
    const QString path = write(bomb);
    bool refused = true;
    for (auto _ : state) {
        const bool taken = imagelist::opensAsPicture(FolderItem(path));
        const QImage preview = imagelist::readPicture(path, QSize(173, 130));
        refused = refused && !taken && preview.isNull();
        benchmark::DoNotOptimize(preview);
    }
    report(state, bomb, refused);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    picture::setReaderLimits();
    appState.quick = 1; // every picture format, as with movies available
    benchmark::Initialize(&argc, argv);
    using bombs::JpegKind;
    static const Bomb bombs[] = {
        {"png_20000x20000.png", bombs::png(20000, 20000, true)},
        {"png_15000x15000.png", bombs::png(15000, 15000, true)},
        {"gif_15000x15000.gif", bombs::gif(15000, 15000)},
        {"progressive_30000x30000.jpg", bombs::progressiveJpeg(30000, 30000)},
        {"progressive_65000x65000.jpg", bombs::progressiveJpeg(65000, 65000)},
        {"progressive_20000x12501.jpg", bombs::progressiveJpeg(20000, 12501)},
        // Within the pixel bound, but its coefficients (1.35 GB) exceed libjpeg's cap.
        {"progressive_15000x15000.jpg", bombs::progressiveJpeg(15000, 15000)},
        {"progressive_grey_15800x15800.jpg", bombs::jpegBomb(15800, 15800, JpegKind::ProgressiveGrey)},
        {"progressive_grey_7000x7000.jpg", bombs::jpegBomb(7000, 7000, JpegKind::ProgressiveGrey)},
        {"baseline420_14200x14200.jpg", bombs::jpegBomb(14200, 14200, JpegKind::Baseline420)},
        // A few hundred bytes just under the bound of pictures decoded whole:
        // selecting the row of one made its preview (build_probe --bombs).
        {"progressive_7000x7000.jpg", bombs::progressiveJpeg(7000, 7000)},
        {"baseline420_7000x7000.jpg", bombs::jpegBomb(7000, 7000, JpegKind::Baseline420)},
    };
    for (const Bomb& b : bombs) {
        benchmark::RegisterBenchmark((std::string("build/") + b.name).c_str(),
                                     [&b](benchmark::State& s) { readBomb(s, b, QSize()); })
            ->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark((std::string("preview/") + b.name).c_str(),
                                     [&b](benchmark::State& s) { readBomb(s, b, QSize(200, 150)); })
            ->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark((std::string("drop/") + b.name).c_str(),
                                     [&b](benchmark::State& s) { dropBomb(s, b); })
            ->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    for (const Bomb* b : {&bombs[7], &bombs[8], &bombs[9]}) {
        benchmark::RegisterBenchmark((std::string("eight_workers/") + b->name).c_str(),
                                     [b](benchmark::State& s) { readCopies(s, *b, QSize(400, 300)); })
            ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
