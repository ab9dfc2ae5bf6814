// Picture decoding on any file: the header sizes, the JPEG reader from memory
// and from a file (whole and DCT-scaled), and the other formats through the
// program's reader.
#include "platform/picture.h"
#include "support/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const QString file = fuzzsupport::writeScratch(QStringLiteral("picture"), bytes);
    (void)picture::headerSize(file);
    (void)picture::pictureSize(file, true);
    const QImage whole = picture::readJpegData(bytes);
    (void)picture::read(file, QSize(64, 64));
    picture::Decode how;
    how.atLeast = [](QSize own) { return own / 3; };
    const QImage scaled = picture::read(file, how);
    if (!scaled.isNull() && !picture::withinPixelBound(scaled.size()))
        abort();
    return 0;
}
