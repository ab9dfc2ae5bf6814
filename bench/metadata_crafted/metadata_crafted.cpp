// Reads a crafted 64 KB Exif segment (hundreds of entries pointing at the
// same values) as the full reader and as the orientation read at add time,
// and reports the time, the bytes read and the text made.
// Run: bench_metadata_crafted [--benchmark_filter=...]
#include <QBuffer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "craftedexif.h"
#include "metadata/iptcpicture.h"

namespace {

class CountingBuffer : public QBuffer {
public:
    qint64 bytes = 0;

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = QBuffer::readData(data, max);
        bytes += std::max<qint64>(n, 0);
        return n;
    }
};

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void fullRead(benchmark::State& state)
{
    const QByteArray file = jpegfix::craftedExif();
    qint64 bytes = 0, text = 0;
    for (auto _ : state) {
        CountingBuffer b;
        b.setData(file);
        b.open(QIODevice::ReadOnly);
        IPTCpicture p;
        benchmark::DoNotOptimize(p.Parse(b));
        bytes = b.bytes;
        text = p.EXIFOverview.size();
    }
    state.counters["file_bytes"] = double(file.size());
    state.counters["bytes_read"] = double(bytes);
    state.counters["overview_chars"] = double(text);
    state.counters["peak_MB"] = peakMegabytes();
}

void orientationRead(benchmark::State& state)
{
    const QByteArray file = jpegfix::craftedExif();
    qint64 bytes = 0;
    for (auto _ : state) {
        CountingBuffer b;
        b.setData(file);
        b.open(QIODevice::ReadOnly);
        IPTCpicture p;
        benchmark::DoNotOptimize(p.ProcessHeader_orienation(b));
        bytes = b.bytes;
    }
    state.counters["bytes_read"] = double(bytes);
    state.counters["peak_MB"] = peakMegabytes();
}

} // namespace

BENCHMARK(orientationRead)->Unit(benchmark::kMillisecond);
BENCHMARK(fullRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
