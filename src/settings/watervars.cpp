// The watermark and frame section of the album document: the colour texts
// and the writer and reader of its elements. The renderer that draws what
// these settings describe lives in watermark/.
#include "settings/watervars.h"

#include <QHash>

#include "framework/numbers.h"
#include "platform/picture.h"
#include "settings/appstate.h"
#include "settings/settingstable.h"
#include "settings/textcodec.h"
#include "settings/vars.h"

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

enum class WForm { Text, Bool, Int, Color };

struct WElement {
    const char* key; // without the "IKL." or "TZ." prefix
    WForm form;
    void* (*target)();
};

#define E(key, member, form) {key, WForm::form, []() -> void* { return &WaterVars.member; }}
const QList<WElement>& watermarkElements()
{
    static const QList<WElement> table = {
        E("W1Text", W1Text, Text), E("w1size", W1Size, Int), E("w1sizelist", W1SizeList, Int),
        E("W1Font", W1Font, Int), E("w1FontName", W1FontName, Text), E("W1Bold", W1Bold, Bool),
        E("W1Underline", W1Underline, Bool), E("W1Italic", W1Italic, Bool), E("W1Color", W1Color, Color),
        E("W1Position", W1Position, Int), E("W1Rotation", W1Rotation, Int),
        E("W1Transparency", W1Transparency, Int), E("W1PicX", W1PicX, Text), E("W1PicY", W1PicY, Text),
        E("W1Custom", W1Custom, Bool), E("W1Type", W1Type, Bool), E("WaterVars.w1scale", W1Scale, Bool),
        E("WaterVars.W1ScalePop", W1ScalePop, Int), E("w1Shadow", w1Shadow, Bool), E("W1Bevel", W1Bevel, Bool),
        E("w1BevelColor", w1BevelColor, Color), E("W1Emboss", W1Emboss, Bool),
        E("W2Text", W2Text, Text), E("w2size", W2Size, Int), E("w2sizelist", W2SizeList, Int),
        E("W2Font", W2Font, Int), E("w2FontName", W2FontName, Text), E("W2Bold", W2Bold, Bool),
        E("W2Underline", W2Underline, Bool), E("W2Italic", W2Italic, Bool), E("W2Color", W2Color, Color),
        E("W2Position", W2Position, Int), E("W2Rotation", W2Rotation, Int),
        E("W2Transparency", W2Transparency, Int), E("W2PicX", W2PicX, Text), E("W2PicY", W2PicY, Text),
        E("W2Custom", W2Custom, Bool), E("WaterVars.w2scale", W2Scale, Bool),
        E("WaterVars.W2ScalePop", W2ScalePop, Int), E("w2Shadow", w2Shadow, Bool), E("W2Bevel", w2bevel, Bool),
        E("w2BevelColor", w2bevelcolor, Color), E("W2Emboss", w2emboss, Bool),
        E("WiCustom", WICustom, Bool), E("WiPicX", WIPicX, Text), E("WiPicY", WIPicY, Text),
        E("WiPath", WiPath, Text), E("WiPosition", WIposition, Int), E("WaterVars.wiscale", WiScale, Bool),
        E("WaterVars.WiScalePop", WiScalePop, Int), E("wiInvert", wiInvert, Bool),
        E("BorderTop", BorderTop, Bool), E("BorderTopColor", BorderTopColor, Color),
        E("BorderTopHeight", BorderTopHeight, Int), E("BorderRight", BorderRight, Bool),
        E("BorderRightColor", BorderRightColor, Color), E("BorderRightHeight", BorderRightHeight, Int),
        E("BorderLeft", BorderLeft, Bool), E("BorderLeftColor", BorderLeftColor, Color),
        E("BorderLeftHeight", BorderLeftHeight, Int), E("BorderBottom", BorderBottom, Bool),
        E("BorderBottomColor", BorderBottomColor, Color), E("BorderBottomHeight", BorderBottomHeight, Int),
        E("w1tile", w1tile, Bool), E("w2tile", w2tile, Bool), E("witile", witile, Bool),
        E("nonvisual_only", nonvisual_only, Bool), E("nonvisual_createdbox", nonvisual_createdbox, Bool),
        E("nonvisual_created", nonvisual_created, Text), E("nonvisual_modifiedbox", nonvisual_modifiedbox, Bool),
        E("nonvisual_modified", nonvisual_modified, Text), E("nonvisual_commentbox", nonvisual_commentbox, Bool),
        E("nonvisual_comment", nonvisual_comment, Text), E("showframe", ShowFrame, Bool),
    };
    return table;
}
#undef E

#define F(key, member, form) {key, WForm::form, []() -> void* { return &FrameVars.member; }}
// The frame path is written and read by hand (it is a file reference).
const QList<WElement>& frameElements()
{
    static const QList<WElement> table = {
        F("Frame_border", Frame_border, Int), F("Frame_border_color", Frame_border_color, Color),
        F("Frame_border_width", Frame_border_width, Int), F("Frame_transparency", Frame_transparency, Int),
        F("Frame_Type", Frame_Type, Int), F("Matte_color", Matte_color, Color),
        F("Matte_width", Matte_width, Int),
    };
    return table;
}
#undef F

QString wValueText(const WElement& e)
{
    switch (e.form) {
    case WForm::Text: return *static_cast<QString*>(e.target());
    case WForm::Bool: return Vars::BooltoString(*static_cast<bool*>(e.target()));
    case WForm::Int: return QString::number(*static_cast<int*>(e.target()));
    case WForm::Color: return WaterVarsModule::wtrColorToString(*static_cast<WColor*>(e.target()));
    }
    return {};
}

void wStore(const WElement& e, const QString& value)
{
    switch (e.form) {
    case WForm::Text: *static_cast<QString*>(e.target()) = value; break;
    case WForm::Bool: *static_cast<bool*>(e.target()) = Vars::StringtoBool(value); break;
    case WForm::Int: *static_cast<int*>(e.target()) = albumdoc::boundedInt(e.target(), value); break;
    case WForm::Color: *static_cast<WColor*>(e.target()) = WaterVarsModule::wtrStringToColor(value); break;
    }
}

// A picture file of any format the program reads; null when none can.
QImage readPicture(const FolderItem& file)
{
    if (file.isNull() || !file.Exists())
        return {};
    return picture::read(file.path());
}

} // namespace

QString WaterVarsModule::XMLCreateName(const QString& key, const QString& value)
{
    return albumdoc::element(key, value);
}

QString FrameVarsModule::CreateSaveSettingXML()
{
    QString text;
    for (const WElement& e : frameElements())
        text += WaterVarsModule::XMLCreateName(QStringLiteral("TZ.") + QLatin1String(e.key), wValueText(e)) + appState.KCr;
    const FolderItem& frame = FrameVars.Single_image_frame_path;
    const QString path = (!frame.isNull() && frame.Exists()) ? Vars::GetFullPath(frame) : QString();
    text += WaterVarsModule::XMLCreateName(QStringLiteral("TZ.Single_image_frame_path"), path) + appState.KCr;
    return text;
}

QString WaterVarsModule::CreateSaveSettingXML()
{
    QString text;
    for (const WElement& e : watermarkElements())
        text += XMLCreateName(QStringLiteral("IKL.") + QLatin1String(e.key), wValueText(e)) + appState.KCr;
    return text + FrameVarsModule::CreateSaveSettingXML();
}

void WaterVarsModule::CreateLoadSettingXML(const QString& key, const QString& value)
{
    // Every element the writer writes is read back, the frame elements and
    // the file-date options included, so a saved album reopens as it was.
    static const QHash<QString, const WElement*> byKey = [] {
        QHash<QString, const WElement*> h;
        for (const WElement& e : watermarkElements())
            h.insert((QStringLiteral("IKL.") + QLatin1String(e.key)).toLower(), &e);
        for (const WElement& e : frameElements())
            h.insert((QStringLiteral("TZ.") + QLatin1String(e.key)).toLower(), &e);
        return h;
    }();
    const QString lower = key.toLower();
    if (const WElement* e = byKey.value(lower)) {
        wStore(*e, value);
        if (lower == QLatin1String("ikl.wipath")) {
            // An empty or unresolvable path means no watermark image, not the
            // image of an album read earlier.
            WaterVars.WIpicture = readPicture(GetFolderItemModule::GetFolderItemFromAbsolutePath(value));
        }
        return;
    }
    if (lower == QLatin1String("tz.single_image_frame_path")) {
        const FolderItem file = value.isEmpty() ? FolderItem() : GetFolderItemModule::GetFolderItemFromAbsolutePath(value);
        if (!file.isNull() && file.Exists()) {
            FrameVars.Single_image_frame_path = file;
            FrameVars.Single_image_frame = readPicture(file);
        } else {
            FrameVars.Single_image_frame_path = FolderItem();
            FrameVars.Single_image_frame = QImage();
        }
    }
    // Everything else ("IKL.OrginalDPI", settings keys, unknown names) is
    // not a watermark element and changes nothing.
}
