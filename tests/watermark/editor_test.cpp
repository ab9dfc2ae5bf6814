// The watermark editor as a user meets it: opened over the settings, driven
// through its controls, saved or cancelled, its preview compared with the
// renderer's own picture.
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <QFile>
#include <QPointer>
#include <QTest>
#include <optional>

#include "../platform/bombs.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "framework/setvalue.h"
#include "imagelist/edittextwin.h"
#include "imagelist/toallwindow.h"
#include "platform/picture.h"
#include "prefsdialog/mainprefswin.h"
#include "settings/appstate.h"
#include "imagelist/previewaside.h"
#include "settings/colonpath.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "support/standin.h"
#include "support/poolheld.h"
#include "watermark/editor/watermark.h"

using Editor = watermark::watermark;

namespace {

// Each test gets its own support folder, made before the test and unset after it, so only the
// frame images and setups a test writes are listed.
class WatermarkEditor : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        prefs::appStoreFolder = FolderItem(tempPath(QStringLiteral("support")));
        QDir().mkpath(prefs::appStoreFolder.path());
    }
    void TearDown() override
    {
        prefs::appStoreFolder = FolderItem();
        PellivoTest::TearDown();
    }
    // Opens the single editor, or brings back the open one, and waits for its preview render, so
    // checks read a finished picture.
    static Editor& open()
    {
        Editor& e = Editor::instance();
        e.waitForPreview();
        return e;
    }
    // Sets the text, then sends a real Return key press synchronously, so the field's own Return
    // handling runs as after typing.
    static void returnIn(QLineEdit* field, const QString& text)
    {
        field->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(field, &press);
    }
    // A picture filled with the factory canvas colour (147, 147, 147, as checked below), the base
    // the renderer draws on in the preview comparisons.
    static QImage blank(QSize size)
    {
        QImage p(size, QImage::Format_RGB32);
        p.fill(QColor(147, 147, 147));
        return p;
    }
    // Writes a solid red PNG of w by h into the temp folder and returns its path, ready to queue
    // as the file dialog's answer.
    QString writePicture(const QString& name, int w, int h)
    {
        QImage p(w, h, QImage::Format_RGB32);
        p.fill(Qt::red);
        const QString path = tempPath(name);
        EXPECT_TRUE(p.save(path, "PNG"));
        return path;
    }
};

} // namespace

TEST_F(WatermarkEditor, FactorySettingsSaveAsThePartSays)
{
    // A copy taken before opening, to show which settings the editor brings back untouched.
    const WaterVarsModule before = WaterVars;
    Editor& e = open();
    EXPECT_EQ(e.windowTitle(), "WaterMark Configuration");
    EXPECT_EQ(e.minimumSize(), QSize(640, 480));
    EXPECT_EQ(e.maximumSize(), QSize(2000, 2000));
    // Factory size list index 6 shows as size 14, and that pair is what Save writes below.
    EXPECT_EQ(e.line1.SizePop->currentText(), "14");
    EXPECT_EQ(e.line1.RotationSlider->value(), 90);
    EXPECT_EQ(e.line1.TransSlider->value(), 175);
    EXPECT_EQ(e.frames.bWidthSliderText->text(), "2");
    EXPECT_EQ(e.frames.MatteWidthSliderText->text(), "5");
    EXPECT_EQ(e.frames.bTransSliderText->text(), "0");
    EXPECT_EQ(e.CanvasX->text(), "400");
    EXPECT_EQ(e.CanvasY->text(), "200");
    EXPECT_EQ(e.CanvasColorRect->fillColor(), QColor(147, 147, 147));
    // Empty dates show the time of opening, stored by Save (Cancel leaves them empty).
    EXPECT_TRUE(WaterVars.nonvisual_created.isEmpty());
    // The created date is filled in at opening, the modified date shows the same time, and Save
    // stores that text.
    const QString opened = e.nonvisual.fNonvisual_created->text();
    EXPECT_FALSE(opened.isEmpty());
    EXPECT_EQ(e.nonvisual.fNonvisual_modified->text(), opened);
    // Save also closes the editor and ends its instance.
    e.SaveButton1_Action();
    EXPECT_FALSE(Editor::exists());
    const WaterVarsModule& w = WaterVars;
    EXPECT_EQ(w.W1Size, 14);
    EXPECT_EQ(w.W1SizeList, 6);
    // With no font saved, the first installed font family is taken.
    EXPECT_EQ(w.W1FontName, QFontDatabase::families().value(0));
    EXPECT_EQ(w.W1Transparency, 175);
    EXPECT_EQ(w.W2Transparency, 175);
    EXPECT_FALSE(w.W1Scale);
    EXPECT_EQ(w.nonvisual_created, opened);
    // The position fields hold the last render's anchors (empty texts: 0).
    EXPECT_EQ(w.W1PicX, "0");
    EXPECT_EQ(w.WIPicX, "0");
    // Everything else comes back as it was.
    EXPECT_EQ(w.W1Text, before.W1Text);
    EXPECT_EQ(w.W1Rotation, 0);
    EXPECT_EQ(w.W1Color, before.W1Color);
    EXPECT_EQ(w.W1Position, 0);
    EXPECT_FALSE(w.w1Shadow || w.W1Bevel || w.W1Emboss || w.w1tile || w.W1Custom || w.W1Type);
    EXPECT_FALSE(w.BorderTop || w.BorderLeft || w.BorderRight || w.BorderBottom);
    EXPECT_EQ(w.BorderTopHeight, 0);
    // Frame width 2 and matte 5 match the factory slider texts read above.
    EXPECT_EQ(FrameVars.Frame_border_width, 2);
    EXPECT_EQ(FrameVars.Matte_width, 5);
    EXPECT_EQ(FrameVars.Frame_Type, 0);
    EXPECT_FALSE(w.ShowFrame);
}

TEST_F(WatermarkEditor, UnusualSettingsOpenAndSaveUnchanged)
{
    WaterVars.W1Text = "Hello <b>";
    WaterVars.W1Rotation = -45;
    WaterVars.W2Rotation = 90;
    WaterVars.W1SizeList = 6;
    WaterVars.W2SizeList = 13;
    WaterVars.w1Shadow = true;
    WaterVars.W1Emboss = true; // emboss wins over shadow
    WaterVars.w2bevel = true;
    WaterVars.W1Color = 0x336699;
    WaterVars.w2bevelcolor = 0x123456;
    WaterVars.W2Custom = true;
    WaterVars.W2PicX = "30";
    WaterVars.W2PicY = "40";
    WaterVars.W2Text = "Two";
    WaterVars.W1ScalePop = 3;
    WaterVars.W1Type = true;
    WaterVars.BorderLeft = true;
    WaterVars.BorderLeftColor = 0xFF0000;
    WaterVars.BorderLeftHeight = 12;
    WaterVars.nonvisual_comment = "A comment";
    WaterVars.nonvisual_commentbox = true;
    WaterVars.nonvisual_created = "2001-02-03 04:05:06";
    FrameVars.Frame_Type = 1;
    FrameVars.Frame_border_width = 7;
    Editor& e = open();
    EXPECT_EQ(e.line1.RotationText->text(), "-45");
    // The rotation slider runs from 0 to 180 for -90 to 90 degrees, so -45 sits at 45 and 90 at
    // 180.
    EXPECT_EQ(e.line1.RotationSlider->value(), 45);
    EXPECT_EQ(e.line2.RotationText->text(), "90");
    EXPECT_EQ(e.line2.RotationSlider->value(), 180);
    EXPECT_EQ(e.line1.SizePop->currentText(), "14");
    // Shadow and emboss share one popup, so only Emboss shows, and Save then writes the shadow
    // off.
    EXPECT_EQ(e.line1.w1specialPop->currentText(), "Emboss");
    EXPECT_TRUE(e.line1.BevelColorRect->isHidden());
    EXPECT_FALSE(e.line2.BevelColorRect->isHidden());
    EXPECT_TRUE(e.frames.FrameTypeRadio[1]->isChecked());
    EXPECT_FALSE(e.frames.FrameTypeRadio[0]->isChecked());
    EXPECT_TRUE(e.TransparencyRadio->isChecked());
    EXPECT_EQ(e.line1.TransTextField->text(), "Transparency : ");
    // Transparency mode hides the text colour swatch and relabels the level field.
    EXPECT_TRUE(e.line1.ColorRect->isHidden());
    // Rows whose box is off open dimmed, the custom fields of line 1 too.
    EXPECT_FALSE(e.borders.rows[watermark::Top].heightText->isEnabled());
    EXPECT_TRUE(e.borders.rows[watermark::Left].heightText->isEnabled());
    EXPECT_FALSE(e.line1.Text1X->isEnabled());
    EXPECT_TRUE(e.line2.Text1X->isEnabled());
    EXPECT_FALSE(e.frames.bWidthSlider1->isEnabled());
    EXPECT_EQ(e.line2.Text1X->text(), "30"); // the custom position, shown back
    e.SaveButton1_Action();
    const WaterVarsModule& w = WaterVars;
    EXPECT_EQ(w.W1Text, "Hello <b>");
    EXPECT_EQ(w.W1Rotation, -45);
    EXPECT_EQ(w.W2Rotation, 90);
    // Size list 13 is saved as size 36.
    EXPECT_EQ(w.W2Size, 36);
    EXPECT_EQ(w.W2SizeList, 13);
    EXPECT_FALSE(w.w1Shadow);
    EXPECT_TRUE(w.W1Emboss);
    EXPECT_TRUE(w.w2bevel);
    EXPECT_EQ(w.W1Color, 0x336699u);
    EXPECT_EQ(w.w2bevelcolor, 0x123456u);
    EXPECT_TRUE(w.W2Custom);
    EXPECT_FALSE(w.WICustom);
    EXPECT_EQ(w.W2PicX, "30");
    EXPECT_EQ(w.W1ScalePop, 3);
    // W1Scale is saved on, although only W1ScalePop was set.
    EXPECT_TRUE(w.W1Scale);
    EXPECT_TRUE(w.W1Type);
    EXPECT_TRUE(w.BorderLeft);
    EXPECT_EQ(w.BorderLeftColor, 0xFF0000u);
    EXPECT_EQ(w.BorderLeftHeight, 12);
    EXPECT_EQ(w.nonvisual_comment, "A comment");
    EXPECT_TRUE(w.nonvisual_commentbox);
    EXPECT_EQ(w.nonvisual_created, "2001-02-03 04:05:06");
    EXPECT_EQ(FrameVars.Frame_Type, 1);
    EXPECT_EQ(FrameVars.Frame_border_width, 7);
}

namespace {
// The album's watermark and frame settings as they are written, with the
// pictures and switches that are not written.
QString markSettings()
{
    // cacheKey changes with the image data, so a picture swapped in memory shows up here even
    // under the same path.
    return WaterVarsModule::CreateSaveSettingXML() // the frame section with it
        + QStringLiteral("|%1|%2|%3|%4|%5|%6")
              .arg(WaterVars.WIpicture.cacheKey())
              .arg(FrameVars.Single_image_frame.cacheKey())
              .arg(FrameVars.Single_image_frame_path.path())
              .arg(FrameVars.single_image_scaleup)
              .arg(WaterVars.ShowFrame)
              .arg(FrameVars.Frame_Type);
}
} // namespace

// Cancel, the close box and Ctrl+W leave the watermark and frame settings as
// they were before the editor opened, the frame changes of its Frames tab
// (rendered in the preview meanwhile) included.
TEST_F(WatermarkEditor, CancelLeavesTheSettingsAsTheyWere)
{
    // Wood.png is the only picture in Frame images, so it is index 1 of the frame popup, after
    // "None".
    const QDir support(prefs::appStoreFolder.path());
    ASSERT_TRUE(support.mkpath("Frame images"));
    QImage wood(40, 40, QImage::Format_RGB32);
    wood.fill(Qt::blue);
    ASSERT_TRUE(wood.save(support.filePath("Frame images/Wood.png")));
    WaterVars.W1Text = "Kept";
    WaterVars.WiPath.clear(); // dates and picture filled in by the editor only
    const QString before = markSettings();
    Editor& e = open();
    fw::setText(e.line1.WaterField, "Changed");
    fw::setState(e.borders.rows[watermark::Top].box, true);
    fw::setState(e.frames.ShowFrameBox, true);
    // The frame border, the matte and then a frame picture are changed; choosing the picture
    // switches the frame type to image.
    e.frames.bWidthSlider1->setValue(9);
    e.frames.MatteWidthSlider11->setValue(3);
    fw::setIndex(e.frames.SingleImagePopup, 1);
    EXPECT_TRUE(e.frames.FrameTypeRadio[1]->isChecked());
    e.waitForPreview();
    EXPECT_EQ(markSettings(), before); // the preview renders a copy
    // Cancel ends the editor and leaves the string identical, with the frame switch still off.
    e.CancelButton1_Action();
    EXPECT_FALSE(Editor::exists());
    EXPECT_EQ(markSettings(), before);
    EXPECT_FALSE(WaterVars.ShowFrame);

    // The close box is Cancel too.
    Editor& boxed = open();
    fw::setState(boxed.frames.ShowFrameBox, true);
    boxed.waitForPreview();
    // close() stands for the close box; processEvents lets the close handling run before the
    // settings are compared.
    boxed.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(markSettings(), before);

    // Save takes them all.
    Editor& saved = open();
    fw::setState(saved.frames.ShowFrameBox, true);
    saved.frames.bWidthSlider1->setValue(9);
    fw::setIndex(saved.frames.SingleImagePopup, 1);
    // Save copies each changed value and loads the frame picture from its path at its 40 x 40
    // size.
    saved.SaveButton1_Action();
    EXPECT_TRUE(WaterVars.ShowFrame);
    EXPECT_EQ(FrameVars.Frame_border_width, 9);
    EXPECT_EQ(FrameVars.Frame_Type, 1);
    EXPECT_EQ(FrameVars.Single_image_frame_path.path(), support.filePath("Frame images/Wood.png"));
    EXPECT_EQ(FrameVars.Single_image_frame.size(), QSize(40, 40));
    // The saved state is the base for the key checks below, which must leave it unchanged.
    const QString savedState = markSettings();

    // Ctrl+W and Ctrl+Shift+W close like Cancel; W alone does not.
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                    Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        Editor& again = open();
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, "w");
        // The editor does not take a plain W: Event_KeyDown returns false and the editor stays.
        EXPECT_FALSE(again.Event_KeyDown(plain));
        EXPECT_TRUE(Editor::exists());
        QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_W, m, "w");
        again.Event_KeyDown(ctrl);
        EXPECT_FALSE(Editor::exists());
        // Lets the closed editor go before the next round opens a new one.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(markSettings(), savedState);
}

TEST_F(WatermarkEditor, PreviewIsTheRenderersPicture)
{
    // Text on both lines, a shadow and a blue bottom border, so the comparison covers more than
    // the canvas colour.
    WaterVars.W1Text = "Preview";
    WaterVars.W1SizeList = 15;
    WaterVars.W1Position = 4;
    WaterVars.W2Text = "second";
    WaterVars.W2Position = 8;
    WaterVars.w1Shadow = true;
    WaterVars.BorderBottom = true;
    WaterVars.BorderBottomHeight = 6;
    WaterVars.BorderBottomColor = 0x0000FF;
    Editor& e = open();
    // The preview picture has the canvas size, 400 x 200.
    ASSERT_EQ(e.TempPic.size(), QSize(400, 200));
    // The same settings through the renderer on a blank canvas-coloured picture.
    e.SaveAllControls();
    const QImage expected = WaterVarsModule::WaterMarkImg(blank({400, 200}));
    EXPECT_EQ(e.TempPic.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    // Anchors are shown in the position fields.
    EXPECT_EQ(e.line1.Text1X->text(), QString::number(WaterVars.PicX));
    EXPECT_EQ(e.line2.Text1Y->text(), QString::number(WaterVars.PicY2));
    EXPECT_NE(e.line2.Text1X->text(), "0");

    // Framed: 386 x 186 inside the 400 x 200 canvas; too wide a frame: 10 x 10.
    fw::setState(e.frames.ShowFrameBox, true);
    e.waitForPreview();
    EXPECT_EQ(e.TempPic.size(), QSize(400, 200));
    e.SaveAllControls();
    EXPECT_EQ(e.TempPic.convertToFormat(QImage::Format_RGB32),
              WaterVarsModule::WaterMarkImg(blank({386, 186})).convertToFormat(QImage::Format_RGB32));
    // Border 100 and matte 10 take 110 per side, and with a 10 x 10 inside this gives 2 * 110 + 10
    // = 230 both ways, larger than the canvas.
    e.frames.bWidthSlider1->setValue(100);
    e.frames.MatteWidthSlider11->setValue(10);
    e.waitForPreview();
    EXPECT_EQ(e.TempPic.size(), QSize(230, 230));
    EXPECT_EQ(e.frames.bWidthSliderText->text(), "100");

    // Many quick changes are drawn in few renders, the last one with the last value.
    const int before = e.rendersDone();
    for (int i = 0; i < 20; ++i)
        fw::setText(e.line1.WaterField, QStringLiteral("typed %1").arg(i));
    e.waitForPreview();
    EXPECT_LE(e.rendersDone() - before, 3);
    // The frame is turned off again, so the last comparison is against the plain 400 x 200 render
    // of the last typed text.
    fw::setState(e.frames.ShowFrameBox, false);
    e.waitForPreview();
    e.SaveAllControls();
    EXPECT_EQ(WaterVars.W1Text, "typed 19");
    EXPECT_EQ(e.TempPic.convertToFormat(QImage::Format_RGB32),
              WaterVarsModule::WaterMarkImg(blank({400, 200})).convertToFormat(QImage::Format_RGB32));
}

TEST_F(WatermarkEditor, RotationAndLevelFields)
{
    Editor& e = open();
    struct Case {
        const char* typed;
        int slider;
        const char* field;
    };
    // Slider from 90: each case starts where the one before left it.
    const Case rotation[] = {{"45", 135, "45"},   {"-45", 45, "-45"}, {"45.9", 135, "45"},
                             {"abc", 90, "0"},    {"200", 180, "90"}, {"200", 180, "200"}};
    // Traced: "45" puts the slider at 45 + 90 = 135. "45.9" keeps the whole part, 45. "abc" reads
    // as 0, which is slider 90. The first "200" is clamped to 90, slider 180. The second "200"
    // finds the slider already at 180, and the field keeps the typed text.
    for (const Case& c : rotation) {
        SCOPED_TRACE(c.typed);
        returnIn(e.line1.RotationText, c.typed);
        EXPECT_EQ(e.line1.RotationSlider->value(), c.slider);
        EXPECT_EQ(e.line1.RotationText->text(), c.field);
    }
    // Dragging writes the field.
    e.line1.RotationSlider->setValue(0);
    EXPECT_EQ(e.line1.RotationText->text(), "-90");
    // Levels run from 0 to 255: 300 clamps to 255, -5 to 0, and 12.7 keeps its whole part, 12.
    const Case level[] = {{"300", 255, "255"}, {"-5", 0, "0"}, {"12.7", 12, "12"}};
    for (const Case& c : level) {
        SCOPED_TRACE(c.typed);
        returnIn(e.line2.TransField, c.typed);
        EXPECT_EQ(e.line2.TransSlider->value(), c.slider);
        EXPECT_EQ(e.line2.TransField->text(), c.field);
    }
    // Save reads the fields, not the sliders.
    e.line1.RotationText->setText("30");
    e.SaveButton1_Action();
    EXPECT_EQ(WaterVars.W1Rotation, 30);
    EXPECT_EQ(WaterVars.W2Transparency, 12);
}

TEST_F(WatermarkEditor, TextLineButtonsEffectsAndCustomBoxes)
{
    Editor& e = open();
    e.line1.WaterField->setText("Photo");
    e.line1.CopyrightButton1->click();
    EXPECT_EQ(e.line1.WaterField->text(), "Photo\u00A9");
    e.line2.CopyrightButton1->click();
    EXPECT_EQ(e.line2.WaterField->text(), "\u00A9");

    // Effect 2 uses a bevel colour and shows its swatch; effect 3 hides it.
    fw::setIndex(e.line1.w1specialPop, 2);
    EXPECT_FALSE(e.line1.BevelColorRect->isHidden());
    fw::setIndex(e.line1.w1specialPop, 3);
    EXPECT_TRUE(e.line1.BevelColorRect->isHidden());

    fw::setState(e.line1.CustomBox1, true);
    EXPECT_TRUE(e.line1.Text1X->isEnabled());
    // The custom position fields are enabled only while the custom box is on, and 33.8 keeps its
    // whole part.
    returnIn(e.line1.Text1X, "33.8");
    e.waitForPreview();
    EXPECT_EQ(e.line1.Text1X->text(), "33");
    fw::setState(e.line1.CustomBox1, false);
    EXPECT_FALSE(e.line1.Text1Y->isEnabled());

    // A cancelled colour picker keeps the colour; a chosen one is taken.
    fw::Dialogs& d = fw::Dialogs::get();
    e.line1.ColorRect->setFillColor(QColor(10, 20, 30));
    // An invalid QColor in the queue is the answer of a cancelled picker.
    d.queue(QColor());
    e.line1.ColorButton->click();
    EXPECT_EQ(e.line1.ColorRect->fillColor(), QColor(10, 20, 30));
    d.queue(QColor(Qt::green));
    e.line1.ColorRect->onMouseUp(QPoint()); // a click on the swatch presses "Select"
    EXPECT_EQ(e.line1.ColorRect->fillColor(), QColor(Qt::green));
    // Frame and border controls are disabled until their box is on, so those boxes are ticked
    // first for the buttons to react.
    fw::setState(e.frames.ShowFrameBox, true); // the frame and border rows start dimmed
    fw::setState(e.borders.rows[0].box, true);
    // Each swatch's button is pressed with a cancelled answer, and the swatch's colour must stay
    // as it was.
    for (watermark::Swatch* s : {e.borders.rows[0].colorBox, e.frames.borderRect, e.frames.MatteFillRect, e.CanvasColorRect}) {
        const QColor was = s->fillColor();
        d.queue(QColor());
        if (s == e.CanvasColorRect)
            e.CanvasColorButton->click();
        else if (s == e.frames.borderRect)
            e.frames.BorderColorButton->click();
        else if (s == e.frames.MatteFillRect)
            e.frames.MatteColorButton1->click();
        else
            e.borders.rows[0].button->click();
        EXPECT_EQ(s->fillColor(), was);
    }
    // No queued answer is left, so each of the four buttons opened a picker.
    EXPECT_EQ(d.pendingAnswers(), 0);
    EXPECT_EQ(d.asked().last().text, "Select a Color");

    // Transparency hides the text colours and relabels the levels.
    e.TransparencyRadio->click();
    EXPECT_FALSE(e.BrightnessRadio->isChecked());
    // Choosing transparency leaves the frame type and tile radios as they were, since they are
    // separate groups.
    EXPECT_TRUE(e.frames.FrameTypeRadio[0]->isChecked()); // each pair is a group of its own
    EXPECT_TRUE(e.frames.singleImageTileRadio1->isChecked()); // factory: not scaled
    EXPECT_TRUE(e.line2.ColorButton->isHidden());
    EXPECT_FALSE(e.line2.ColorButton->isEnabled());
    EXPECT_EQ(e.line2.TransTextField->text(), "Transparency : ");
    e.BrightnessRadio->click();
    EXPECT_FALSE(e.line2.ColorButton->isHidden());
    EXPECT_EQ(e.line2.TransTextField->text(), "Brightness : ");
}

TEST_F(WatermarkEditor, WatermarkImageThumbnailsAndUnreadableFiles)
{
    Editor& e = open();
    struct Case {
        int w, h;
        QSize thumb;
    };
    // Thumbnails fit the picture inside 120 x 120 and keep its shape: 400 x 100 gives 120 x 30,
    // and 7 x 3 is scaled up to 120 x 51 (120 * 3 / 7 = 51.4). The image itself keeps its own
    // size.
    for (const Case& c : {Case{400, 100, {120, 30}}, Case{100, 400, {30, 120}}, Case{300, 200, {120, 80}},
                          Case{200, 200, {120, 120}}, Case{7, 3, {120, 51}}}) {
        const QString path = writePicture(QStringLiteral("p%1x%2.png").arg(c.w).arg(c.h), c.w, c.h);
        fw::Dialogs::get().queue(path);
        e.image.imgSelectButton->click();
        EXPECT_EQ(e.image.ImageCanvas->backdrop().size(), c.thumb);
        EXPECT_EQ(e.iWipicture.size(), QSize(c.w, c.h));
    }
    // The path of the last good pick, the 7 x 3 picture, which must survive the failed and
    // cancelled picks below.
    const QString pathBefore = e.image.wiPathText->text();
    // A file no reader opens keeps the image, its thumbnail and its path.
    const QString junk = tempPath("junk.png");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    fw::Dialogs::get().queue(junk);
    e.image.imgSelectButton->click();
    EXPECT_EQ(fw::Dialogs::get().messages().last(), "unable to open picture");
    EXPECT_EQ(e.iWipicture.size(), QSize(7, 3));
    EXPECT_EQ(e.image.ImageCanvas->backdrop().size(), QSize(120, 51));
    EXPECT_EQ(e.image.wiPathText->text(), pathBefore);
    // A cancelled dialog changes nothing.
    fw::Dialogs::get().queue(QString());
    e.image.imgSelectButton->click();
    EXPECT_EQ(e.iWipicture.size(), QSize(7, 3));
    e.SaveButton1_Action();
    EXPECT_EQ(WaterVars.WIpicture.size(), QSize(7, 3));
    EXPECT_EQ(WaterVars.WiPath, pathBefore);

    // Remove, then Cancel keeps the image; an empty path at opening drops it.
    Editor& again = open();
    // Reopening shows the saved image's thumbnail again.
    EXPECT_EQ(again.image.ImageCanvas->backdrop().size(), QSize(120, 51));
    again.image.RemoveImageButton->click();
    EXPECT_TRUE(again.image.ImageCanvas->backdrop().isNull());
    // Remove acts only inside the editor, so Cancel keeps the stored picture.
    again.CancelButton1_Action();
    EXPECT_FALSE(WaterVars.WIpicture.isNull());
    // With no stored path, the next opening holds no image, and Save stores none.
    WaterVars.WiPath.clear();
    Editor& third = open();
    EXPECT_TRUE(third.iWipicture.isNull());
    EXPECT_TRUE(third.image.ImageCanvas->backdrop().isNull());
    third.SaveButton1_Action();
    EXPECT_TRUE(WaterVars.WIpicture.isNull());
}

TEST_F(WatermarkEditor, BorderRowsAndFrameSwitch)
{
    Editor& e = open();
    const watermark::BorderRow& top = e.borders.rows[watermark::Top];
    // A border row's controls stay disabled until its box is on; the box itself stays enabled.
    EXPECT_FALSE(top.button->isEnabled());
    top.box->click();
    EXPECT_TRUE(top.button->isEnabled());
    EXPECT_TRUE(top.text3->isEnabled());
    EXPECT_TRUE(top.box->isEnabled());
    // A height that is not a number is saved as 0.
    fw::setText(top.heightText, "abc");
    e.SaveAllControls();
    EXPECT_EQ(WaterVars.BorderTopHeight, 0);

    // The frame box enables the frame controls when turned on and disables them when turned off,
    // leaving itself enabled.
    e.frames.ShowFrameBox->click();
    for (QWidget* c : std::initializer_list<QWidget*>{e.frames.bTransSlider, e.frames.SingleImagePopup,
                                                      e.frames.FrameTypeRadio[1], e.frames.framestatic[3]})
        EXPECT_TRUE(c->isEnabled());
    e.frames.ShowFrameBox->click();
    EXPECT_FALSE(e.frames.singleImageButton->isEnabled());
    EXPECT_TRUE(e.frames.ShowFrameBox->isEnabled());
    // The tile button clears the scale button only.
    e.frames.singleImageTileRadio1->setEnabled(true);
    e.frames.singleImageTileRadio1->click();
    EXPECT_FALSE(e.frames.singleImageScaleRadio1->isChecked());
    EXPECT_TRUE(e.frames.FrameTypeRadio[0]->isChecked());
}

TEST_F(WatermarkEditor, FrameImageListAndSavedSetups)
{
    const QDir support(prefs::appStoreFolder.path());
    // The "Sub folder" inside Frame images and the folder named Sub.iklss must both be left out of
    // the lists.
    ASSERT_TRUE(support.mkpath("Frame images/Sub folder"));
    QImage frame(40, 40, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    ASSERT_TRUE(frame.save(support.filePath("Frame images/Wood.png")));
    QFile junk(support.filePath("Frame images/notes.txt"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.close();
    ASSERT_TRUE(support.mkpath("watermark/Sub.iklss"));
    for (const char* name : {"watermark/Logo.iklss", "watermark/My.Mark.IKLSS", "watermark/readme.txt"}) {
        QFile s(support.filePath(name));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("<x/>");
    }
    Editor& e = open();
    QStringList items;
    for (int i = 0; i < e.frames.SingleImagePopup->count(); ++i)
        items << e.frames.SingleImagePopup->itemText(i);
    // "None" comes first, then each file in Frame images, pictures or not. notes.txt comes before
    // Wood.png, so the order does not follow character codes, where W comes before n.
    EXPECT_EQ(items, (QStringList{"None", "notes.txt", "Wood.png"}));
    QStringList setups;
    for (int i = 0; i < e.top.WatermarkListPop->count(); ++i)
        setups << e.top.WatermarkListPop->itemText(i);
    // Setups are .iklss files in either case with only the last suffix cut, so My.Mark.IKLSS lists
    // as "My.Mark". readme.txt and the folder are left out.
    EXPECT_EQ(setups, (QStringList{"Logo", "My.Mark"}));
    EXPECT_FALSE(e.top.NewBevelbutton->isVisibleTo(&e)); // the toolbar page is never shown
    EXPECT_FALSE(e.top.NewBevelbutton->icon().isNull());

    // Index 2 is Wood.png: its 40 x 40 picture loads and the frame type switches to image.
    fw::setIndex(e.frames.SingleImagePopup, 2);
    EXPECT_EQ(e.iFramePicture.size(), QSize(40, 40));
    EXPECT_TRUE(e.frames.FrameTypeRadio[1]->isChecked());
    // notes.txt sets the path but gives no picture.
    fw::setIndex(e.frames.SingleImagePopup, 1); // listed, but no picture
    EXPECT_TRUE(e.iFramePicture.isNull());
    EXPECT_EQ(e.iFramePath.path(), support.filePath("Frame images/notes.txt"));
    // "None" clears the path and leaves the frame type as it was.
    fw::setIndex(e.frames.SingleImagePopup, 0);
    EXPECT_TRUE(e.iFramePath.isNull());
    EXPECT_TRUE(e.frames.FrameTypeRadio[1]->isChecked());
    // "Select image" takes a file where it lies; Save stores it.
    fw::setState(e.frames.ShowFrameBox, true);
    fw::Dialogs::get().queue(support.filePath("Frame images/Wood.png"));
    e.frames.singleImageButton->click();
    e.SaveButton1_Action();
    EXPECT_EQ(FrameVars.Single_image_frame.size(), QSize(40, 40));
    EXPECT_EQ(FrameVars.Single_image_frame_path.path(), support.filePath("Frame images/Wood.png"));
}

TEST_F(WatermarkEditor, ResizeAndScreenshots)
{
    Editor& e = open();
    e.show();
    // Showing the window sends it a resize; once that has settled the canvas
    // still reads its opening size.
    QEventLoop settle;
    // 400 ms of event loop, for the resizes that showing sends to arrive and be handled.
    QTimer::singleShot(400, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(e.PreviewCanvas->size(), QSize(400, 200));
    EXPECT_EQ(e.CanvasX->text(), "400");
    EXPECT_EQ(e.CanvasY->text(), "200");
    const QStringList names = {"text1", "text2", "image", "borders", "frames", "nonvisual", "tips"};
    // One screenshot per tab, the seven tabs in order.
    for (int t = 0; t < 7; ++t) {
        e.EditorTabs->setCurrentIndex(t);
        QCoreApplication::processEvents();
        EXPECT_TRUE(fw::saveScreenshot(&e, screenshotPath("watermark-editor-" + names[t] + ".png")));
    }
    // After the loop the tips tab is current, so the image tab's widgets are not visible.
    EXPECT_FALSE(e.image.wiPathText->isVisible());
    EXPECT_FALSE(e.image.ImgTranSlider->isVisible());
    e.resize(2000, 2000);
    e.Event_Resized();
    e.waitForPreview();
    // At both sizes the canvas is 240 narrower and 280 lower than the window: 2000 x 2000 gives
    // 1760 x 1720, as 640 x 480 gives 400 x 200. The size fields and the preview picture follow
    // the canvas.
    EXPECT_EQ(e.PreviewCanvas->size(), QSize(1760, 1720));
    EXPECT_EQ(e.CanvasX->text(), "1760");
    EXPECT_EQ(e.CanvasY->text(), "1720");
    EXPECT_EQ(e.TempPic.size(), QSize(1760, 1720));
    // The Save button ends 10 pixels from the right edge; QRect::right() is the last pixel inside,
    // hence 2000 - 10 - 1 = 1989.
    EXPECT_EQ(e.SaveButton1->geometry().right(), 2000 - 10 - 1);
    EXPECT_TRUE(fw::saveScreenshot(&e, screenshotPath("watermark-editor-largest.png")));
    e.resize(640, 480);
    e.Event_Resized();
    EXPECT_EQ(e.PreviewCanvas->size(), QSize(400, 200));
}

TEST_F(WatermarkEditor, SettingsDialogShowsItWithoutBlockingAndBringsItForward)
{
    MainPrefsWin& prefs = MainPrefsWin::showDialog();
    // The button shows the editor and returns with it visible, so the settings dialog is not
    // blocked.
    prefs.ConfigureWatermarkButton->click();
    ASSERT_TRUE(Editor::exists());
    Editor& e = Editor::instance();
    EXPECT_TRUE(e.isVisible());
    e.waitForPreview();
    fw::setText(e.line1.WaterField, "unsaved");
    // A second press finds the same editor, with the unsaved text still in it.
    prefs.ConfigureWatermarkButton->click();
    EXPECT_EQ(&Editor::instance(), &e);
    EXPECT_EQ(e.line1.WaterField->text(), "unsaved");
    e.SaveButton1_Action();
    EXPECT_EQ(WaterVars.W1Text, "unsaved");
}

// A watermark or frame picture of a few hundred bytes that declares millions
// of pixels: the editor answers at once (a white stand-in where the picture
// shows) and the picture is decoded on the preview workers, also while Qt's
// own pool is busy; Save stores it once it has arrived.
TEST_F(WatermarkEditor, ChosenPicturesAreDecodedAside)
{
    // Writes a progressive JPEG that declares 2000 x 2000 into the temp folder and returns its
    // path.
    auto bombFile = [this](const char* name) {
        const QString path = tempPath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bombs::jpegBomb(2000, 2000, bombs::JpegKind::Progressive));
        return path;
    };
    const QString mark = bombFile("mark.jpg"), frame = bombFile("frame.jpg");
    Editor& e = open();
    // Budget counts are reset, so the claims counted below are this test's own.
    picture::budget::resetCounts();
    {
        PoolHeld qtPool;
        // The preview workers are held inside an optional, so they can be released halfway while
        // Qt's pool stays held.
        std::optional<PoolHeld> workers(std::in_place, previewaside::workers());
        fw::Dialogs::get().queue(mark);
        e.image.imgSelectButton->click();
        EXPECT_EQ(e.image.wiPathText->text(), Vars::GetFullPath(FolderItem(mark)));
        // A square 2000 x 2000 picture gives a 120 x 120 thumbnail, white until the picture is
        // decoded.
        EXPECT_EQ(e.image.ImageCanvas->backdrop().size(), QSize(120, 120));
        EXPECT_TRUE(standin::isWhiteStandIn(e.image.ImageCanvas->backdrop()));
        fw::setState(e.frames.ShowFrameBox, true);
        fw::Dialogs::get().queue(frame);
        e.frames.singleImageButton->click();
        // No budget claim is made while the workers are held, so nothing was decoded on the
        // interface thread or on Qt's busy pool.
        EXPECT_EQ(picture::budget::counts().claims, 0);
        // Releasing the workers lets both decodes run: at least two claims, one per picture, and
        // none still held.
        workers.reset();
        EXPECT_TRUE(waitFor([] { return picture::budget::counts().claims >= 2 && picture::budget::held() == 0; },
                            false));
    }
    EXPECT_TRUE(waitFor([&e] { return !standin::isWhiteStandIn(e.image.ImageCanvas->backdrop()); }, true));
    e.waitForPreview();
    e.SaveButton1_Action();
    EXPECT_EQ(WaterVars.WIpicture.size(), QSize(2000, 2000));
    EXPECT_EQ(WaterVars.WiPath, Vars::GetFullPath(FolderItem(mark)));
    EXPECT_EQ(FrameVars.Single_image_frame.size(), QSize(2000, 2000));
    // The frame path is stored as chosen, and the watermark path through GetFullPath.
    EXPECT_EQ(FrameVars.Single_image_frame_path.path(), frame);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

// "Apply To All Images" in the text editor opened from the modal watermark
// editor: the apply-to-all window opens above the editor and answers a click;
// once it is closed the editor holds the screen again.
TEST_F(WatermarkEditor, ApplyToAllOpenedFromTheEditorCanBeClicked)
{
    Editor& e = open();
    bool opened = false, closedByClick = false, editorUsable = false;
    // Runs inside the editor's modal loop, started by ShowModal below.
    QTimer::singleShot(0, [&] {
        // Queued before the text editor opens, so it runs in the text editor's own modal loop and
        // presses its apply-to-all button.
        QTimer::singleShot(0, [] { EditTextWin::instance().ToAllButton->click(); });
        e.line1.EditTextButton->click(); // the text editor, modal over the editor
        // A QPointer, so a window deleted on closing reads as closed.
        QPointer<ToAllWindow> all = ToAllWindow::exists() ? &ToAllWindow::instance() : nullptr;
        opened = all && all->isVisible();
        if (opened) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(all));
            fw::saveScreenshot(all, screenshotPath("apply_to_all_over_watermark_editor.png"));
            // Through the window system, which holds back a click on a window a modal one blocks.
            QTest::mouseClick(all->windowHandle(), Qt::LeftButton, {},
                              all->CancelButton1->mapTo(all.data(), all->CancelButton1->rect().center()));
            // Gives the click's handling time to run before the check.
            QTest::qWait(50);
            closedByClick = !all || !all->isVisible();
        }
        if (ToAllWindow::exists())
            ToAllWindow::instance().CancelButton1_Action(); // a window left open would outlive the test
        QTest::qWait(50);
        // A click on the editor's Cancel, also through the window system, shows whether the editor
        // takes input again.
        QTest::mouseClick(e.windowHandle(), Qt::LeftButton, {}, e.CancelButton1->mapTo(&e, e.CancelButton1->rect().center()));
        QTest::qWait(50);
        editorUsable = !e.isVisible();
        // Otherwise the editor is cancelled by hand so that ShowModal returns.
        if (e.isVisible())
            e.CancelButton1_Action();
    });
    e.ShowModal();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closedByClick);
    EXPECT_TRUE(editorUsable);
}
