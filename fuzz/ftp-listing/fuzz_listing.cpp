// What the server browser reads from a server: a folder listing and the reply
// to PWD, with the texts it shows for them.
#include "ftp/listing.h"
#include "support/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const QString text = QString::fromUtf8(bytes);
    // As the browser reads a listing: the received bytes, in slices.
    ftplisting::ListingReader reader(bytes);
    QList<ftplisting::Entry> rows;
    while (!reader.atEnd())
        reader.read(rows, 64, 4096);
    for (const ftplisting::Entry& e : rows) {
        (void)ftplisting::sizeText(e.size);
        (void)ftplisting::grouped(e.size);
    }
    const QStringList items = ftplisting::pathItems(text);
    (void)ftplisting::hasQuotedPath(text);
    for (int k = 0; k < items.size() && k < 64; ++k)
        (void)ftplisting::pathOfItem(items, k);
    return 0;
}
