// Opens files that are no album documents but begin like one, the way Open
// Album does, and reports the time, the reader's work (characters examined,
// its index included) per byte and the process's peak memory.
// Run: bench_album_reader [--benchmark_filter=...]
#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "app/app.h"
#include "framework/dialogs.h"
#include "settings/albumdocument.h"
#include "settings/doccursor.h"

namespace {

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString inputFile(const char* kind, qsizetype size)
{
    const QString path = workDir().filePath(QStringLiteral("%1-%2.alf").arg(QLatin1String(kind)).arg(size));
    if (QFile::exists(path))
        return path;
    QRandomGenerator generator(18);
    QByteArray bytes(size, '\0');
    if (qstrcmp(kind, "less") == 0) { // nothing but "<", closed once at the end
        bytes.fill('<');
        bytes[size - 1] = '>';
    } else if (qstrcmp(kind, "mostly_less") == 0) { // one ">" in a hundred
        for (char& c : bytes)
            c = generator.bounded(100) == 0 ? '>' : '<';
    } else if (qstrcmp(kind, "random") == 0) {
        for (char& c : bytes)
            c = char(generator.bounded(256));
    } else if (qstrcmp(kind, "noise") == 0) {
        for (char& c : bytes)
            c = "<>ab/ "[generator.bounded(6)];
    } else { // keys never closed
        bytes.clear();
        for (int i = 0; bytes.size() < size; ++i)
            bytes += "<k" + QByteArray::number(i) + ">";
    }
    QFile f(path);
    // Beginning like an album, so the reader goes on into what follows.
    if (f.open(QIODevice::WriteOnly))
        f.write("<RowPop>4</RowPop>" + bytes);
    return path;
}

void readAlbum(benchmark::State& state, const char* kind)
{
    const qsizetype size = state.range(0);
    const QString path = inputFile(kind, size);
    for (auto _ : state) {
        fw::Dialogs::get().reset();
        albumdoc::PrefsLoadAllXML1(FolderItem(path));
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["work_per_byte"] = double(albumdoc::lastReadWork()) / double(size);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

} // namespace

BENCHMARK_CAPTURE(readAlbum, less, "less")->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAlbum, mostly_less, "mostly_less")->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAlbum, random, "random")->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAlbum, noise, "noise")->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readAlbum, keys, "keys")->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fw::Dialogs::get().setScripted(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
