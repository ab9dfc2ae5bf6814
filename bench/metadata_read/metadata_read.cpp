// Reads the metadata of a 20-megapixel camera JPEG (5472 x 3648, Exif with a
// thumbnail, IPTC behind it) and counts the bytes taken from the file: the
// reader stops at the start of the image data instead of walking the whole
// file. Also times each damaged or crafted file of the metadata tests.
// Run: bench_metadata_read [--benchmark_filter=...]
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "jpegbuilder.h"
#include "malformedcases.h"
#include "metadata/iptcpicture.h"

namespace {

// A file that counts what is read from it.
class CountingFile : public QIODevice {
public:
    explicit CountingFile(const QString& path) : file_(path) {}
    bool open(OpenMode mode) override
    {
        return file_.open(mode | Unbuffered) && QIODevice::open(mode | Unbuffered);
    }
    qint64 size() const override { return file_.size(); }
    qint64 bytes = 0;
    qint64 calls = 0;

protected:
    qint64 readData(char* data, qint64 max) override
    {
        if (!file_.seek(pos()))
            return -1;
        const qint64 n = file_.read(data, max);
        bytes += std::max<qint64>(n, 0);
        ++calls;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile file_;
};

struct Photos {
    QTemporaryDir dir;
    QString camera;   // Exif (IFD0, SubIFD, IFD1 thumbnail) then IPTC
    QString plain;    // JFIF only: no Exif, no IPTC
};

QByteArray pictureBytes(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    {
        QPainter p(&img);
        QLinearGradient g(0, 0, w, h);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::yellow);
        p.fillRect(img.rect(), g);
        for (int i = 0; i < 400; ++i)
            p.fillRect((i * 7919) % w, (i * 104729) % h, 120, 80, QColor::fromHsv(i % 360, 200, 200));
    }
    // Grain, so that the file is as large as a camera's.
    quint32 seed = 12345;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 27) - 16;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPEG", 92);
    return out;
}

Photos& photos()
{
    static Photos* p = [] {
        auto* ph = new Photos;
        using namespace jpegfix;
        const bool intel = true;
        Tiff t;
        t.ifd0 = {asciiEntry(0x010f, "Canon"), asciiEntry(0x0110, "Canon EOS 5D Mark III"),
                  shortEntry(0x0112, 6, intel), rationalEntry(0x011a, 72, 1, intel),
                  rationalEntry(0x011b, 72, 1, intel), shortEntry(0x0128, 2, intel),
                  asciiEntry(0x0132, "2024:05:01 10:11:12")};
        t.sub = {rationalEntry(0x829a, 1, 250, intel), rationalEntry(0x829d, 56, 10, intel),
                 shortEntry(0x8827, 400, intel), asciiEntry(0x9003, "2024:05:01 10:11:12"),
                 rationalEntry(0x920a, 473, 10, intel), longEntry(0xa002, 5472, intel),
                 longEntry(0xa003, 3648, intel)};
        const QByteArray thumb = pictureBytes(160, 120);
        t.ifd1 = {shortEntry(0x0103, 6, intel), longEntry(0x0202, quint32(thumb.size()), intel)};
        t.tail = thumb;
        const QByteArray iptc = app13(dataset(0x78, "A harbour at dawn") + dataset(0x19, "sea")
                                      + dataset(0x5A, "Bergen"));
        const QByteArray body = pictureBytes(5472, 3648);
        // SOI, then Exif and IPTC, then the encoder's JFIF header and the rest.
        const QByteArray camera = body.left(2) + app1(t.build()) + iptc + body.mid(2);
        ph->camera = ph->dir.filePath("camera.jpg");
        ph->plain = ph->dir.filePath("plain.jpg");
        QFile c(ph->camera), q(ph->plain);
        c.open(QIODevice::WriteOnly);
        c.write(camera);
        q.open(QIODevice::WriteOnly);
        q.write(body);
        return ph;
    }();
    return *p;
}

template <typename Read>
void measure(benchmark::State& state, const QString& path, Read read)
{
    qint64 bytes = 0, calls = 0;
    for (auto _ : state) {
        CountingFile f(path);
        f.open(QIODevice::ReadOnly);
        IPTCpicture p;
        read(p, f);
        bytes = f.bytes;
        calls = f.calls;
    }
    state.counters["file_bytes"] = double(QFileInfo(path).size());
    state.counters["bytes_read"] = double(bytes);
    state.counters["reads"] = double(calls);
}

void BM_ParseCameraPhoto(benchmark::State& state)
{
    measure(state, photos().camera, [](IPTCpicture& p, QIODevice& d) {
        auto dict = p.Parse(d);
        if (!dict || dict->value("City") != "Bergen")
            throw std::runtime_error("unexpected result");
        benchmark::DoNotOptimize(dict);
    });
}
BENCHMARK(BM_ParseCameraPhoto)->Unit(benchmark::kMicrosecond);

void BM_ParsePlainPhoto(benchmark::State& state)
{
    measure(state, photos().plain, [](IPTCpicture& p, QIODevice& d) {
        benchmark::DoNotOptimize(p.Parse(d));
    });
}
BENCHMARK(BM_ParsePlainPhoto)->Unit(benchmark::kMicrosecond);

void BM_OrientationCameraPhoto(benchmark::State& state)
{
    measure(state, photos().camera, [](IPTCpicture& p, QIODevice& d) {
        if (p.ProcessHeader_orienation(d) != "90 deg CCW")
            throw std::runtime_error("unexpected orientation");
    });
}
BENCHMARK(BM_OrientationCameraPhoto)->Unit(benchmark::kMicrosecond);

// For scale: reading the whole file once.
void BM_ReadWholeFile(benchmark::State& state)
{
    for (auto _ : state) {
        QFile f(photos().camera);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
    state.counters["file_bytes"] = double(QFileInfo(photos().camera).size());
}
BENCHMARK(BM_ReadWholeFile)->Unit(benchmark::kMicrosecond);

// Each damaged or crafted file of the metadata tests, read as the tests read
// it (the fields, then the orientation): the tests bound the bytes read, the
// time is measured here.
void BM_MalformedFile(benchmark::State& state)
{
    const malformed::Case& c = malformed::cases().at(state.range(0));
    state.SetLabel(c.what);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(c.file);
        buffer.open(QIODevice::ReadOnly);
        IPTCpicture p;
        benchmark::DoNotOptimize(p.Parse(buffer));
        IPTCpicture q;
        benchmark::DoNotOptimize(q.ProcessHeader_orienation(buffer));
    }
    state.counters["file_bytes"] = double(c.file.size());
}
BENCHMARK(BM_MalformedFile)->Unit(benchmark::kMicrosecond)->Apply([](benchmark::internal::Benchmark* b) {
    for (qsizetype i = 0; i < malformed::cases().size(); ++i)
        b->Arg(int(i));
});

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
