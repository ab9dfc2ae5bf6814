/*
 * Describes each setting of the album document as a key, a value form and a lambda that returns
 * the address of the global field holding it, and converts values to and from text through those
 * addresses. Each table is built on first call and kept for the program's life. settingElements
 * joins a main list, marked copies of some watermark elements and a tail list. numberRange finds
 * ranges by the same field addresses, so boundedInt and boundedText clamp a value only when the
 * pointer a target lambda returns is one of the listed fields.
 */
#include "settings/settingstable.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/numbers.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "settings/watervars.h"

namespace albumdoc {

// Each macro makes an element whose lambda returns the address of a member of one global object
// (vars, albumModel, WaterVars or FrameVars); the last false is watermarkCopy. The lambda is
// called on each use, and no address is kept in the element.
#define V(key, member, form) {key, Form::form, []() -> void* { return &vars.member; }, false}
#define M(key, member, form) {key, Form::form, []() -> void* { return &albumModel.member; }, false}
#define W(key, member, form) {key, Form::form, []() -> void* { return &WaterVars.member; }, false}
#define F(key, member, form) {key, Form::form, []() -> void* { return &FrameVars.member; }, false}

// bareWatermarkCopies matches keys here exactly with qstrcmp, so its bare key list must use these
// same spellings, letter case included.
const QList<SettingElement>& watermarkElements()
{
    static const QList<SettingElement> table = {
        W("W1Text", W1Text, Text), W("w1size", W1Size, Int), W("w1sizelist", W1SizeList, Int),
        W("W1Font", W1Font, Int), W("w1FontName", W1FontName, Text), W("W1Bold", W1Bold, Bool),
        W("W1Underline", W1Underline, Bool), W("W1Italic", W1Italic, Bool), W("W1Color", W1Color, Color),
        W("W1Position", W1Position, Int), W("W1Rotation", W1Rotation, Int),
        W("W1Transparency", W1Transparency, Int), W("W1PicX", W1PicX, Text), W("W1PicY", W1PicY, Text),
        W("W1Custom", W1Custom, Bool), W("W1Type", W1Type, Bool), W("WaterVars.w1scale", W1Scale, Bool),
        W("WaterVars.W1ScalePop", W1ScalePop, Int), W("w1Shadow", w1Shadow, Bool), W("W1Bevel", W1Bevel, Bool),
        W("w1BevelColor", w1BevelColor, Color), W("W1Emboss", W1Emboss, Bool),
        W("W2Text", W2Text, Text), W("w2size", W2Size, Int), W("w2sizelist", W2SizeList, Int),
        W("W2Font", W2Font, Int), W("w2FontName", W2FontName, Text), W("W2Bold", W2Bold, Bool),
        W("W2Underline", W2Underline, Bool), W("W2Italic", W2Italic, Bool), W("W2Color", W2Color, Color),
        W("W2Position", W2Position, Int), W("W2Rotation", W2Rotation, Int),
        W("W2Transparency", W2Transparency, Int), W("W2PicX", W2PicX, Text), W("W2PicY", W2PicY, Text),
        W("W2Custom", W2Custom, Bool), W("WaterVars.w2scale", W2Scale, Bool),
        W("WaterVars.W2ScalePop", W2ScalePop, Int), W("w2Shadow", w2Shadow, Bool), W("W2Bevel", w2bevel, Bool),
        W("w2BevelColor", w2bevelcolor, Color), W("W2Emboss", w2emboss, Bool),
        W("WiCustom", WICustom, Bool), W("WiPicX", WIPicX, Text), W("WiPicY", WIPicY, Text),
        W("WiPath", WiPath, Text), W("WiPosition", WIposition, Int), W("WaterVars.wiscale", WiScale, Bool),
        W("WaterVars.WiScalePop", WiScalePop, Int), W("wiInvert", wiInvert, Bool),
        W("BorderTop", BorderTop, Bool), W("BorderTopColor", BorderTopColor, Color),
        W("BorderTopHeight", BorderTopHeight, Int), W("BorderRight", BorderRight, Bool),
        W("BorderRightColor", BorderRightColor, Color), W("BorderRightHeight", BorderRightHeight, Int),
        W("BorderLeft", BorderLeft, Bool), W("BorderLeftColor", BorderLeftColor, Color),
        W("BorderLeftHeight", BorderLeftHeight, Int), W("BorderBottom", BorderBottom, Bool),
        W("BorderBottomColor", BorderBottomColor, Color), W("BorderBottomHeight", BorderBottomHeight, Int),
        W("w1tile", w1tile, Bool), W("w2tile", w2tile, Bool), W("witile", witile, Bool),
        W("nonvisual_only", nonvisual_only, Bool), W("nonvisual_createdbox", nonvisual_createdbox, Bool),
        W("nonvisual_created", nonvisual_created, Text), W("nonvisual_modifiedbox", nonvisual_modifiedbox, Bool),
        W("nonvisual_modified", nonvisual_modified, Text), W("nonvisual_commentbox", nonvisual_commentbox, Bool),
        W("nonvisual_comment", nonvisual_comment, Text), W("showframe", ShowFrame, Bool),
    };
    // Callers get a reference into the static table, which stays valid after the call.
    return table;
}

// Colour values here go through Vars::ColorText and Vars::ColorFromText in valueText and
// storeValue.
const QList<SettingElement>& frameElements()
{
    static const QList<SettingElement> table = {
        F("Frame_border", Frame_border, Int), F("Frame_border_color", Frame_border_color, Color),
        F("Frame_border_width", Frame_border_width, Int), F("Frame_transparency", Frame_transparency, Int),
        F("Frame_Type", Frame_Type, Int), F("Matte_color", Matte_color, Color),
        F("Matte_width", Matte_width, Int),
    };
    return table;
}

namespace {

// The watermark settings the settings part also carries under their bare
// keys, in this order: written for older readers, never read back (the
// watermark section's own elements are).
const char* const kBareWatermarkKeys[] = {
    "W1Text", "w1size", "w1sizelist", "W1Font", "w1FontName", "W1Bold", "W1Underline", "W1Italic",
    "W1Position", "W1Rotation", "W1Transparency", "W1PicX", "W1PicY", "W1Custom", "W1Type",
    "W2Text", "w2size", "w2sizelist", "W2Font", "w2FontName", "W2Bold", "W2Underline", "W2Italic",
    "W2Position", "W2Rotation", "W2Transparency", "W2PicX", "W2PicY", "W2Custom",
};

// Copies follow the order of kBareWatermarkKeys, not the order of the watermark table: for each
// key it scans the whole table and copies every element with an equal key. All 29 keys match, so
// 29 copies are made. "W1Color" is not in the list, so no bare colour copy exists.
QList<SettingElement> bareWatermarkCopies()
{
    QList<SettingElement> copies;
    for (const char* key : kBareWatermarkKeys)
        for (SettingElement e : watermarkElements())
            if (qstrcmp(e.key, key) == 0) {
                // The loop element is a copy, so marking it leaves the watermark table unchanged.
                e.watermarkCopy = true;
                copies << e;
            }
    return copies;
}

} // namespace

// The table is the main list, then the 29 bare watermark copies, then the tail. The "outField" and
// "VersionNum" entries have a null target; valueText and storeValue handle their forms without
// calling it. RadioBasic, RadioHorz and RadioVert appear in both the main list and the tail, each
// pointing to the same field.
const QList<SettingElement>& settingElements()
{
    static const QList<SettingElement> table = QList<SettingElement>{
        {"outField", Form::OutField, nullptr, false},
        V("RB", RB, Bool), V("RI", RI, Bool), V("RU", RU, Bool),
        V("RFR", RFr, Text), V("Ra", Ra, Text), V("RFt", Rft, Text), V("Rs", Rs, Text),
        V("HB", HB, Bool), V("HI", HI, Bool), V("HU", HU, Bool),
        V("HFr", Hfr, Text), V("Ha", Ha, Text), V("Hft", HFT, Text), V("Hs", Hs, Text),
        V("FB", FB, Bool), V("FI", FI, Bool), V("FU", FU, Bool),
        V("FFr", FFr, Text), V("Fa", Fa, Text), V("FFt", FFt, Text), V("Fs", FS, Text),
        V("RowPop", RowPop, Int), V("IMgBdrPop", ImgBdrPop, Int), V("TmbBdrPop", TmbBdrPop, Int),
        V("TbBdrPop", TbBdrPop, Int), V("TmbAlnPop", TmbAlnPop, Int),
        V("ThumbField", ThumbField, Text), V("titlefield", titleField, Text), V("BGColor", BGColor, Text),
        V("TextPrefColor", TextPrefColor, Text), V("CustomPathField", CustomPathField, Text),
        V("customBox", CustomBox, Bool), V("NavPop", NavPop, Int), V("LogoPop", LogoPop, Int),
        V("HeaderField", HeaderField, Text), V("FooterField", FooterField, Text),
        V("ThumbBox", ThumbBox, Bool), V("BasicBox", BasicBox, Bool), V("BGIMagePath", BGIMagePath, Text),
        V("LinkColor", LinkColor, Text), V("VlinkColor", VlinkColor, Text), V("ALinkColor", ALinkColor, Text),
        V("KeywordsField", KeywordsField, Text), V("DescriptionField", DescriptionField, Text),
        V("FileName", FileName, Bool), V("FileSize", FileSize, Bool), V("FileCRDate", FileCRDate, Bool),
        V("FileType1", FileType1, Bool), V("FileCustom", FileCustom, Text), V("FileWH", FileWH, Bool),
        V("FileNone", FileNone, Bool), M("FileAddons", FileAddons, Text), V("FileSave", FileSave, Bool),
        V("FileCopy", FileCopy, Bool), M("FileIndexName", FileIndexName, Text),
        M("FileMaxIndex", FileMaxIndex, Text), V("DescShowPop", DescShowPop, Int),
        V("NavBorderPop", NavBorderPop, Int), M("spanningArea", spanningArea, Int), M("PNLinks", PNLinks, Int),
        M("customleftArrow", CustomLeftArrow, Text), V("customupArrow", CustomUpArrow, Text),
        M("customrightArrow", CustomRightArrow, Text), M("customleftwidth", CustomLeftWidth, Int),
        M("customupwidth", CustomUpWidth, Int), M("customrightwidth", CustomRightWidth, Int),
        M("customleftHeight", CustomLeftHeight, Int), M("customupHeight", CustomUpHeight, Int),
        M("customrightHeight", CustomRightHeight, Int),
        V("RadioBasic", RadioBasic, Bool), V("RadioHorz", RadioHorz, Bool), V("RadioVert", RadioVert, Bool),
        V("FBorderBox", FBorderBox, Bool), V("FMaxBox", FMaxBox, Bool), V("FLeftField", FLeftField, Text),
        V("FBottomField", FBottomField, Text), V("FScrollPop", FScrollPop, Int),
        M("FMaxWidth", FMaxWidth, Int), M("FMaxHeight", FMaxHeight, Int), V("arrowPop", arrowPop, Int),
        V("imgheightbox", ImgHeightBox, Bool), V("imgheightfield", ImgHeightField, Text),
        V("titleimgBox", TitleImgBox, Bool), V("indextype1", indextype1, Text),
        V("indexcreator", indexcreator, Text), V("saveasbox", SaveAsBox, Bool), V("filesuffix", filesuffix, Text),
        V("stdheight", stdHeight, Int), V("stdwidth", stdwidth, Int),
        {"VersionNum", Form::Version, nullptr, false},
        V("albumName", AlbumName, Text), V("JSPop", JSPop, Int), V("JSPopHeight", JSPopHeight, Text),
        V("JSPopWidth", JSPopWidth, Text), V("JSRightClickMsg", JSRightClickMsg, Text),
        V("AlbumFilePath", AlbumFilePath, Text), V("QTMovieType", QTMovieType, Int),
        V("ImageQuality", imageQuality, Int), V("metacreator", metacreator, Bool), V("metaISO", metaISO, Bool),
        V("metaOnly", metaOnly, Bool), V("cellAlign", CellAlign, Text), V("CellPad ", CellPad, Text),
        V("CellSpace", CellSpace, Text), V("cellbG", CellBG, Text), V("cellhw", CellHW, Bool),
        V("Customlogopath", Customlogopath, Text), V("customlogolink", customlogolink, Text),
        V("TmbHtWdMax", TmbHtWdMax, Int), V("ImgHtWdMax", ImgHtWdMax, Int),
        V("defaultBrowser", DefaultBrowser, Bool), V("ftpAuto", ftpAuto, Bool), V("ftpHost", ftpHost, Text),
        V("ftpUser", ftpUser, Text), V("ftpPass", ftpPass, Text), V("ftpDir", ftpDir, Text),
        V("ftpBin", ftpBin, Bool), V("ftpASCII", ftpASCII, Bool), V("ftpPassive", ftpPassive, Bool),
        V("UserComments", UserComments, Bool), V("UCbeforeText", UCbeforeText, Text),
        V("UCName", UCName, Text), V("UCafterText", UCafterText, Text), V("UCButtonText", UCButtonText, Text),
    } + bareWatermarkCopies() + QList<SettingElement>{
        V("LinkNext", LinkNext, Text), V("LinkPage", LinkPage, Text), V("LinkPrevious", LinkPrevious, Text),
        V("RadioBasic", RadioBasic, Bool), V("RadioHorz", RadioHorz, Bool), V("RadioVert", RadioVert, Bool),
        V("WaterMarkPop", WaterMarkPop, Int), V("SSShow", SSShow, Bool), V("SSDuration", SSDuration, Text),
        V("SSBlend", SSBlend, Text), V("SSPath", SSPath, Text), V("SSIcon", SSIcon, Int),
        V("CSSPath", CSSPath, Text), V("CSSbox", CSSbox, Bool), V("CSSURL", CSSURL, Text),
        V("CSSstyles", CSSstyles, Text), V("cssA", cssA, Text), V("cssB", cssB, Text), V("cssD", cssD, Text),
        V("PHPlogin", PHPLogin, Bool), V("PHPloginPass", PHPLoginPass, Text), V("ShowHome", ShowHome, Bool),
        V("ShowHomeURL", ShowHomeURL, Text), V("ShowHomePath", ShowHomePath, Text),
        V("ShowHomeIcon", ShowHomeIcon, Int), V("NoCellBackground", NoCellBackground, Bool),
    };
    return table;
}

#undef V
#undef M
#undef W
#undef F

// The form picks the conversion. OutField is read from albumModel and Version is always "5", so
// the null target of these entries is never called.
QString valueText(const SettingElement& e)
{
    switch (e.form) {
    case Form::Text: return *static_cast<QString*>(e.target());
    case Form::Bool: return Vars::BooltoString(*static_cast<bool*>(e.target()));
    case Form::Int: return QString::number(*static_cast<int*>(e.target()));
    case Form::OutField: return albumModel.OutField;
    case Form::Version: return QStringLiteral("5");
    case Form::Color: return Vars::ColorText(*static_cast<WColor*>(e.target()));
    }
    // This is reached only when form holds a value outside the enum's cases.
    return {};
}

// Text and Int pass through boundedText and boundedInt, so a ranged field is clamped, or reset to
// its factory value, as it is stored. Version is ignored, so a document's version number never
// changes what valueText writes.
void storeValue(const SettingElement& e, const QString& value)
{
    switch (e.form) {
    case Form::Text: *static_cast<QString*>(e.target()) = boundedText(e.target(), value); break;
    case Form::Bool: *static_cast<bool*>(e.target()) = Vars::StringtoBool(value); break;
    case Form::Int: *static_cast<int*>(e.target()) = boundedInt(e.target(), value); break;
    case Form::OutField: albumModel.OutField = value; break;
    case Form::Version: break;
    case Form::Color: *static_cast<WColor*>(e.target()) = Vars::ColorFromText(value); break;
    }
}

namespace {

// Lookups compare target, which is the address of the global member and never of the local factory
// objects.
struct Ranged {
    const void* target;
    NumberRange range;
};

// The text of a factory value, whether the setting holds it as text or int.
QString factoryText(const QString& text) { return text; }
// With the QString overload, this lets the R macro take a factory member of either type.
QString factoryText(int value) { return QString::number(value); }

} // namespace

// A linear search on every call. It returns a pointer into the static table, valid for the
// program's life, or nullptr for a field without a range.
const NumberRange* numberRange(const void* target)
{
    // The factory values are those of freshly made settings.
    static const QList<Ranged> table = [] {
        // These locals exist only while the table is built; each entry keeps the address of the
        // global member and only the text of the local member's value.
        const Vars v{};
        const AlbumModel m{};
        const WaterVarsModule w{};
        const FrameVarsModule f{};
// The last two arguments fill emptyAllowed and zeroAllowed. For example, R(vars, v, RowPop, 1, 15,
// false, false) keeps the address of vars.RowPop with the range 1 to 15.
#define R(object, factory, member, low, high, empty, zero)                                                           \
    Ranged{&object.member, NumberRange{low, high, factoryText(factory.member), empty, zero}}
        // Only FileMaxIndex allows empty text, and only W1Size and W2Size allow zero.
        return QList<Ranged>{
            // Rows of thumbnails per index page; empty is one page for all.
            R(albumModel, m, FileMaxIndex, 1, 1000, true, false),
            R(vars, v, RowPop, 1, 15, false, false),
            R(vars, v, ThumbField, 10, 1000, false, false),
            R(vars, v, ImgHeightField, 10, 10000, false, false),
            R(vars, v, stdHeight, 0, 10000, false, false),
            R(vars, v, stdwidth, 0, 10000, false, false),
            R(albumModel, m, FMaxWidth, 0, 10000, false, false),
            R(albumModel, m, FMaxHeight, 0, 10000, false, false),
            R(vars, v, ImgBdrPop, 0, 6, false, false),
            R(vars, v, TmbBdrPop, 0, 6, false, false),
            R(vars, v, TbBdrPop, 0, 6, false, false),
            // Text sizes of the watermark editor's list; 0 is no size set.
            R(WaterVars, w, W1Size, 2, 400, false, true),
            R(WaterVars, w, W2Size, 2, 400, false, true),
            R(WaterVars, w, BorderTopHeight, 0, 1000, false, false),
            R(WaterVars, w, BorderRightHeight, 0, 1000, false, false),
            R(WaterVars, w, BorderLeftHeight, 0, 1000, false, false),
            R(WaterVars, w, BorderBottomHeight, 0, 1000, false, false),
            // The frame editor's sliders.
            R(FrameVars, f, Frame_border_width, 0, 250, false, false),
            R(FrameVars, f, Matte_width, 0, 250, false, false),
        };
#undef R
    }();
    // A field found here is matched by address only, so a copy of vars or albumModel finds no
    // range.
    for (const Ranged& r : table)
        if (r.target == target)
            return &r.range;
    return nullptr;
}

namespace {

// The number a text holds within `range`, or nothing when it holds none.
std::optional<double> boundedNumber(const NumberRange& range, const QString& value)
{
    // When no number starts the text, the result is empty and each caller chooses its own
    // fallback.
    const std::optional<double> read = fw::numberAtStart(value);
    if (!read)
        return std::nullopt;
    // For sizes that allow zero, any reading at or below zero gives 0 instead of being raised:
    // W1Size "-5" gives 0, but "1" is clamped up to 2.
    if (range.zeroAllowed && *read <= 0)
        return 0.0;
    // Other readings are clamped into the range: RowPop "20" gives 15 and "0" gives 1.
    return std::clamp(*read, range.low, range.high);
}

} // namespace

// A field without a range takes the integer at the start of the text as it is. A ranged field is
// clamped, and a text with no number gives the integer of the factory text.
int boundedInt(const void* target, const QString& value)
{
    const NumberRange* range = numberRange(target);
    if (!range)
        return fw::intAtStart(value);
    const std::optional<double> number = boundedNumber(*range, value);
    // The clamped reading is truncated toward zero, so a reading of 7.9 becomes 7.
    return number ? int(std::trunc(*number)) : fw::intAtStart(range->factory);
}

// Only FileMaxIndex, ThumbField and ImgHeightField are text fields with a range. An unranged
// field, or an empty FileMaxIndex, keeps its text; an empty ThumbField goes on to the number
// check.
QString boundedText(const void* target, const QString& value)
{
    const NumberRange* range = numberRange(target);
    if (!range || (range->emptyAllowed && value.isEmpty()))
        return value;
    // For example, ThumbField "5000" is clamped to 1000 and rewritten by decimalText, while "150"
    // is within range and keeps its own text.
    const std::optional<double> number = boundedNumber(*range, value);
    if (!number)
        return range->factory;
    // A value within the range keeps its own text ("4 rows" reads as 4).
    return *number == fw::decimalAtStart(value) ? value : fw::decimalText(*number);
}

} // namespace albumdoc
