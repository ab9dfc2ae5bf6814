// The watermark and frame settings into the controls at opening, and the
// controls back into settings: into the globals on Save, into the preview's
// own copy on every render.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include "framework/guard.h"
#include "framework/numbers.h"
#include "framework/setvalue.h"
#include "watermark/editor/watermark.h"

namespace watermark {

namespace {

QString sqlNow()
{
    // The same pattern that nonvisualDate tries first, so a date written from here reads back with
    // its time.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int number(const QLineEdit* field)
{
    return fw::intAtStart(field->text());
}

// The line's settings, by reference, for either line.
struct LineSettings {
    // Each field is a reference into one WaterVarsModule, so writes through it change that object
    // and it must not outlive it. settingsOf fills the fields by brace order, so scalePop must
    // stay before scale in both.
    QString &text;
    int &size, &sizeList, &font;
    QString& fontName;
    bool &bold, &underline, &italic;
    WColor& color;
    int &position, &rotation, &transparency;
    QString &picX, &picY;
    bool& custom;
    int& scalePop;
    bool &scale, &shadow, &bevel, &emboss;
    WColor& bevelColor;
    bool& tile;
};

LineSettings settingsOf(WaterVarsModule& w, int n)
{
    if (n == 1)
        return {w.W1Text,      w.W1Size,     w.W1SizeList, w.W1Font,   w.W1FontName, w.W1Bold,
                w.W1Underline, w.W1Italic,   w.W1Color,    w.W1Position, w.W1Rotation, w.W1Transparency,
                w.W1PicX,      w.W1PicY,     w.W1Custom,   w.W1ScalePop, w.W1Scale,    w.w1Shadow,
                w.W1Bevel,     w.W1Emboss,   w.w1BevelColor, w.w1tile};
    return {w.W2Text,      w.W2Size,   w.W2SizeList, w.W2Font,     w.W2FontName, w.W2Bold,
            w.W2Underline, w.W2Italic, w.W2Color,    w.W2Position, w.W2Rotation, w.W2Transparency,
            w.W2PicX,      w.W2PicY,   w.W2Custom,   w.W2ScalePop, w.W2Scale,    w.w2Shadow,
            w.w2bevel,     w.w2emboss, w.w2bevelcolor, w.w2tile};
}

struct BorderSettings {
    bool& on;
    WColor& color;
    int& height;
};

BorderSettings borderOf(WaterVarsModule& w, int edge)
{
    switch (edge) {
    case Top:
        return {w.BorderTop, w.BorderTopColor, w.BorderTopHeight};
    case Left:
        return {w.BorderLeft, w.BorderLeftColor, w.BorderLeftHeight};
    case Right:
        return {w.BorderRight, w.BorderRightColor, w.BorderRightHeight};
    // Any edge other than Top, Left or Right gives the bottom border.
    default:
        return {w.BorderBottom, w.BorderBottomColor, w.BorderBottomHeight};
    }
}

// Loads one line; `first` is the part before the size pop-ups (steps 3 and 5
// of the opening keep the order in which the controls are set).
void loadLine(TextLinePage& l, LineSettings s)
{
    fw::setText(l.WaterField, s.text);
    fw::setIndex(l.FontsPop, s.font);
    fw::setState(l.BoldBox, s.bold);
    fw::setState(l.UnderlineBox, s.underline);
    fw::setState(l.ItalicBox, s.italic);
    l.ColorRect->setValue(s.color);
    fw::setIndex(l.PositionPop, s.position);
    fw::setText(l.RotationText, QString::number(s.rotation));
    // The slider holds the rotation plus 90: 0 degrees sits at 90, -45 at 45.
    l.RotationSlider->setValue(s.rotation + 90);
}

void loadLineEffects(TextLinePage& l, LineSettings s)
{
    // The checks run in order, so if several flags are set the later one wins (emboss over bevel
    // over shadow). With none set, the pop-up and the tile box keep whatever they showed.
    l.BevelColorRect->setValue(s.bevelColor);
    if (s.shadow)
        fw::setIndex(l.w1specialPop, 1);
    if (s.bevel)
        fw::setIndex(l.w1specialPop, 2);
    if (s.emboss)
        fw::setIndex(l.w1specialPop, 3);
    if (s.tile)
        fw::setState(l.w1TileBox, true);
}

void loadLineRest(TextLinePage& l, LineSettings s)
{
    fw::setText(l.TransField, QString::number(s.transparency));
    l.TransSlider->setValue(s.transparency);
    fw::setText(l.Text1X, s.picX);
    fw::setText(l.Text1Y, s.picY);
    fw::setState(l.CustomBox1, s.custom);
}

void saveLine(const TextLinePage& l, LineSettings s, bool preview)
{
    // The size pop-up and the scale pop-up are not touched by the loaders; LoadControls sets them
    // from the stored indexes.
    s.text = l.WaterField->text();
    // The size is the number at the start of the pop-up's text. The pop-up index itself is stored
    // only on Save, not in the preview's copy.
    s.size = fw::intAtStart(l.SizePop->currentText());
    if (!preview)
        s.sizeList = l.SizePop->currentIndex();
    s.font = l.FontsPop->currentIndex();
    s.fontName = l.FontsPop->currentText();
    s.bold = l.BoldBox->isChecked();
    s.underline = l.UnderlineBox->isChecked();
    s.italic = l.ItalicBox->isChecked();
    s.color = l.ColorRect->value();
    s.position = l.PositionPop->currentIndex();
    // Rotation and transparency come from the text fields, not from their sliders.
    s.rotation = number(l.RotationText);
    s.transparency = number(l.TransField);
    s.picX = l.Text1X->text();
    s.picY = l.Text1Y->text();
    s.custom = l.CustomBox1->isChecked();
    s.scalePop = l.ScalePop1->currentIndex();
    // Index 0 of the scale pop-up means no scaling.
    s.scale = s.scalePop > 0;
    const int effect = l.w1specialPop->currentIndex();
    // Index 0 clears all three effects; indexes 1 to 3 set exactly one, the mapping
    // loadLineEffects reads back.
    s.shadow = effect == 1;
    s.bevel = effect == 2;
    s.emboss = effect == 3;
    s.bevelColor = l.BevelColorRect->value();
    s.tile = l.w1TileBox->isChecked();
}

} // namespace

void watermark::LoadControls()
{
    // WindowOpening stays true while every control below is set; the guarded load's result is not
    // used, and the flag is cleared after it.
    WindowOpening = true;
    const bool done = fw::guardMessage(QStringLiteral("Error in watermark open"), [this] {
        WaterVarsModule& w = WaterVars;
        FrameVarsModule& f = FrameVars;
        CanvasColorRect->setFillColor(QColor(147, 147, 147));
        PreviewCanvas->resize(400, 200);
        newBackdrop(400, 200);
        CanvasX->setText(QString::number(PreviewCanvas->width()));
        CanvasY->setText(QString::number(PreviewCanvas->height()));

        loadLine(line1, settingsOf(w, 1));
        loadLineEffects(line1, settingsOf(w, 1));
        loadLineRest(line1, settingsOf(w, 1));
        // The size and scale pop-ups take the stored indexes (W1SizeList and the others), not the
        // numeric W1Size.
        fw::setIndex(line1.SizePop, w.W1SizeList);
        fw::setIndex(line2.SizePop, w.W2SizeList);
        fw::setIndex(line1.ScalePop1, w.W1ScalePop);
        fw::setIndex(line2.ScalePop1, w.W2ScalePop);
        loadLineEffects(line2, settingsOf(w, 2));
        loadLine(line2, settingsOf(w, 2));
        loadLineRest(line2, settingsOf(w, 2));
        // Both radios are set from W1Type, so exactly one shows chosen.
        fw::setState(TransparencyRadio, w.W1Type);
        fw::setState(BrightnessRadio, !w.W1Type);

        fw::setState(image.ImgScale, w.WiScale);
        fw::setIndex(image.ImgScalePop, w.WiScalePop);
        fw::setState(image.CustomBox3, w.WICustom);
        fw::setText(image.Text3X, w.WIPicX);
        fw::setText(image.Text3Y, w.WIPicY);
        fw::setText(image.wiPathText, w.WiPath);
        // A picture held without its path is not the album's: Save drops it.
        iWipicture = w.WiPath.isEmpty() ? QImage() : w.WIpicture;
        // Thumbnail scaled so its longer side is 120 pixels (mode 0).
        image.ImageCanvas->setBackdrop(iWipicture.isNull() ? QImage() : WaterVarsModule::ScaleImg(iWipicture, 120, 0));
        fw::setState(image.wiTileBox, w.witile);
        fw::setIndex(image.ImgPosPop, w.WIposition);

        // The border rows are indexed by the same edge constants that borderOf takes.
        for (int e : {Top, Right, Left, Bottom}) {
            BorderSettings s = borderOf(w, e);
            BorderRow& r = borders.rows[e];
            fw::setState(r.box, s.on);
            r.colorBox->setValue(s.color);
            fw::setText(r.heightText, QString::number(s.height));
        }

        // Empty dates show the time of opening, stored only by Save.
        const QString now = sqlNow();
        NonvisualPage& nv = nonvisual;
        fw::setText(nv.fNonvisual_comments, w.nonvisual_comment);
        fw::setState(nv.fNonvisual_commentsbox, w.nonvisual_commentbox);
        fw::setState(nv.fNonvisual_createdbox, w.nonvisual_createdbox);
        fw::setText(nv.fNonvisual_created, w.nonvisual_created.isEmpty() ? now : w.nonvisual_created);
        fw::setState(nv.fNonvisual_modifiedbox, w.nonvisual_modifiedbox);
        fw::setText(nv.fNonvisual_modified, w.nonvisual_modified.isEmpty() ? now : w.nonvisual_modified);
        fw::setState(nv.fNonvisual_only, w.nonvisual_only);

        // The editor works on its own copies of the frame picture and path; copyControls writes
        // them back.
        iFramePicture = f.Single_image_frame;
        iFramePath = f.Single_image_frame_path;
        frames.bTransSlider->setValue(f.Frame_transparency);
        // The label reads the slider's value back, so it shows the value after the slider clamps
        // it to its range.
        frames.bTransSliderText->setText(QString::number(frames.bTransSlider->value()));
        frames.borderRect->setValue(f.Frame_border_color);
        frames.bWidthSlider1->setValue(f.Frame_border_width);
        frames.bWidthSliderText->setText(QString::number(frames.bWidthSlider1->value()));
        frames.MatteWidthSlider11->setValue(f.Matte_width);
        frames.MatteWidthSliderText->setText(QString::number(frames.MatteWidthSlider11->value()));
        frames.MatteFillRect->setValue(f.Matte_color);
        // "Tile Frame" is the other answer of the pair, so one of them shows chosen.
        fw::setState(f.single_image_scaleup ? frames.singleImageScaleRadio1 : frames.singleImageTileRadio1, true);
        // A Frame_Type other than 0 or 1 leaves both frame-type radios as they were.
        if (f.Frame_Type == 0 || f.Frame_Type == 1)
            fw::setState(frames.FrameTypeRadio[f.Frame_Type], true);
        fw::setState(frames.ShowFrameBox, w.ShowFrame);
        fw::setState(image.wiInvertBox, w.wiInvert);

        for (int n : {1, 2})
            line(n).BevelColorRect->setVisible(line(n).w1specialPop->currentIndex() == 2);
        const bool brightness = BrightnessRadio->isChecked();
        // The text colour controls show only in brightness mode; transparency mode paints layers
        // as grey levels into the mask, where a colour has no use.
        for (int n : {1, 2})
            for (QWidget* c : std::initializer_list<QWidget*>{line(n).ColorText1, line(n).ColorRect,
                                                              line(n).ColorButton})
                c->setVisible(brightness);
        updateControls();
        updatecanvas();
    });
    (void)done;
    WindowOpening = false;
}

// Fills w and f from the controls. With preview set it also takes WITransparency from its slider
// and leaves the two size-list indexes alone; without it the size lists are stored and
// WITransparency keeps its old value.
void watermark::copyControls(WaterVarsModule& w, FrameVarsModule& f, bool preview)
{
    saveLine(line1, settingsOf(w, 1), preview);
    w.W1Type = TransparencyRadio->isChecked();
    saveLine(line2, settingsOf(w, 2), preview);

    w.WICustom = image.CustomBox3->isChecked();
    w.WIPicX = image.Text3X->text();
    w.WIPicY = image.Text3Y->text();
    w.WiPath = image.wiPathText->text();
    w.WiScale = image.ImgScale->isChecked();
    w.WiScalePop = image.ImgScalePop->currentIndex();
    w.wiInvert = image.wiInvertBox->isChecked();
    // The editor's picture, which LoadControls cleared when the path was empty, so such a picture
    // is dropped here.
    w.WIpicture = iWipicture;
    w.WIposition = image.ImgPosPop->currentIndex();
    if (preview)
        w.WITransparency = image.ImgTranSlider->value();

    for (int e : {Top, Right, Left, Bottom}) {
        BorderSettings s = borderOf(w, e);
        const BorderRow& r = borders.rows[e];
        s.on = r.box->isChecked();
        s.color = r.colorBox->value();
        s.height = number(r.heightText);
    }
    w.witile = image.wiTileBox->isChecked();

    const NonvisualPage& nv = nonvisual;
    w.nonvisual_comment = nv.fNonvisual_comments->toPlainText();
    w.nonvisual_commentbox = nv.fNonvisual_commentsbox->isChecked();
    w.nonvisual_created = nv.fNonvisual_created->text();
    w.nonvisual_createdbox = nv.fNonvisual_createdbox->isChecked();
    w.nonvisual_modified = nv.fNonvisual_modified->text();
    w.nonvisual_modifiedbox = nv.fNonvisual_modifiedbox->isChecked();
    w.nonvisual_only = nv.fNonvisual_only->isChecked();

    f.Frame_transparency = frames.bTransSlider->value();
    f.Frame_border_color = frames.borderRect->value();
    f.Frame_border_width = frames.bWidthSlider1->value();
    f.Matte_width = frames.MatteWidthSlider11->value();
    f.Matte_color = frames.MatteFillRect->value();
    f.single_image_scaleup = frames.singleImageScaleRadio1->isChecked();
    f.Single_image_frame = iFramePicture;
    f.Single_image_frame_path = iFramePath;
    // With neither frame-type radio chosen, Frame_Type keeps its old value.
    if (frames.FrameTypeRadio[0]->isChecked())
        f.Frame_Type = 0;
    else if (frames.FrameTypeRadio[1]->isChecked())
        f.Frame_Type = 1;
    w.ShowFrame = frames.ShowFrameBox->isChecked();
}

void watermark::SaveAllControls()
{
    // Writes straight into the global settings with preview off; failures are reported under this
    // message title.
    fw::guardMessage(QStringLiteral("Error in Save Button in watermark"),
                     [this] { copyControls(WaterVars, FrameVars, false); });
}

} // namespace watermark
