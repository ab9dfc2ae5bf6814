// The watermark and frame section of the album document: the colour texts
// and the writer and reader of its elements. The renderer that draws what
// these settings describe lives in watermark/.
#include "settings/watervars.h"

#include <QHash>

#include "framework/numbers.h"
#include "settings/albumdocument.h"
#include "settings/appstate.h"
#include "settings/settingstable.h"
#include "settings/textcodec.h"
#include "settings/vars.h"

QDateTime WaterVarsModule::nonvisualDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QDateTime when = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (when.isValid())
        return when;
    return QDateTime(QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
}

// The colour texts are the album settings' own; one reader and writer serve both.
QString WaterVarsModule::wtrColorToString(WColor color)
{
    return Vars::ColorText(color);
}

WColor WaterVarsModule::wtrStringToColor(const QString& text)
{
    return Vars::ColorFromText(text);
}

namespace {

// A picture file of any format the program reads; null when none can.
QImage readPicture(const FolderItem& file, const QString& what)
{
    if (file.isNull() || !file.Exists())
        return {};
    return albumdoc::namedPicture(file, what);
}

} // namespace

QString WaterVarsModule::XMLCreateName(const QString& key, const QString& value)
{
    return albumdoc::element(key, value);
}

QString FrameVarsModule::CreateSaveSettingXML()
{
    QString text;
    for (const albumdoc::SettingElement& e : albumdoc::frameElements())
        text += WaterVarsModule::XMLCreateName(QStringLiteral("TZ.") + QLatin1String(e.key), albumdoc::valueText(e)) + appState.KCr;
    const FolderItem& frame = FrameVars.Single_image_frame_path;
    const QString path = (!frame.isNull() && frame.Exists()) ? Vars::GetFullPath(frame) : QString();
    text += WaterVarsModule::XMLCreateName(QStringLiteral("TZ.Single_image_frame_path"), path) + appState.KCr;
    return text;
}

QString WaterVarsModule::CreateSaveSettingXML()
{
    QString text;
    for (const albumdoc::SettingElement& e : albumdoc::watermarkElements())
        text += XMLCreateName(QStringLiteral("IKL.") + QLatin1String(e.key), albumdoc::valueText(e)) + appState.KCr;
    return text + FrameVarsModule::CreateSaveSettingXML();
}

void WaterVarsModule::CreateLoadSettingXML(const QString& key, const QString& value)
{
    // Every element the writer writes is read back, the frame elements and
    // the file-date options included, so a saved album reopens as it was.
    static const QHash<QString, const albumdoc::SettingElement*> byKey = [] {
        QHash<QString, const albumdoc::SettingElement*> h;
        for (const albumdoc::SettingElement& e : albumdoc::watermarkElements())
            h.insert((QStringLiteral("IKL.") + QLatin1String(e.key)).toLower(), &e);
        for (const albumdoc::SettingElement& e : albumdoc::frameElements())
            h.insert((QStringLiteral("TZ.") + QLatin1String(e.key)).toLower(), &e);
        return h;
    }();
    const QString lower = key.toLower();
    if (const albumdoc::SettingElement* e = byKey.value(lower)) {
        albumdoc::storeValue(*e, value);
        if (lower == QLatin1String("ikl.wipath")) {
            // An empty or unresolvable path means no watermark image, not the
            // image of an album read earlier.
            WaterVars.WIpicture = readPicture(GetFolderItemModule::GetFolderItemFromAbsolutePath(value),
                                             QStringLiteral("watermark"));
        }
        return;
    }
    if (lower == QLatin1String("tz.single_image_frame_path")) {
        const FolderItem file = value.isEmpty() ? FolderItem() : GetFolderItemModule::GetFolderItemFromAbsolutePath(value);
        if (!file.isNull() && file.Exists()) {
            FrameVars.Single_image_frame_path = file;
            FrameVars.Single_image_frame = readPicture(file, QStringLiteral("frame"));
        } else {
            FrameVars.Single_image_frame_path = FolderItem();
            FrameVars.Single_image_frame = QImage();
        }
    }
    // Everything else ("IKL.OrginalDPI", settings keys, unknown names) is
    // not a watermark element and changes nothing.
}
