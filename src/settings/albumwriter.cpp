// The album document's writer: its two parts (the image list and the
// settings with the watermark section) and the write of the whole document.
#include <QCryptographicHash>

#include "settings/albumdocument.h"

#include "framework/guard.h"
#include "platform/filewriter.h"
#include "settings/albummodel.h"
#include "settings/albumview.h"
#include "settings/appstate.h"
#include "settings/loginpassword.h"
#include "settings/settingstable.h"
#include "settings/textcodec.h"
#include "settings/vars.h"
#include "settings/watervars.h"

namespace albumdoc {

QByteArray albumDigest()
{
    // The same values a save writes, taken as they stand: no message, no
    // password hashed here. The album's own name and place are left out (Save
    // As sets them), and so is the FTP password, which no document holds.
    QCryptographicHash digest(QCryptographicHash::Sha256);
    auto add = [&](const QString& text) {
        digest.addData(text.toUtf8());
        digest.addData(QByteArrayView("\0", 1));
    };
    const AlbumModel& m = albumModel;
    add(QString::number(m.contents.size()));
    for (qsizetype i = 0; i < m.contents.size(); ++i)
        for (const QString& value : {m.contents[i], m.desc.value(i), m.options.value(i), m.paths.value(i),
                                     vars.rotation.value(i), m.sdesc.value(i)})
            add(value);
    for (const albumdoc::SettingElement& e : albumdoc::settingElements()) {
        if (qstrcmp(e.key, "albumName") == 0 || qstrcmp(e.key, "AlbumFilePath") == 0 || qstrcmp(e.key, "ftpPass") == 0)
            continue;
        add(QLatin1String(e.key));
        add(albumdoc::valueText(e));
    }
    add(WaterVarsModule::CreateSaveSettingXML());
    return digest.result();
}

namespace {
// The album's digest when it was last saved, opened or started; empty when
// none was taken (the mark alone counts then).
QByteArray savedDigest;
} // namespace

void markSaved()
{
    albumModel.ModifiedMBS = false;
    savedDigest = albumDigest();
}

void forgetSavedDigest()
{
    savedDigest.clear();
}

bool unsavedChanges()
{
    return albumModel.ModifiedMBS || (!savedDigest.isEmpty() && savedDigest != albumDigest());
}

QString XMLCreateName(const QString& key, const QString& value)
{
    return albumdoc::element(key, value);
}

QString CreateSaveProductXML(bool* succeeded)
{
    QString text;
    const bool ok = fw::guard(QStringLiteral("CreateSaveProductXML"), [&] {
        const AlbumModel& m = albumModel;
        const qsizetype n = m.contents.size();
        if (m.desc.size() < n || m.options.size() < n || m.paths.size() < n || vars.rotation.size() < n
            || m.sdesc.size() < n)
            throw fw::Failure("The image list is out of step.");
        // Every image is written, whatever its output name holds.
        for (qsizetype i = 0; i < n; ++i) {
            const QString prefix = QStringLiteral("Img") + QString::number(i) + QLatin1Char('_');
            const std::pair<const char*, const QString&> fields[] = {
                {"Name", m.contents[i]}, {"Desc", m.desc[i]},         {"Options", m.options[i]},
                {"Path", m.paths[i]},    {"Rotation", vars.rotation[i]}, {"sDesc", m.sdesc[i]},
            };
            for (const auto& [field, value] : fields)
                text += XMLCreateName(prefix + QLatin1String(field), value) + QLatin1Char(' ');
            text += appState.KCr;
        }
    });
    if (succeeded)
        *succeeded = ok;
    return ok ? text : QString();
}

QString CreateSaveSettingXML(bool* succeeded)
{
    QString text;
    const bool ok = fw::guard(QStringLiteral("CreateSaveSettingXML"), [&] {
        for (const albumdoc::SettingElement& e : albumdoc::settingElements()) {
            // The FTP password is not written into album files, which are
            // shared and copied; it stays in memory for the session.
            const bool secret = qstrcmp(e.key, "ftpPass") == 0;
            QString value = secret ? QString() : albumdoc::valueText(e);
            // The login's element keeps only the password's hash; a clear
            // password read from an older document is hashed here.
            if (qstrcmp(e.key, "PHPloginPass") == 0) {
                value = loginpassword::storedHash();
                if (value.isEmpty())
                    throw fw::Failure("The login password could not be hashed.");
            }
            text += XMLCreateName(QLatin1String(e.key), value) + appState.KCr;
        }
    });
    if (succeeded)
        *succeeded = ok;
    if (!ok)
        return {};
    return text + WaterVarsModule::CreateSaveSettingXML();
}

// Writes the whole document at once: a failed or interrupted write leaves the
// former file as it was.
bool writeAlbumDocument(const FolderItem& file)
{
    bool productOk = true, settingsOk = true;
    const QString text = CreateSaveProductXML(&productOk) + appState.KCr + appState.KCr
        + CreateSaveSettingXML(&settingsOk);
    // A document missing a part would replace a good one and lose the album.
    if (!productOk || !settingsOk)
        throw fw::Failure("The album could not be put together.");
    // The stream's own line end after the whole text. The user's work is
    // synced on its own even when saved into a folder a build is writing.
    const filewriter::Result written =
        filewriter::write(file.path(), (text + appState.KCr).toUtf8(), filewriter::Sync::Own);
    if (!written)
        throw fw::Failure(("The album was not saved to \"" + file.path() + "\". " + written.error).toStdString());
    if (AlbumView* view = albumView())
        view->albumFileSaved(file);
    file.setTypeAndCreator(QStringLiteral("ZRVN"), QStringLiteral("ZRVN"));
    return true;
}

} // namespace albumdoc
