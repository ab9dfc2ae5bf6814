#include "settings/settingstable.h"

#include "framework/numbers.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "settings/watervars.h"

namespace albumdoc {

#define V(key, member, form) {key, Form::form, []() -> void* { return &vars.member; }, false}
#define M(key, member, form) {key, Form::form, []() -> void* { return &albumModel.member; }, false}
#define W(key, member, form) {key, Form::form, []() -> void* { return &WaterVars.member; }, true}

const QList<SettingElement>& settingElements()
{
    static const QList<SettingElement> table = {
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
        W("W1Text", W1Text, Text), W("w1size", W1Size, Int), W("w1sizelist", W1SizeList, Int),
        W("W1Font", W1Font, Int), W("w1FontName", W1FontName, Text), W("W1Bold", W1Bold, Bool),
        W("W1Underline", W1Underline, Bool), W("W1Italic", W1Italic, Bool), W("W1Position", W1Position, Int),
        W("W1Rotation", W1Rotation, Int), W("W1Transparency", W1Transparency, Int), W("W1PicX", W1PicX, Text),
        W("W1PicY", W1PicY, Text), W("W1Custom", W1Custom, Bool), W("W1Type", W1Type, Bool),
        W("W2Text", W2Text, Text), W("w2size", W2Size, Int), W("w2sizelist", W2SizeList, Int),
        W("W2Font", W2Font, Int), W("w2FontName", W2FontName, Text), W("W2Bold", W2Bold, Bool),
        W("W2Underline", W2Underline, Bool), W("W2Italic", W2Italic, Bool), W("W2Position", W2Position, Int),
        W("W2Rotation", W2Rotation, Int), W("W2Transparency", W2Transparency, Int), W("W2PicX", W2PicX, Text),
        W("W2PicY", W2PicY, Text), W("W2Custom", W2Custom, Bool),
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

QString valueText(const SettingElement& e)
{
    switch (e.form) {
    case Form::Text: return *static_cast<QString*>(e.target());
    case Form::Bool: return Vars::BooltoString(*static_cast<bool*>(e.target()));
    case Form::Int: return QString::number(*static_cast<int*>(e.target()));
    case Form::OutField: return albumModel.OutField;
    case Form::Version: return QStringLiteral("5");
    }
    return {};
}

void storeValue(const SettingElement& e, const QString& value)
{
    switch (e.form) {
    case Form::Text: *static_cast<QString*>(e.target()) = value; break;
    case Form::Bool: *static_cast<bool*>(e.target()) = Vars::StringtoBool(value); break;
    case Form::Int: *static_cast<int*>(e.target()) = fw::intAtStart(value); break;
    case Form::OutField: albumModel.OutField = value; break;
    case Form::Version: break;
    }
}

} // namespace albumdoc
