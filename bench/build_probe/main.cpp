// Album build probe.
//
//   build_probe [--count N] [--dir FOLDER] [--cancel-after MS]
//   build_probe --bombs [--dir FOLDER]
//   build_probe --create-gap N [--dir FOLDER]
//
// On the benchmark's photos (made by build_album, or here when missing), for
// the default settings, for full-size images turned a quarter, for a
// watermark on the full-size images and for build_album --mark's text
// watermark and frame on images and thumbnails:
//  - a zero-interval timer stamps every event-loop turn during a whole build
//    and the longest gap between two stamps is printed;
//  - builds are cancelled by clicking the progress window's Cancel button at
//    the first image and MS milliseconds in, and the time from the click to the
//    build thread's end is printed, and the time from the click to the cancel
//    flag being set;
//  - resident memory is printed after a completed and after a cancelled build.
// With --bombs, instead: tiny JPEGs that declare about 7000 x 7000 pixels,
// the longest gap between event-loop turns as the row of each is selected
// (its preview made), as each is chosen in the Add Images window, and during
// a build of all of them.
// With --create-gap N, instead: an album of N small photos, and the longest
// gap between event-loop turns from the press of Create to the first image
// (the checks and the look at the output folder before anything is written),
// for a first build and a rebuild.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <string>

#include "builder/stages.h"
#include "bombprobe.h"
#include "gapstamps.h"
#include "framework/thread.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "photos.h"
#include "settings/vars.h"

namespace {
using bench::threadCpuMs;

struct Gaps {
    qint64 longestMs = 0;
    // The interface thread's own CPU time in its longest stretch between
    // turns: what the build does there, apart from waiting for a core on a
    // busy machine.
    double longestCpuMs = 0;
    int turns = 0;
    QString where; // the build's last moment before the longest gap ended
};

// A whole build with every event-loop turn stamped.
Gaps stampedBuild()
{
    bench::GapStamps stamps;
    bench::runBuild();
    stamps.stop();
    return {stamps.longestMs, stamps.mostCpuMs, stamps.turns, stamps.where};
}

struct Stop {
    double wallMs = -1; // from the click to the build thread's end; -1: the build ended first
    double cpuMs = -1;  // the interface thread's CPU time in that span
    double flagMs = -1; // from the click to the cancel flag set
};

// Clicks Cancel once `atImage` has begun and `afterMs` more have passed.
Stop cancelledBuild(int atImage, int afterMs)
{
    QElapsedTimer sinceClick;
    double cpuAtClick = 0;
    double flagMs = -1;
    bool armed = false;
    // The click and the poll below refer to this call's locals: they must not
    // fire after it returns (a build shorter than `afterMs` ends first).
    QObject alive;
    builder::observer = [&](const QString& moment, int index) {
        if (armed || moment != QLatin1String("image") || index != atImage)
            return;
        armed = true;
        QTimer::singleShot(afterMs, &alive, [&] {
            if (!ProgressWin::exists())
                return;
            sinceClick.start();
            cpuAtClick = threadCpuMs();
            ProgressWin::instance().CancelButton->click();
            if (vars.cancelEverything) {
                flagMs = double(sinceClick.nsecsElapsed()) / 1e6;
                return;
            }
            // Set later, by a turn of the event loop: stamp the first turn that sees it.
            auto* poll = new QTimer(&alive);
            poll->setInterval(0);
            QObject::connect(poll, &QTimer::timeout, [&, poll] {
                if (!vars.cancelEverything)
                    return;
                flagMs = double(sinceClick.nsecsElapsed()) / 1e6;
                poll->stop();
                poll->deleteLater();
            });
            poll->start();
        });
    };
    Stop stop;
    Main& m = Main::instance();
    bool ended = false;
    QObject::connect(m.BuildThread, &fw::Thread::finished, &m, [&] {
        if (!sinceClick.isValid() || ended)
            return;
        ended = true;
        stop.wallMs = double(sinceClick.nsecsElapsed()) / 1e6;
        stop.cpuMs = threadCpuMs() - cpuAtClick;
    }, Qt::SingleShotConnection);
    bench::runBuild();
    builder::observer = nullptr;
    stop.flagMs = flagMs;
    return stop;
}

// Serves the event loop a moment so deferred deletions and queued work end.
void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The longest event-loop gap from Create to the build's first image, over an
// album of `count` copies of one small photo; the build is cancelled there.
void createGap(const QString& dir, int count)
{
    const QString photos = dir + QStringLiteral("/create-gap");
    const QString out = dir + QStringLiteral("/create-gap-album");
    QDir().mkpath(photos);
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    for (int i = 0; i < count; ++i) {
        const QString path = photos + QStringLiteral("/p%1.jpg").arg(i);
        if (!QFile::exists(path))
            photo.save(path, "JPEG");
    }
    bench::PhotoSet set;
    set.dir = photos;
    set.count = 0;
    bench::setUpAlbum(set, false);
    albumModel.OutField = Vars::GetFullPath(FolderItem(out));
    for (int i = 0; i < count; ++i) {
        albumModel.contents << QStringLiteral("p%1.jpg").arg(i);
        albumModel.desc << QString();
        albumModel.sdesc << QString();
        albumModel.paths << Vars::GetFullPath(FolderItem(photos + QStringLiteral("/p%1.jpg").arg(i)));
        albumModel.options << QString();
        vars.rotation << QStringLiteral("0");
    }
    Main::instance().ReBuildOrderBox();
    vars.SSShow = true;
    for (const char* run : {"first build", "complete build", "rebuild"}) {
        const bool whole = std::string(run) == "complete build";
        qint64 longest = 0;
        double cpu = 0;
        QString where;
        {
            bench::GapStamps stamps;
            const auto named = builder::observer;
            builder::observer = [&, named](const QString& moment, int index) {
                named(moment, index);
                if (!whole && moment == QLatin1String("image") && index == 0 && ProgressWin::exists())
                    ProgressWin::instance().CancelButton->click();
            };
            // The stamps' own observer names the moment; this one stops the build.
            // A first turn stamped before Create is pressed, so the gap it
            // opens is counted.
            QElapsedTimer ready;
            ready.start();
            while (stamps.turns < 2 && ready.elapsed() < 1000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            bench::runBuild();
            stamps.stop();
            longest = stamps.longestMs;
            cpu = stamps.mostCpuMs;
            where = stamps.where;
        }
        builder::observer = nullptr;
        std::printf("%d photos, %-15s longest gap between event-loop turns: %lld ms (ended after \"%s\"); most "
                    "interface CPU time between two turns: %.1f ms\n",
                    count, run, qlonglong(longest), qPrintable(where), cpu);
        settle();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::PhotoSet photos;
    photos.dir = QDir::tempPath() + QStringLiteral("/pellivo-bench");
    int cancelAfter = 1000;
    const QStringList args = QCoreApplication::arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--create-gap")); at > 0 && at + 1 < args.size()) {
        const qsizetype dirAt = args.indexOf(QStringLiteral("--dir"));
        createGap(dirAt > 0 && dirAt + 1 < args.size() ? args[dirAt + 1] : photos.dir, args[at + 1].toInt());
        return 0;
    }
    if (args.contains(QStringLiteral("--bombs"))) {
        const qsizetype at = args.indexOf(QStringLiteral("--dir"));
        bench::probeBombs(at > 0 && at + 1 < args.size() ? args[at + 1] : photos.dir);
        return 0;
    }
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--count"))
            photos.count = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--dir"))
            photos.dir = args[i + 1];
        else if (args[i] == QLatin1String("--cancel-after"))
            cancelAfter = args[i + 1].toInt();
    }
    if (!bench::photosReady(photos)) {
        std::printf("making %d photos in %s ...\n", photos.count, qPrintable(photos.dir));
        std::fflush(stdout);
        if (bench::generate(photos) != 0)
            return 1;
    }
    std::printf("photos: %d of %d x %d\n", photos.count, photos.width, photos.height);
    enum Mode { Default, FullSize, Watermark, Marked };
    for (const Mode m : {Default, FullSize, Watermark, Marked}) {
        const char* mode = m == FullSize    ? "full-size, turned"
                           : m == Watermark ? "watermarked"
                           : m == Marked    ? "text mark + frame"
                                            : "default";
        bench::setUpAlbum(photos, m == FullSize);
        // A watermark on the full-size images: whole pictures go to the build
        // thread, which marks them and has them scaled.
        vars.WaterMarkPop = m == Watermark ? 1 : 0;
        if (m == Marked)
            bench::markImagesAndThumbnails();
        const Gaps g = stampedBuild();
        bench::checkAlbum(photos);
        settle();
        const double completed = bench::residentMegabytes();
        std::printf("%-18s longest gap between event-loop turns %lld ms (%d turns; after \"%s\"); longest "
                    "interface CPU time between turns %.1f ms\n",
                    mode, qlonglong(g.longestMs), g.turns, qPrintable(g.where), g.longestCpuMs);
        const Stop atFirst = cancelledBuild(0, 0);
        settle();
        const double afterCancelAtFirst = bench::residentMegabytes();
        const Stop later = cancelledBuild(0, cancelAfter);
        settle();
        const double afterCancel = bench::residentMegabytes();
        std::printf("%-18s Cancel to stop: %.1f ms at the first image, %.1f ms %d ms in (interface CPU time "
                    "%.1f ms and %.1f ms); click to cancel flag set: %.2f ms and %.2f ms\n",
                    mode, atFirst.wallMs, later.wallMs, cancelAfter, atFirst.cpuMs, later.cpuMs, atFirst.flagMs,
                    later.flagMs);
        std::printf("%-18s resident memory: %.1f MB after a completed build, %.1f MB and %.1f MB after the two "
                    "cancelled ones\n",
                    mode, completed, afterCancelAtFirst, afterCancel);
    }
    return 0;
}
