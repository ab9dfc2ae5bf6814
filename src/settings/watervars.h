// The watermark and frame settings: one set for the whole program and a
// section of the album document, read and written directly by the watermark
// editor, the renderer and the album document. Default member values are the
// start-up values. The renderer's functions and the saved setups declared
// here are defined in watermark/, which draws what these settings describe;
// nothing in settings/ calls them.
#pragma once
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/folderitem.h"

// A colour as 0x00RRGGBB.
using WColor = quint32;

struct WaterVarsModule {
    // ---- text line 1 (W1Type is the mode of the whole watermark) ----
    QString W1Text;
    int W1Size = 0;
    int W1SizeList = 6;
    int W1Font = 0;
    QString W1FontName;
    bool W1Bold = false;
    bool W1Underline = false;
    bool W1Italic = false;
    WColor W1Color = 0;
    int W1Position = 0;
    int W1Rotation = 0;
    int W1Transparency = 175;
    QString W1PicX;
    QString W1PicY;
    bool W1Custom = false;
    bool W1Type = false; // false: brightness mode, true: transparency mode
    bool W1Scale = false;
    int W1ScalePop = 0;
    bool w1Shadow = false;
    bool W1Bevel = false;
    bool W1Emboss = false;
    WColor w1BevelColor = 0;
    bool w1tile = false;

    // ---- text line 2 ----
    QString W2Text;
    int W2Size = 0;
    int W2SizeList = 6;
    int W2Font = 0;
    QString W2FontName;
    bool W2Bold = false;
    bool W2Underline = false;
    bool W2Italic = false;
    WColor W2Color = 0;
    int W2Position = 0;
    int W2Rotation = 0;
    int W2Transparency = 175;
    QString W2PicX;
    QString W2PicY;
    bool W2Custom = false;
    bool W2Scale = false;
    int W2ScalePop = 0;
    bool w2Shadow = false;
    bool w2bevel = false;
    bool w2emboss = false;
    WColor w2bevelcolor = 0;
    bool w2tile = false;

    // ---- watermark image ----
    QImage WIpicture;
    QString WiPath; // colon path
    int WIposition = 0;
    bool WICustom = false;
    QString WIPicX;
    QString WIPicY;
    bool WiScale = false;
    int WiScalePop = 0;
    bool wiInvert = false;
    int WITransparency = 0;
    bool witile = false;

    // ---- edge borders ----
    bool BorderTop = false;
    WColor BorderTopColor = 0;
    int BorderTopHeight = 0;
    bool BorderRight = false;
    WColor BorderRightColor = 0;
    int BorderRightHeight = 0;
    bool BorderLeft = false;
    WColor BorderLeftColor = 0;
    int BorderLeftHeight = 0;
    bool BorderBottom = false;
    WColor BorderBottomColor = 0;
    int BorderBottomHeight = 0;

    // ---- file dates and comment of written images ----
    bool nonvisual_only = false;
    bool nonvisual_createdbox = false;
    QString nonvisual_created;
    bool nonvisual_modifiedbox = false;
    QString nonvisual_modified;
    bool nonvisual_commentbox = false;
    QString nonvisual_comment;

    // ---- frame switch ----
    bool ShowFrame = false;

    // ---- anchors computed by the last render ----
    int PicX = 0, PicY = 0;
    int PicX2 = 0, PicY2 = 0;
    int PicX3 = 0, PicY3 = 0;

    // ---- saved watermark setups ----
    QStringList SavedSetupList;

    // ---- module functions ----
    // A file date as the created and modified texts hold it: SQL date-time
    // text ("2024-05-06 07:08:09") or a date alone (midnight), blanks round
    // it allowed. Invalid when the text is neither.
    static QDateTime nonvisualDate(const QString& text);
    // Six upper-case hexadecimal digits, red first; the top byte is ignored.
    static QString wtrColorToString(WColor color);
    // Reads "RRGGBB" leniently (see the reader for the exact rules).
    static WColor wtrStringToColor(const QString& text);
    // One element of the album document: <key>value</key> with escaping.
    static QString XMLCreateName(const QString& key, const QString& value);
    // The watermark section of the album document (frame section included).
    static QString CreateSaveSettingXML();
    // Applies one element of an album document when it is a watermark key.
    static void CreateLoadSettingXML(const QString& key, const QString& value);

    // ---- the renderer (defined in watermark/) ----
    // A new picture carrying the watermark, edge borders and frame that the
    // settings describe; the markers of the texts are filled from `file` when
    // one is given. The settings are left as they were; the anchors of this
    // render are written. Null after a failure, whose messages are shown, or
    // handed back in `messages` when the caller reports them itself.
    static QImage WaterMarkImg(const QImage& source, const FolderItem& file = {},
                               QStringList* messages = nullptr);
    // Scales WIpicture in proportion to a picture of W x H and sets PicX3/PicY3.
    static void WaterMarkImgSubImg(int H, int W);
    // `picture` resampled so that its longer side (mode 0), its height (1) or
    // its width (2) is `n`; null with a message after a failure.
    static QImage ScaleImg(const QImage& picture, int n, int mode);

    // ---- saved setups in the support folder (watermark/savedsetups.cpp) ----
    static bool CheckForWatermarkFolder();
    static void SavedSetupsLoad();
};

struct FrameVarsModule {
    int Frame_Type = 0; // 0 simple colour frame, 1 image frame
    WColor Frame_border_color = 0;
    int Frame_border_width = 2;
    int Frame_transparency = 0;
    WColor Matte_color = 0;
    int Matte_width = 5;
    QImage Single_image_frame;
    FolderItem Single_image_frame_path; // null when none
    bool single_image_scaleup = false;
    int Frame_border = 0;

    // The frame part of the watermark section.
    static QString CreateSaveSettingXML();

    // Defined in watermark/frame.cpp: `picture` inside the frame and matte; null with a message after a failure.
    static QImage DrawFrame(const QImage& picture);
    // The frame image assembled to W x H from its corners and edges.
    static QImage tileSingleImage(const QImage& image, int H, int W);
};

inline WaterVarsModule WaterVars;
inline FrameVarsModule FrameVars;
