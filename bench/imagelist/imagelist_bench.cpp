// How long adding, moving and rebuilding take for albums of thousands of
// images, and how often each command rebuilds the list (the "rebuilds"
// counter: one batch of rows put into the list view).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "framework/dialogs.h"
#include "import/winimport.h"
#include "mainwindow/main.h"
#include "platform/picture.h"
#include "settings/vars.h"

namespace {

// One temporary folder for the whole run, so each photo folder is made at most once and shared by
// every benchmark that asks for the same count.
QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A folder of `count` small JPEGs, made once per size.
QString photoFolder(int count)
{
    const QString folder = workDir().filePath(QStringLiteral("photos%1").arg(count));
    // The folder's existence alone marks it as made, so a later call for the same count returns at
    // once without checking its files.
    if (QDir(folder).exists())
        return folder;
    QDir().mkpath(folder);
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    // Encoded once, so every file holds the same bytes.
    const QByteArray jpeg = picture::encodeJpeg(img, 80);
    for (int i = 0; i < count; ++i) {
        // Zero-padded to five digits so that name order is number order (img00009 before
        // img00010), which filesOf relies on. A file that fails to open is skipped, leaving fewer
        // than `count`.
        QFile f(folder + QStringLiteral("/img%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        if (f.open(QIODevice::WriteOnly))
            f.write(jpeg);
    }
    return folder;
}

QList<FolderItem> filesOf(const QString& folder)
{
    QList<FolderItem> items;
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
        items << FolderItem(fi.absoluteFilePath());
    return items;
}

// Counts the batches of rows the list view receives.
struct RebuildCounter {
    explicit RebuildCounter(Main& m)
    {
        // Each rowsInserted signal counts as one batch, whatever its size: one insert of 3000 rows
        // counts 1, while 3000 single-row inserts count 3000.
        connection = QObject::connect(m.OrderBox->model(), &QAbstractItemModel::rowsInserted,
                                      [this] { ++batches; });
    }
    // Disconnects when the per-iteration counter dies, so the lambda never touches a destroyed
    // `this`.
    ~RebuildCounter() { QObject::disconnect(connection); }
    QMetaObject::Connection connection;
    int batches = 0;
};

void emptyAlbum(Main& m)
{
    // Resets the arrays, then rebuilds the list so that the view is emptied too.
    Vars::ArraysRedim();
    m.ReBuildOrderBox();
}

void BM_DropFiles(benchmark::State& state)
{
    const QList<FolderItem> items = filesOf(photoFolder(int(state.range(0))));
    Main& m = Main::instance();
    int batches = 0;
    for (auto _ : state) {
        // Emptying the album and setting up the counter stay outside the timed part.
        state.PauseTiming();
        emptyAlbum(m);
        RebuildCounter counter(m);
        state.ResumeTiming();
        m.Event_DropObject(items);
        // Only the last iteration's count is kept and reported.
        batches = counter.batches;
    }
    state.counters["rebuilds"] = batches;
    state.counters["images"] = double(albumModel.contents.size());
}
BENCHMARK(BM_DropFiles)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

// Counts the repaints of the progress window's labels during a folder load.
struct ProgressPaints : QObject {
    ProgressPaints() { qApp->installEventFilter(this); }
    ~ProgressPaints() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Checks exists() first so that the filter never creates the window. It counts paints of
        // the window's direct children only.
        if (e->type() == QEvent::Paint && winImport::exists() && o->parent() == &winImport::instance())
            ++count;
        // Returning false lets every paint go ahead.
        return false;
    }
    long long count = 0;
};

// The folder load with its progress window up, its labels repainted for
// every file ("paints").
void BM_LoadFolder(benchmark::State& state)
{
    const QString folder = photoFolder(int(state.range(0)));
    Main& m = Main::instance();
    int batches = 0;
    long long paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyAlbum(m);
        m.Incoming = FolderItem(folder);
        RebuildCounter counter(m);
        ProgressPaints painted;
        state.ResumeTiming();
        m.LoadFolder();
        batches = counter.batches;
        paints = painted.count;
    }
    state.counters["rebuilds"] = batches;
    state.counters["paints"] = double(paints);
    state.counters["images"] = double(albumModel.contents.size());
}
BENCHMARK(BM_LoadFolder)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_MoveToTop(benchmark::State& state)
{
    Main& m = Main::instance();
    // The album is filled once, not per iteration, so each iteration moves a row within the order
    // the previous one left.
    emptyAlbum(m);
    m.Event_DropObject(filesOf(photoFolder(int(state.range(0)))));
    for (auto _ : state) {
        m.OrderBox->setListIndex(int(albumModel.contents.size()) - 1);
        m.BevelOUp();
    }
}
BENCHMARK(BM_MoveToTop)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_ReBuildOrderBox(benchmark::State& state)
{
    Main& m = Main::instance();
    emptyAlbum(m);
    m.Event_DropObject(filesOf(photoFolder(int(state.range(0)))));
    for (auto _ : state)
        m.ReBuildOrderBox();
}
BENCHMARK(BM_ReBuildOrderBox)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication, which picks its platform when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set before any benchmark runs, so every command they call sees dialogs in scripted mode.
    fw::Dialogs::get().setScripted(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
