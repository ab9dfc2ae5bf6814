/*
 * Makes the benchmark's photo-like JPEG files and drives the album build on them. Each photo is
 * painted from its index, encoded, given a small Exif segment after its JFIF header, and written
 * by a thread pool that skips files already present at the right size. Other functions fill the
 * album's lists from the photo paths, start the build and wait for its thread, then count the
 * files it wrote. The album must be set up before the build is run.
 */
#include "photos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QThreadPool>

#include <atomic>
#include <cstdio>

#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "platform/picture.h"
#include "settings/vars.h"
#include "settings/watervars.h"

namespace bench {

namespace {


// Writes the low byte first, so 0x1234 becomes the bytes 0x34, 0x12, matching the "II" byte order
// of the TIFF header below.
void put16(QByteArray& b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
void put32(QByteArray& b, quint32 v) { put16(b, int(v & 0xFFFF)); put16(b, int(v >> 16)); }

// A small little-endian Exif block: make, model, orientation 1, date.
QByteArray exifSegment(int index)
{
    // The explicit lengths keep the terminating NUL in each string, which Exif ASCII values count
    // in their length.
    const QByteArray make("Pellivo Bench\0", 14);
    const QByteArray model("Synthetic 12\0", 13);
    // The day field is 1 + index % 28 and the minute field is index % 60, both zero-padded to two
    // digits. With its NUL the date is 20 bytes.
    const QByteArray date = QStringLiteral("2024:06:%1 10:%2:00")
                                .arg(1 + index % 28, 2, 10, QLatin1Char('0'))
                                .arg(index % 60, 2, 10, QLatin1Char('0'))
                                .toLatin1()
        + QByteArray(1, '\0');
    const int entries = 4;
    // The header (8) plus the entry count (2), four 12-byte entries and the next-IFD link (4) give
    // 62. The text values start there: make at 62, model at 76, date at 89.
    const quint32 dataStart = 8 + 2 + entries * 12 + 4;
    QByteArray tiff("II*\0", 4);
    put32(tiff, 8);
    put16(tiff, entries);
    quint32 offset = dataStart;
    // Each ASCII entry points at the running offset and then moves it past its text. The texts
    // must be appended below in the same order as these calls.
    auto ascii = [&](int tag, const QByteArray& text) {
        put16(tiff, tag); put16(tiff, 2); put32(tiff, quint32(text.size())); put32(tiff, offset);
        offset += quint32(text.size());
    };
    ascii(0x010F, make);
    ascii(0x0110, model);
    // The orientation entry is a SHORT with count 1, so its value sits inline in the 4-byte field,
    // padded with a zero.
    put16(tiff, 0x0112); put16(tiff, 3); put32(tiff, 1); put16(tiff, 1); put16(tiff, 0);
    ascii(0x0132, date);
    put32(tiff, 0);
    tiff += make + model + date;
    QByteArray seg("\xFF\xE1", 2);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The JPEG segment length is big-endian and counts its own two bytes. With a 109-byte TIFF
    // block, the payload is 115 and the stored length is 117.
    seg.append(char(((payload.size() + 2) >> 8) & 0xFF)).append(char((payload.size() + 2) & 0xFF));
    return seg + payload;
}

// Sky, hills, a sun and fine grain, different for every index: compresses
// like a photograph rather than like a flat test card.
QImage photo(int w, int h, int index)
{
    QImage img(w, h, QImage::Format_RGB32);
    // Seeded from the index, so the same index always paints the same picture.
    QRandomGenerator rng(quint32(index) * 7919u + 17u);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor::fromHsv(200 + index % 30, 120, 230));
    sky.setColorAt(1, QColor::fromHsv(30, 60, 250));
    p.fillRect(img.rect(), sky);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromHsv(int(rng.bounded(360)), 80 + int(rng.bounded(150)), 60 + int(rng.bounded(190))));
        const int cx = int(rng.bounded(w)), cy = h / 3 + int(rng.bounded(2 * h / 3));
        p.drawEllipse(QPoint(cx, cy), 50 + int(rng.bounded(w / 4)), 30 + int(rng.bounded(h / 6)));
    }
    p.setBrush(QColor(255, 230, 120));
    p.drawEllipse(QPoint(w / 5 + index % 50 * 10, h / 6), h / 12, h / 12);
    p.end();
    // Grain is added per pixel by a linear congruential step seeded once per row. Each channel
    // moves by the same n, in the range -8 to 7, clamped to 0..255.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        quint32 r = rng.generate();
        for (int x = 0; x < w; ++x) {
            r = r * 1664525u + 1013904223u;
            const int n = int((r >> 24) & 15) - 8;
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return img;
}

bool writePhoto(const QString& path, int w, int h, int index)
{
    QByteArray jpeg = picture::encodeJpeg(photo(w, h, index), 92);
    // The size check makes sure bytes 2 to 5 exist before they are read.
    if (jpeg.size() < 20)
        return false;
    // After the JFIF segment, as cameras and editors place it.
    int at = 2;
    // The insertion point is 2, just after the start marker, unless an APP0 segment follows. Then
    // it skips the 2 marker bytes plus the segment's big-endian length: a length of 16 gives 20.
    if (uchar(jpeg[2]) == 0xFF && uchar(jpeg[3]) == 0xE0)
        at = 4 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
    jpeg.insert(at, exifSegment(index));
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(jpeg) == jpeg.size();
}

} // namespace

QString photoPath(const PhotoSet& o, int i)
{
    // The index is zero-padded to four digits, so photo 7 becomes photo0007.jpg.
    return QStringLiteral("%1/photos/photo%2.jpg").arg(o.dir).arg(i, 4, 10, QLatin1Char('0'));
}

bool photosReady(const PhotoSet& o)
{
    for (int i = 0; i < o.count; ++i) {
        const QString path = photoPath(o, i);
        // Only the header size is compared, so a file of the right dimensions counts as ready
        // whatever its content. A count of 0 returns true.
        if (!QFile::exists(path) || picture::headerSize(path) != QSize(o.width, o.height))
            return false;
    }
    return true;
}

int generate(const PhotoSet& o)
{
    // The tasks capture `o` and `failed` by reference, so waitForDone below must finish before
    // they go out of scope.
    QDir().mkpath(o.dir + QStringLiteral("/photos"));
    std::atomic<int> failed{0};
    QThreadPool pool;
    for (int i = 0; i < o.count; ++i) {
        const QString path = photoPath(o, i);
        if (QFile::exists(path) && picture::headerSize(path) == QSize(o.width, o.height))
            continue;
        pool.start([&, i, path] {
            if (!writePhoto(path, o.width, o.height, i))
                ++failed;
        });
    }
    pool.waitForDone();
    // Returns 1 if any write failed.
    return failed == 0 ? 0 : 1;
}

void setUpAlbum(const PhotoSet& o, bool fullSize)
{
    const QString out = o.dir + QStringLiteral("/album");
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    fw::Dialogs::get().setScripted(true);
    Main& m = Main::instance();
    albumModel.OutField = (Vars::GetFullPath(FolderItem(out)));
    albumModel.contents.clear();
    albumModel.desc.clear();
    albumModel.sdesc.clear();
    albumModel.paths.clear();
    albumModel.options.clear();
    vars.rotation.clear();
    // Each list then receives exactly one entry per photo, keeping all of them the same length.
    Vars::ArraysRedim();
    for (int i = 0; i < o.count; ++i) {
        albumModel.contents << QFileInfo(photoPath(o, i)).fileName();
        albumModel.desc << QString();
        albumModel.sdesc << QString();
        albumModel.paths << Vars::GetFullPath(FolderItem(photoPath(o, i)));
        albumModel.options << QString();
        // The rotation value is "1" for full-size builds, which the header describes as turned a
        // quarter, and "0" otherwise.
        vars.rotation << (fullSize ? QStringLiteral("1") : QStringLiteral("0"));
    }
    m.ReBuildOrderBox();
    vars.ImgHeightBox = !fullSize;
    vars.SSShow = false; // the slide show is not picture work
    // Navigation pictures as the start-up would load them.
    QImage arrow(35, 35, QImage::Format_RGB32);
    arrow.fill(Qt::darkBlue);
    vars.upcanvas = vars.rightcanvas = vars.leftcanvas = arrow;
}

void runBuild()
{
    Main& m = Main::instance();
    m.StartButton_Action();
    // Polls the build thread, serving events for at most 5 ms per turn so the build's queued work
    // and dialogs keep running.
    while (m.BuildThread->isRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void markImagesAndThumbnails()
{
    vars.WaterMarkPop = 3;
    WaterVars.W1Text = QStringLiteral("<!--PellivoFileName--> \u00a9 Pellivo");
    WaterVars.W1Size = 48;
    WaterVars.W1Position = 8;
    WaterVars.W1Bevel = true;
    WaterVars.ShowFrame = true;
}

void checkAlbum(const PhotoSet& o)
{
    const QString out = o.dir + QStringLiteral("/album");
    // Only plain files are counted, so each folder should hold exactly `count` files.
    const int written = int(QDir(out + QStringLiteral("/images")).entryList(QDir::Files).size());
    const int thumbs = int(QDir(out + QStringLiteral("/thumbnails")).entryList(QDir::Files).size());
    if (written != o.count || thumbs != o.count)
        std::fprintf(stderr, "bench: %d images and %d thumbnails written of %d\n", written, thumbs, o.count);
    for (const QString& msg : fw::Dialogs::get().messages())
        std::fprintf(stderr, "bench: message: %s\n", qPrintable(msg));
}

double residentMegabytes()
{
    // The exact sum over the mappings: statm's figure comes from counters
    // that threads update in batches and can be off by megabytes.
    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

} // namespace bench
