// The factory defaults applied once at start-up, and the fill values that
// complete empty text styles after an album document is read.
#include "platform/pictures.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/settingstable.h"
#include "settings/vars.h"
#include "settings/watervars.h"

namespace albumdoc {

void CreateLoadSettingXMLDefault()
{
    struct Fill {
        QString* field;
        const char* value;
    };
    const Fill fills[] = {
        {&vars.RFr, "Paragraph (P)"}, {&vars.Ra, "Center"}, {&vars.Rft, "Default Font"}, {&vars.Rs, "none"},
        {&vars.Hfr, "Paragraph (P)"}, {&vars.Ha, "Center"}, {&vars.HFT, "Default Font"}, {&vars.Hs, "none"},
        {&vars.FFr, "Paragraph (P)"}, {&vars.Fa, "Center"}, {&vars.FFt, "Default Font"}, {&vars.FS, "none"},
        {&vars.titleField, "Enter a window title please"},
    };
    for (const Fill& f : fills)
        if (f.field->isEmpty())
            *f.field = QString::fromLatin1(f.value);
}

void CreateLoadSettingXMLonOpen()
{
    // The struct's default member values are the factory values.
    const Vars f{};
    AlbumModel& m = albumModel;

    CreateLoadSettingXMLDefault();
    vars.Customlogopath.clear();
    vars.customlogolink = f.customlogolink;
    Vars::ArraysRedim();
    vars.RowPop = f.RowPop;
    vars.FileCopy = f.FileCopy;
    vars.FileSave = f.FileSave;
    vars.imageQuality = f.imageQuality;
    m.spanningArea = 0;
    vars.RadioBasic = f.RadioBasic;
    vars.indextype1 = f.indextype1;
    vars.indexcreator = f.indexcreator;
    vars.filesuffix = f.filesuffix;
    if (m.FileIndexName.isEmpty())
        m.FileIndexName = QStringLiteral("index");
    // Thumbnail alignment is still "none" here; it becomes "center" below, and
    // the next build brings the fragments in line.
    const int alignLater = vars.TmbAlnPop;
    vars.TmbAlnPop = 0;
    Vars::htmlFormat();
    vars.TmbAlnPop = alignLater;
    m.imgaln = QStringLiteral("<div align=\"Center\"> ");
    m.ImgAlnEnd = QStringLiteral("</div>");
    if (vars.JSRightClickMsg.isEmpty())
        vars.JSRightClickMsg = f.JSRightClickMsg;
    vars.titleField = f.titleField;
    vars.DefaultBrowser = f.DefaultBrowser;

    vars.ftpAuto = f.ftpAuto;
    vars.ftpHost = f.ftpHost;
    vars.ftpUser = f.ftpUser;
    vars.ftpPass.clear();
    vars.ftpDir.clear();
    vars.ftpBin = f.ftpBin;
    vars.ftpASCII = f.ftpASCII;
    vars.ftpPassive = f.ftpPassive;

    vars.UserComments = f.UserComments;
    vars.UCbeforeText = f.UCbeforeText;
    vars.UCafterText = f.UCafterText;
    vars.UCName = f.UCName;
    vars.UCButtonText = f.UCButtonText;

    vars.BGColor = f.BGColor;
    vars.CellBG = f.CellBG;
    vars.LinkColor = f.LinkColor;
    vars.VlinkColor = f.VlinkColor;
    vars.ALinkColor = f.ALinkColor;

    WaterVars.W1SizeList = 6;
    WaterVars.W2SizeList = 6;
    WaterVars.W1Transparency = 175;
    WaterVars.W2Transparency = 175;

    vars.LinkNext = f.LinkNext;
    vars.LinkPage = f.LinkPage;
    vars.LinkPrevious = f.LinkPrevious;
    vars.ThumbField = f.ThumbField;
    vars.SSDuration = f.SSDuration;
    vars.SSBlend = f.SSBlend;
    vars.SSPath = f.SSPath;

    vars.JSPopWidth = f.JSPopWidth;
    vars.JSPopHeight = f.JSPopHeight;
    vars.ImgQualPop = f.ImgQualPop;
    Vars::followImageQuality();
    Vars::followTableBorder();
    vars.BasicBox = f.BasicBox;
    vars.arrowPop = 0;
    // The "Default" set is selected while the pictures are those of set 1;
    // the first album read or settings commit loads the chosen set.
    vars.upcanvas = res::arrow1up();
    vars.rightcanvas = res::arrow1right();
    vars.leftcanvas = res::arrow1left();

    vars.ImgHeightField = f.ImgHeightField;
    vars.ImgHtWdMax = f.ImgHtWdMax;
    vars.TmbAlnPop = f.TmbAlnPop;
    vars.ShowHomeURL = f.ShowHomeURL;
    vars.ShowHomePath.clear();
    vars.PHPLoginPass = f.PHPLoginPass;
    vars.NoCellBackground = f.NoCellBackground;
    vars.CellPad = f.CellPad;
    vars.CellSpace = f.CellSpace;
    vars.CellAlign = f.CellAlign;
    vars.SSShow = f.SSShow;
    m.FileMaxIndex = QStringLiteral("5");
    vars.ImgHeightBox = f.ImgHeightBox;
}

void applyFactorySettings()
{
    // The element texts of a fresh start, taken once from fresh settings with
    // the start-up defaults applied; the album in hand is put back after.
    static const QList<std::pair<QString, QString>> factory = [] {
        struct Keep {
            Vars v = vars;
            AlbumModel m = albumModel;
            WaterVarsModule w = WaterVars;
            FrameVarsModule f = FrameVars;
            ~Keep()
            {
                vars = std::move(v);
                albumModel = std::move(m);
                WaterVars = std::move(w);
                FrameVars = std::move(f);
            }
        } keep;
        vars = Vars{};
        albumModel = AlbumModel{};
        WaterVars = WaterVarsModule{};
        FrameVars = FrameVarsModule{};
        CreateLoadSettingXMLonOpen();
        QList<std::pair<QString, QString>> texts;
        for (const SettingElement& e : settingElements())
            if (!e.watermarkCopy && e.form != Form::Version)
                texts.append({QString::fromLatin1(e.key), valueText(e)});
        for (const SettingElement& e : watermarkElements())
            texts.append({QStringLiteral("IKL.") + QLatin1String(e.key), valueText(e)});
        for (const SettingElement& e : frameElements())
            texts.append({QStringLiteral("TZ.") + QLatin1String(e.key), valueText(e)});
        texts.append({QStringLiteral("TZ.Single_image_frame_path"), QString()});
        return texts;
    }();
    for (const auto& [key, value] : factory)
        CreateLoadSettingXML(key, value);
    // The logo's picture follows its path, which an empty value leaves alone.
    vars.CustomLogoCanvas = QImage();
}

void startNewAlbum()
{
    // The settings, the watermark and the output folder stay for the next
    // album. It has no images, and no file: were the last one's file kept,
    // a Save could write the new album over it.
    Vars::ArraysRedim();
    albumModel.lb = 0;
    vars.AlbumName = QStringLiteral("untitled");
    vars.AlbumFilePath.clear();
    albumModel.AlbumToken = newAlbumToken();
    markSaved();
}

} // namespace albumdoc
