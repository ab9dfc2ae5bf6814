// A picture file's bytes without its metadata, on any file: every length is
// read within the bytes, and what comes out is never more than the file and
// the small Exif block that keeps its orientation.
#include "platform/picturedata.h"
#include "support/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const QByteArray bare = picturedata::withoutMetadata(bytes);
    if (bare.size() > bytes.size() + 40)
        abort();
    // Bare once, bare for good.
    const QByteArray again = picturedata::withoutMetadata(bare);
    if (!again.isEmpty() && again != bare)
        abort();
    return 0;
}
