// Damaged and crafted files: each ends with a definite result, reads nothing
// outside the file and does not hang. This file is also built with the
// address and undefined-behaviour sanitizers.
#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

#include "jpegbuilder.h"
#include "malformedcases.h"
#include "metadata/iptcpicture.h"

using namespace malformed;

namespace {

// A buffer that counts what the reader takes from it.
class CountingBuffer : public QBuffer {
public:
    qint64 bytes = 0;
    qint64 reads = 0;

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = QBuffer::readData(data, max);
        bytes += std::max<qint64>(n, 0);
        ++reads;
        return n;
    }
};

} // namespace

TEST(MalformedFiles, EachEndsWithItsResult)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        CountingBuffer buffer;
        buffer.setData(c.file);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        IPTCpicture p;
        const std::optional<MetaDictionary> d = p.Parse(buffer);
        switch (c.outcome) {
        case Outcome::Nothing:
            EXPECT_FALSE(d);
            break;
        case Outcome::Empty:
            ASSERT_TRUE(d);
            EXPECT_TRUE(d->isEmpty());
            break;
        case Outcome::Fields:
            ASSERT_TRUE(d);
            EXPECT_FALSE(d->isEmpty());
            if (c.make) {
                EXPECT_EQ(d->value("Make"), c.make);
            }
            break;
        }
        IPTCpicture q;
        EXPECT_EQ(q.ProcessHeader_orienation(buffer), QString::fromLatin1(c.orientation));
        EXPECT_TRUE(q.failure.isEmpty());
        // A bound on work, not on time (a loaded machine makes any time
        // fail): both reads together stay within a fixed number of passes
        // over the file, the worst crafted case sending the reader over it
        // about fifty times, and a reader that loops or walks the file once
        // per entry goes far past it.
        const qint64 passes = 64;
        EXPECT_LE(buffer.bytes, passes * (c.file.size() + 4096));
        EXPECT_LE(buffer.reads, passes * (c.file.size() / 4096 + 16));
    }
}

TEST(MalformedFiles, BackwardLinksReadEachSegmentOnce)
{
    const Case c = cases().at(0);
    QBuffer buffer;
    buffer.setData(c.file);
    buffer.open(QIODevice::ReadOnly);
    IPTCpicture p;
    const std::optional<MetaDictionary> d = p.Parse(buffer);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->value("City"), "Oslo");
    EXPECT_EQ(p.EXIFOverview.count("Tag Name = City"), 1);
    EXPECT_EQ(p.EXIFOverview.count("End of interOperabilityIFD"), 1);
}

TEST(MalformedFiles, IptcDatasetsStayInsideTheirSegment)
{
    QByteArray first = app13(dataset(0x78, "cap"));
    first[2 + 28 + 3] = 0x0F; // the caption claims 4095 bytes
    first[2 + 28 + 4] = char(0xFF);
    QBuffer buffer;
    buffer.setData(jpeg(first + app0() + app13(dataset(0x5A, "Oslo"))));
    buffer.open(QIODevice::ReadOnly);
    const std::optional<MetaDictionary> d = IPTCpicture().Parse(buffer);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->value("Caption"), "cap");
    EXPECT_EQ(d->value("City"), "Oslo");
    EXPECT_EQ(d->count(), 2);
}

TEST(MalformedFiles, HugeCountsReadNothing)
{
    QBuffer buffer;
    buffer.setData(cases().at(2).file);
    buffer.open(QIODevice::ReadOnly);
    IPTCpicture p;
    const std::optional<MetaDictionary> d = p.Parse(buffer);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->value("ImageDescription", "absent"), "");
    EXPECT_EQ(d->value("yResolution", "absent"), "");
    EXPECT_EQ(d->value("FNumber"), "f 2.8");
}

TEST(MalformedFiles, EveryCutOfARealFileEnds)
{
    QFile f(QStringLiteral(PELLIVO_TEST_SOURCE_DIR "/fixtures/metadata/camera-intel.jpg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    ASSERT_GT(whole.size(), 1000);
    for (qsizetype n = 0; n <= whole.size(); ++n) {
        QBuffer buffer;
        buffer.setData(whole.left(n));
        buffer.open(QIODevice::ReadOnly);
        IPTCpicture p;
        const std::optional<MetaDictionary> d = p.Parse(buffer);
        // Once the whole Exif segment is there, the camera's fields are.
        if (n >= 20 + 2 + 666) {
            ASSERT_TRUE(d) << n;
            EXPECT_EQ(d->value("Model"), "Canon EOS 5D") << n;
        }
        (void)IPTCpicture().ProcessHeader_orienation(buffer);
    }
}
