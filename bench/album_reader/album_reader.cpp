// Opens files that are no album documents the way Open Album does and reports
// the time and the reader's work (characters examined) per byte.
// Run: bench_album_reader [--benchmark_filter=...]
#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
    if (qstrcmp(kind, "random") == 0) {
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
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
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
}

} // namespace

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
