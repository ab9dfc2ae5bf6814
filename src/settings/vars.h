// Every album setting of the program, plus the run-time values the parts of
// the album run hand to one another. One global object, read and written
// directly; the default member values are the factory defaults.
#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/folderitem.h"
#include "settings/albummodel.h"
#include "settings/makeraddress.h"

struct Vars {
    // ---- text styles: description (R), header (H), footer (F) ----
    bool RB = false, RI = false, RU = false;
    QString RFr = QStringLiteral("Paragraph (P)");
    QString Ra = QStringLiteral("Center");
    QString Rft = QStringLiteral("Default Font");
    QString Rs = QStringLiteral("none");
    bool HB = false, HI = false, HU = false;
    QString Hfr = QStringLiteral("Paragraph (P)");
    QString Ha = QStringLiteral("Center");
    QString HFT = QStringLiteral("Default Font");
    QString Hs = QStringLiteral("none");
    bool FB = false, FI = false, FU = false;
    QString FFr = QStringLiteral("Paragraph (P)");
    QString Fa = QStringLiteral("Center");
    QString FFt = QStringLiteral("Default Font");
    QString FS = QStringLiteral("none");

    // ---- page texts and meta data ----
    QString titleField = QStringLiteral("Enter a title");
    bool TitleImgBox = false;
    QString HeaderField;
    QString FooterField;
    int DescShowPop = 0;
    QString KeywordsField;
    QString DescriptionField;
    bool metacreator = false;
    bool metaISO = false;
    bool metaOnly = false;

    // ---- page colours and background ----
    QString BGColor = QStringLiteral("4D839A");
    QString TextPrefColor;
    QString LinkColor = QStringLiteral("005478");
    QString VlinkColor = QStringLiteral("CFDFE6");
    QString ALinkColor = QStringLiteral("CFDFE6");
    QString BGIMagePath;

    // ---- index table and cells ----
    int RowPop = 3;
    int TbBdrPop = 0;
    QString CellAlign = QStringLiteral("Default");
    QString CellPad = QStringLiteral("6");
    QString CellSpace = QStringLiteral("6");
    QString CellBG = QStringLiteral("E6BF73");
    bool NoCellBackground = false;
    bool CellHW = false;

    // ---- thumbnails, images and movies ----
    QString ThumbField = QStringLiteral("200");
    int TmbHtWdMax = 0;
    bool ThumbBox = false;
    int TmbBdrPop = 0;
    int TmbAlnPop = 2;
    bool ImgHeightBox = true;
    QString ImgHeightField = QStringLiteral("600");
    int ImgHtWdMax = 2;
    int ImgBdrPop = 0;
    int imageQuality = 60;
    int ImgQualPop = 2;
    int WaterMarkPop = 0;
    int QTMovieType = 0;
    int stdHeight = 0;
    int stdwidth = 0;

    // ---- album type and frames ----
    bool RadioBasic = true;
    bool RadioHorz = false;
    bool RadioVert = false;
    QString FBottomField;
    QString FLeftField;
    bool FBorderBox = false;
    bool FMaxBox = false;
    int FScrollPop = 0;

    // ---- page template ----
    bool BasicBox = true;
    bool CustomBox = false;
    QString CustomPathField;

    // ---- navigation, page links and logo ----
    int NavPop = 0;
    int NavBorderPop = 0;
    int arrowPop = 0;
    QString CustomUpArrow;
    QImage upcanvas;    // set to arrow set 1 by the start-up defaults
    QImage rightcanvas;
    QImage leftcanvas;
    QString LinkNext = QStringLiteral("Next");
    QString LinkPage = QStringLiteral("Page");
    QString LinkPrevious = QStringLiteral("Previous");
    int LogoPop = 0;
    QString Customlogopath;
    QImage CustomLogoCanvas;
    QString customlogolink = maker::page(QStringLiteral("/"));

    // ---- output names and file types ----
    QString filesuffix = QStringLiteral(".html");
    QString indextype1 = QStringLiteral("HTML");
    QString indexcreator = QStringLiteral("????");
    bool DefaultBrowser = true;

    // ---- automatic description of imported images ----
    bool FileName = false;
    bool FileSize = false;
    bool FileCRDate = false;
    bool FileType1 = false;
    bool FileWH = false;
    QString FileCustom;
    bool FileNone = false;
    bool FileCopy = true;
    bool FileSave = false;

    // ---- JavaScript ----
    int JSPop = 0;
    QString JSPopWidth = QStringLiteral("800");
    QString JSPopHeight = QStringLiteral("600");
    bool JSProtect = false;
    QString JSRightClickMsg = QStringLiteral("This function is disabled!");

    // ---- slide show ----
    bool SSShow = true;
    QString SSDuration = QStringLiteral("6000");
    QString SSBlend = QStringLiteral("2000");
    int SSIcon = 0;
    QString SSPath = maker::page(QStringLiteral("/images/slideshow.gif"));

    // ---- home button ----
    bool ShowHome = false;
    int ShowHomeIcon = 0;
    QString ShowHomePath;
    QString ShowHomeURL = maker::page(QStringLiteral("/index.html"));

    // ---- style sheet ----
    bool CSSbox = false;
    QString CSSURL;
    QString CSSPath;
    QString CSSstyles;
    QString cssA; // header class
    QString cssB; // footer class
    QString cssD; // description class

    // ---- PHP login and visitor comments ----
    bool PHPLogin = false;
    QString PHPLoginPass = QStringLiteral("qpf");
    bool UserComments = false;
    QString UCbeforeText = QStringLiteral("Other User Comments:");
    QString UCafterText = QStringLiteral("Add your Comments: ");
    QString UCName = QStringLiteral("Enter your Name (optional) : ");
    QString UCButtonText = QStringLiteral("Submit");

    // ---- FTP account ----
    bool ftpAuto = false;
    QString ftpHost = QStringLiteral("Host address");
    QString ftpUser = QStringLiteral("login");
    QString ftpPass;
    QString ftpDir;
    bool ftpBin = true;
    bool ftpASCII = false;
    bool ftpPassive = false;

    // ---- album identity ----
    QString AlbumName;
    QString AlbumFilePath;
    bool SaveAsBox = false;

    // ---- run-time values (not saved) ----
    QStringList rotation;      // rotation code per album position, "0".."3"
    QString AboutQuickText;
    bool cancelEverything = false;
    int TooManyErrors = 0;
    QString tmpEditText;
    QString preprocessingText;
    QImage holdpic;
    int tempWi = 0;
    int tempHe = 0;
    QString Body;
    QString BodyField2;
    QString tbBdr = QStringLiteral(" border=\"0\""); // follows TbBdrPop (tableBorderAttribute)
    QImage createdCanvas;
    // Derived text-style fragments (htmlFormat); these are what the factory
    // styles give.
    QString rbody = QStringLiteral("<p align=\"Center\">");
    QString rbodyend = QStringLiteral("</p>");
    QString hbody = QStringLiteral("<p align=\"Center\">");
    QString hbodyend = QStringLiteral("</p>");
    QString fbody = QStringLiteral("<p align=\"Center\">");
    QString fbodyend = QStringLiteral("</p>");
    QString tbody, tbodyend;
    QString TmbAln, TmbAlnEnd;

    // ---- module functions ----
    // "true"/"false" in lower case.
    static QString BooltoString(bool value);
    // True exactly for "true" in any letter case; nothing is trimmed.
    static bool StringtoBool(const QString& text);
    // Upper-case hexadecimal, at least two digits ("05", "FF", "100").
    static QString ConvertHexColor(int value);
    // A colour text ("RRGGBB") as 0x00RRGGBB: red from the first two
    // characters, green from the third and fourth, blue from the last two,
    // each pair's leading hexadecimal digits ("" is black, "FFF" is FF0FFF).
    static quint32 ColorFromText(const QString& text);
    // Six upper-case hexadecimal digits of 0x00RRGGBB; the top byte is ignored.
    static QString ColorText(quint32 rgb);
    // Rebuilds the text-style and thumbnail-alignment fragments.
    static void htmlFormat();
    // Percent-encodes a link target for a generated page.
    static QString UrlEncode(const QString& text);
    // Empties the album image list (the five arrays of albumModel and rotation).
    static void ArraysRedim();
    // Removes one album position from all six arrays.
    static void ArrayRemove(int index);
    // The colon path ("Volume:folder:file") of a file reference.
    static QString GetFullPath(const FolderItem& item);
    // Reloads the three navigation pictures for vars.arrowPop.
    static void LoadArrows();
    // The size a frame layout writes for its thumbnail frame: the text when it
    // reads as a positive number of pixels or percent ("120", "20%"), else
    // the size Restore Defaults gives.
    static QString FrameSize(const QString& text);
    // The image tables' border attribute for item `pop` of the table border
    // pop-up: ' border="N"'.
    static QString tableBorderAttribute(int pop);
    // JPEG quality of item `item` of the quality pop-up (60 for no item), and
    // the item of a quality (-1: none has it).
    static int qualityOfItem(int item);
    static int itemOfQuality(int quality);
    // Brings the derived tbBdr in line with TbBdrPop, and ImgQualPop and
    // imageQuality with each other from `imageQuality` (a quality no item
    // offers takes the normal item's).
    static void followTableBorder();
    static void followImageQuality();
    static inline const QString FrameSizeDefault = QStringLiteral("20%");
    // The slide-show and home buttons use their bundled picture for icon 0,
    // and for icon 2 (a web address) while no address is given.
    static bool builtinButton(int icon, const QString& path) { return icon == 0 || (icon == 2 && path.isEmpty()); }
};

inline Vars vars;

// Colon path to file reference: the item, also when only its folder exists;
// a null FolderItem otherwise.
namespace GetFolderItemModule {
FolderItem GetFolderItemFromAbsolutePath(const QString& colonPath);
}
