// Tiny JPEGs (a few hundred bytes) that declare about 7000 x 7000 pixels, just
// under the bound of pictures decoded whole: how long the window waits when
// the row of each is selected (its preview made), and during a build of all.
#include "bombs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <ctime>

#include "bombprobe.h"
#include "gapstamps.h"
#include "photos.h"
#include "builder/stages.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "import/addimages.h"
#include "mainwindow/main.h"
#include "platform/picture.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace bench {

namespace {

struct Bomb {
    QString name;
    QByteArray bytes;
};

QList<Bomb> sevenThousands()
{
    using bombs::JpegKind;
    QList<Bomb> list;
    const struct {
        const char* kind;
        JpegKind k;
    } kinds[] = {{"progressive", JpegKind::Progressive},
                 {"progressive_grey", JpegKind::ProgressiveGrey},
                 {"baseline420", JpegKind::Baseline420}};
    const QSize sizes[] = {{7000, 7000}, {7071, 7071}, {6000, 8000}};
    for (const auto& k : kinds)
        for (QSize s : sizes)
            list.append({QStringLiteral("%1_%2x%3.jpg").arg(QLatin1String(k.kind)).arg(s.width()).arg(s.height()),
                         bombs::jpegBomb(quint16(s.width()), quint16(s.height()), k.k)});
    return list;
}

struct Gap {
    qint64 longestMs = 0;
    double cpuMs = 0; // the interface thread's CPU time in the longest gap
    QString where;    // the build's last moment before the longest gap ended
};

// True once a picture shows, not a white stand-in (a bomb's decode is grey).
bool pictureShown(const QImage& image)
{
    return !image.isNull() && image.pixel(image.width() / 2, image.height() / 2) != qRgb(255, 255, 255);
}

// `act` runs from the event loop; the stamps go on until the preview shows
// (`shown`, by default the edit panel's), at least `leastMs` and at most
// `settleMs` after it.
Gap stamped(const std::function<void()>& act, int settleMs, int leastMs = 50,
            const std::function<bool()>& shown = [] { return !vars.holdpic.isNull(); })
{
    GapStamps stamps;
    // The act runs from the event loop, as a click's handler does.
    bool acted = false;
    QTimer::singleShot(0, [&] {
        act();
        acted = true;
    });
    QElapsedTimer settle;
    while (!acted || settle.elapsed() < settleMs) {
        if (acted && !settle.isValid())
            settle.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (acted && shown() && settle.elapsed() > leastMs)
            break;
    }
    stamps.stop();
    return {stamps.longestMs, stamps.cpuInLongestMs, stamps.where};
}

// The album of the bombs in the main window, as build_album sets up its own.
void albumOf(const QList<Bomb>& list, const QString& folder, bool fullSize)
{
    PhotoSet set;
    set.dir = folder;
    set.count = int(list.size());
    setUpAlbum(set, fullSize);
    albumModel.contents.clear();
    albumModel.paths.clear();
    for (const Bomb& b : list) {
        albumModel.contents << b.name;
        albumModel.paths << Vars::GetFullPath(FolderItem(folder + QLatin1Char('/') + b.name));
    }
    Main::instance().ReBuildOrderBox();
}

} // namespace

void probeBombs(const QString& dir)
{
    const QString folder = dir + QStringLiteral("/bombs");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QList<Bomb> list = sevenThousands();
    int smallest = 1 << 30, largest = 0;
    for (const Bomb& b : list) {
        QFile f(folder + QLatin1Char('/') + b.name);
        if (f.open(QIODevice::WriteOnly))
            f.write(b.bytes);
        smallest = std::min(smallest, int(b.bytes.size()));
        largest = std::max(largest, int(b.bytes.size()));
    }
    std::printf("bombs: %d JPEGs of %d - %d bytes declaring about 7000 x 7000 pixels\n", int(list.size()), smallest,
                largest);

    fw::Dialogs::get().setScripted(true);
    appState.quick = 1;
    Main& m = Main::instance();
    m.show();
    albumOf(list, folder, false);

    // Each chosen in the Add Images window, opened for it, before any
    // preview was made in the main window.
    for (const Bomb& b : list) {
        AddImages& add = AddImages::instance();
        const QString path = folder + QLatin1Char('/') + b.name;
        const Gap g = stamped(
            [&add, path] {
                fw::Dialogs::get().queue(path);
                add.ImageButton_Action();
            },
            20000, 50, [&add] { return pictureShown(add.PCanvas->backdrop()); });
        std::printf("Add Images: choose %-32s longest gap between event-loop turns %4lld ms (interface CPU %.0f ms)\n",
                    qPrintable(b.name), qlonglong(g.longestMs), g.cpuMs);
        AddImages::destroyInstance();
    }
    // Each row selected in turn, from another row.
    for (int i = 0; i < int(list.size()); ++i) {
        m.OrderBox->setListIndex(i == 0 ? 1 : 0);
        stamped([] {}, 10000);
        const Gap g = stamped([&m, i] { m.OrderBox->setListIndex(i); }, 20000);
        std::printf("select %-34s longest gap between event-loop turns %4lld ms (interface CPU %.0f ms)\n",
                    qPrintable(list[i].name), qlonglong(g.longestMs), g.cpuMs);
    }
    // Down the list and up again three times, a row every 40 ms, as the
    // arrow keys held down move.
    m.OrderBox->setListIndex(0);
    stamped([] {}, 10000);
    const int rows = int(list.size());
    const int steps = 6 * (rows - 1);
    const Gap rapid = stamped(
        [&m, rows, steps] {
            for (int k = 1; k <= steps; ++k) {
                const int leg = (k - 1) / (rows - 1), at = k - leg * (rows - 1);
                const int row = leg % 2 == 0 ? at : rows - 1 - at;
                QTimer::singleShot(40 * k, &m, [&m, row] { m.OrderBox->setListIndex(row); });
            }
        },
        40 * steps + 60000, 40 * steps);
    std::printf("rows selected 40 ms apart, %d times: longest gap between event-loop turns %lld ms (interface CPU "
                "%.0f ms)\n",
                steps, qlonglong(rapid.longestMs), rapid.cpuMs);
    for (const bool fullSize : {false, true}) {
        albumOf(list, folder, fullSize);
        // Create clicked while the previews of rows selected one after
        // another are still in work.
        for (int i = 0; i < rows; ++i)
            m.OrderBox->setListIndex(i);
        fw::Dialogs::get().reset();
        const Gap build = stamped([] { runBuild(); }, 0);
        std::printf("build (%s): longest gap between event-loop turns %lld ms (interface CPU %.0f ms; after \"%s\")\n",
                    fullSize ? "full-size, turned" : "images 600", qlonglong(build.longestMs), build.cpuMs,
                    qPrintable(build.where));
        for (const QString& msg : fw::Dialogs::get().messages())
            std::printf("  message: %s\n", qPrintable(msg.left(160)));
    }
}

} // namespace bench
