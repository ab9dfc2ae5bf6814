// The check that a settings picture shows the same once its metadata is gone,
// on pictures of one bit a pixel.
#include <QFile>
#include <cstdlib>
#include <cstring>

#include "../platform/bombs.h"
#include "pages/custompicture.h"
#include "support/fixture.h"

using CustomPictureTest = PellivoTest;

namespace {

// A one-bit palette PNG of 30 x 200 (four bytes a row, the last two bits of
// each row no pixel) with a comment that makes the file `fileSize` bytes.
QByteArray oneBitPalettePng(qsizetype fileSize)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(30, header.data());
    qToBigEndian<quint32>(200, header.data() + 4);
    header[8] = 1; // bit depth
    header[9] = 3; // palette
    QByteArray rows;
    for (int y = 0; y < 200; ++y)
        rows += QByteArray("\0\x55\x55\x55\x54", 5); // filter byte, then stripes
    const QByteArray head = QByteArray("\x89PNG\r\n\x1a\n", 8) + bombs::pngChunk("IHDR", header)
        + bombs::pngChunk("PLTE", QByteArray("\x00\x80\x00\xff\xff\xff", 6));
    const QByteArray tail = bombs::pngChunk("IDAT", qCompress(rows, 9).mid(4)) + bombs::pngChunk("IEND", {});
    const qsizetype comment = fileSize - head.size() - tail.size() - 12 - 8;
    return head + bombs::pngChunk("tEXt", "Comment" + QByteArray(1, '\0') + QByteArray(comment, 'x')) + tail;
}

} // namespace

// The reader leaves the bits behind a row's last pixel as the memory held
// them. Here the memory a decode gets is made to hold other bits each time:
// blocks of the picture's size, alternately all ones and all zeros, are freed
// just before, and the file's size makes its metadata-free copy take the
// block the first decode gave back, so the second decode gets the next one.
// The picture is the same whatever those bits hold.
TEST_F(CustomPictureTest, AOneBitPictureIsItselfWhateverMemoryItIsDecodedInto)
{
    const QByteArray png = oneBitPalettePng(784);
    ASSERT_EQ(png.size(), 784);
    const QString path = tempPath("stripes.png");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png);
    f.close();
    for (int round = 0; round < 20; ++round) {
        void* blocks[6];
        for (int k = 0; k < 6; ++k) {
            blocks[k] = std::malloc(4 * 200);
            std::memset(blocks[k], k % 2 ? 0xFF : 0x00, 4 * 200);
        }
        for (void* block : blocks)
            std::free(block);
        ASSERT_TRUE(custompicture::isWebPictureFile(path)) << "round " << round;
        ASSERT_FALSE(custompicture::publishedBytes(png).isEmpty()) << "round " << round;
    }
}
