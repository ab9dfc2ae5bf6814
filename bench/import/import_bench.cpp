// The batch import's scan of a tree of about 20,000 files: the walk alone
// ("visited" counts the items looked at) and the whole scan through the
// window, rows and preview included.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "import/folderscan.h"
#include "import/iphotowin.h"

namespace {

// 20 folders of 10 sub-folders, each holding 100 files (90 JPEG names,
// 10 text files): 20,000 files, 18,000 of them listed. Made once.
QString tree()
{
    static QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("tree"));
    if (QDir(root).exists())
        return root;
    for (int a = 0; a < 20; ++a)
        for (int b = 0; b < 10; ++b) {
            const QString folder = root + QStringLiteral("/a%1/b%2").arg(a).arg(b);
            QDir().mkpath(folder);
            for (int f = 0; f < 100; ++f) {
                QFile file(folder + (f < 90 ? QStringLiteral("/p%1.jpg") : QStringLiteral("/t%1.txt")).arg(f));
                if (file.open(QIODevice::WriteOnly))
                    file.write("x");
            }
        }
    return root;
}

void BM_WalkTree(benchmark::State& state)
{
    const QString root = tree();
    std::atomic<long long> visited = 0;
    qsizetype found = 0;
    for (auto _ : state) {
        visited = 0;
        found = folderscan::scan(root, &visited).size();
    }
    state.counters["visited"] = double(visited);
    state.counters["files"] = double(found);
}
BENCHMARK(BM_WalkTree)->Unit(benchmark::kMillisecond);

void BM_ScanThroughTheWindow(benchmark::State& state)
{
    const QString root = tree();
    iphotowin& w = iphotowin::instance();
    for (auto _ : state)
        w.GetListofFiles(FolderItem(root));
    state.counters["rows"] = double(w.FileList->ListCount());
}
BENCHMARK(BM_ScanThroughTheWindow)->Unit(benchmark::kMillisecond);

} // namespace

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
