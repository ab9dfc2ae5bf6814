// Save then read: whatever album a file gives, saving it and reading the saved
// document back gives the same album, so the next save writes the same bytes.
#include <QFile>

#include "platform/folderitem.h"
#include "framework/dialogs.h"
#include "settings/albumdocument.h"
#include "settings/loginpassword.h"
#include "settings/vars.h"
#include "support/fuzzsupport.h"

namespace {

// The factory login password, hashed once: without it every save would spend
// a bcrypt hash on it.
QString factoryHash;

// Reads the file and, when it was read as an album, saves that album over it.
bool readAndSave(const QString& file)
{
    fuzzsupport::resetAlbum();
    vars.PHPLoginPass = factoryHash;
    fuzzsupport::answerDialogs(file);
    albumdoc::PrefsLoadAllXML1(FolderItem(file));
    // A file refused, or a read given up, leaves the album without a file.
    if (vars.AlbumFilePath.isEmpty())
        return false;
    // A document's read fills empty text styles and an empty album name
    // ("untitled") with the values the program treats them as; an older
    // value list's import leaves them empty. The comparison starts from the
    // filled album, so only what a save and a read change shows.
    albumdoc::CreateLoadSettingXMLDefault();
    if (vars.AlbumName.isEmpty())
        vars.AlbumName = QStringLiteral("untitled");
    try {
        albumdoc::writeAlbumDocument(FolderItem(file));
    } catch (...) {
        // An album that cannot be put together is not saved; the check below
        // then compares the file as it stands.
    }
    return true;
}

// The first line where two texts differ, for the report.
void showDifference(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> la = a.split('\r'), lb = b.split('\r');
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i)) {
            fprintf(stderr, "first save, line %lld: %s\nsecond save: %s\n", (long long)i + 1,
                    la.value(i).left(400).constData(), lb.value(i).left(400).constData());
            return;
        }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start();
    factoryHash = loginpassword::hash(Vars{}.PHPLoginPass, QByteArray(16, 'f'));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = fuzzsupport::writeScratch(QStringLiteral("album.alf"), fuzzsupport::bytesOf(data, size));
    if (!readAndSave(file))
        return 0;
    const QByteArray first = fuzzsupport::readScratch(QStringLiteral("album.alf"));
    if (!readAndSave(file)) {
        fprintf(stderr, "the saved album was not read back; it said: %s\nthe saved album begins: %s\n",
                qPrintable(fw::Dialogs::get().messages().join(QLatin1Char('|'))),
                fuzzsupport::readScratch(QStringLiteral("album.alf")).left(600).constData());
        abort();
    }
    const QByteArray second = fuzzsupport::readScratch(QStringLiteral("album.alf"));
    if (first != second) {
        showDifference(first, second);
        abort();
    }
    return 0;
}
