// The version-1 imports on any text file: the layout (a value list) and the
// image list, each as the user would choose the file.
#include "framework/dialogs.h"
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
    const QString file = fuzzsupport::writeScratch(QStringLiteral("v1.txt"), fuzzsupport::bytesOf(data, size));
    fw::Dialogs::get().queue(file);
    albumdoc::LoadPrefsasV1();
    fw::Dialogs::get().reset();
    fw::Dialogs::get().queue(file);
    albumdoc::LoadPicListv1();
    return 0;
}
