// The version-2 album import on any file: the value list and the image list
// after it. Missing images are found in the scratch folder.
#include "platform/folderitem.h"
#include "settings/albumdocument.h"
#include "support/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::resetAlbum();
    const QString file = fuzzsupport::writeScratch(QStringLiteral("v2.alf"), fuzzsupport::bytesOf(data, size));
    fuzzsupport::answerDialogs(file);
    albumdoc::LoadPrefsAs();
    return 0;
}
