// The album reader (Open Album) on any file: the element document and the
// older value list it hands to the version-2 import. Missing images are found
// in the scratch folder, so the read goes on into the settings.
#include "platform/folderitem.h"
#include "settings/albumdocument.h"
#include "settings/doccursor.h"
#include "support/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::resetAlbum();
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const QString file = fuzzsupport::writeScratch(QStringLiteral("album.alf"), bytes);
    fuzzsupport::answerDialogs(file);
    albumdoc::setLastReadWork(0);
    albumdoc::PrefsLoadAllXML1(FolderItem(file));
    // The reader's work stays within a small multiple of the text's length
    // (the bound its own test holds it to), whatever the text.
    if (albumdoc::lastReadWork() > 12 * qint64(bytes.size()) + 4096) {
        fprintf(stderr, "reader work %lld for %lld bytes\n", (long long)albumdoc::lastReadWork(),
                (long long)bytes.size());
        abort();
    }
    return 0;
}
