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
    const QString text = QString::fromUtf8(fuzzsupport::bytesOf(data, size));
    for (const ftplisting::Entry& e : ftplisting::parseListing(text)) {
        (void)ftplisting::sizeText(e.size);
        (void)ftplisting::grouped(e.size);
    }
    const QStringList items = ftplisting::pathItems(text);
    (void)ftplisting::hasQuotedPath(text);
    for (int k = 0; k < items.size() && k < 64; ++k)
        (void)ftplisting::pathOfItem(items, k);
    return 0;
}
