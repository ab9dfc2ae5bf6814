// What a crafted Exif segment can cost: counted as bytes taken from the file
// and characters of text made, not timed.
#include <QBuffer>
#include <gtest/gtest.h>

#include "craftedexif.h"
#include "metadata/iptcpicture.h"

using namespace jpegfix;

namespace {

// A buffer that counts the bytes read from it.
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

} // namespace

TEST(MetadataCost, CraftedValuesAreBoundedByTheTextTheyMake)
{
    const QByteArray file = craftedExif();
    ASSERT_LT(file.size(), 64 * 1024);

    CountingBuffer full;
    full.setData(file);
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    IPTCpicture p;
    const std::optional<MetaDictionary> d = p.Parse(full);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->value("Orientation"), "90 deg CCW");
    EXPECT_LE(full.bytes, 1 << 20);               // not the 16 MB the raw budget allows
    EXPECT_LE(p.EXIFOverview.size(), 2 << 20);    // characters

    CountingBuffer orientation;
    orientation.setData(file);
    ASSERT_TRUE(orientation.open(QIODevice::ReadOnly));
    IPTCpicture q;
    EXPECT_EQ(q.ProcessHeader_orienation(orientation), "90 deg CCW");
    EXPECT_LE(orientation.bytes, 256 << 10);
    EXPECT_LE(q.EXIFOverview.size(), 1 << 20);
}
