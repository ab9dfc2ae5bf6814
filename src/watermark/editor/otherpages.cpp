// The tabs "Image 1", "Image Borders", "Frames" and "Nonvisual", and the
// top strip's preset toolbar.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include "framework/locks.h"
#include "watermark/editor/pages.h"

namespace watermark {

namespace {

// Applies setSize only for a positive size, so 0, the default of button, keeps the control's own
// size; the control is returned so creation and sizing fit in one expression.
template <class T>
T* sized(T* control, int size)
{
    if (size > 0)
        setSize(control, size);
    return control;
}

// Auto-default is turned off so the button does not become the default one when it takes the
// focus, and in a dialog Return typed into a field does not press it.
QPushButton* button(const QString& caption, int size = 0)
{
    auto* b = sized(new QPushButton(caption), size);
    b->setAutoDefault(false);
    return b;
}

QWidget* newPage()
{
    // Every tab page is 612×146; the layouts below stay inside it, e.g. the image canvas ends at
    // 446 + 160 = 606.
    auto* page = new QWidget;
    page->resize(612, 146);
    return page;
}

// The frame sliders report once the thumb is released.
QSlider* frameSlider(int max, int value)
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(0, max);
    s->setValue(value);
    s->setSingleStep(1);
    // Page step 20 moves the value by 20 per click on the groove, e.g. from 25 to 45 on a width
    // slider.
    s->setPageStep(20);
    s->setTracking(false);
    return s;
}

QLabel* smallLabel(const QString& text)
{
    auto* l = new QLabel(text);
    QFont f = l->font();
    // One point below the default, for the slider value labels of the Frames tab.
    f.setPointSizeF(f.pointSizeF() - 1);
    l->setFont(f);
    return l;
}

} // namespace

// Places each control at fixed pixel positions on a new page; the X and Y fields and the Custom
// box are placed in PositionGroup, so their positions are relative to the group, not the page.
QWidget* ImagePage::build()
{
    QWidget* page = newPage();
    IntroText = sized(new QLabel(QStringLiteral("Image on Image - select an image to watermark on all of your images ")
                                 + QLatin1Char('\n') + QStringLiteral("(an example would be using your logo)")),
                      11);
    fw::place(IntroText, page, 6, 2, 430, 30);
    ImageCanvas = new fw::Canvas;
    fw::place(ImageCanvas, page, 446, 4, 160, 120);
    SelectImageText = sized(new QLabel(QStringLiteral("Select the Image to Mark With")), 11);
    SelectImageText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fw::place(SelectImageText, page, 6, 38, 170, 20);
    imgSelectButton = button(QStringLiteral("Select Image"), 12);
    imgSelectButton->setToolTip(QStringLiteral("Select the image to use"));
    fw::place(imgSelectButton, page, 180, 36, 110, 22);
    PositionGroup = sized(new QGroupBox(QStringLiteral("Image")), 12);
    fw::place(PositionGroup, page, 300, 32, 140, 108);
    CustomBox3 = sized(new QCheckBox(QStringLiteral("Custom")), 11);
    fw::place(CustomBox3, PositionGroup, 10, 20, 100, 18);
    xLabel = sized(new QLabel(QStringLiteral("X")), 12);
    fw::place(xLabel, PositionGroup, 12, 46, 14, 18);
    Text3X = sized(new QLineEdit(QStringLiteral("0")), 11);
    fw::place(Text3X, PositionGroup, 30, 44, 50, 22);
    yLabel = sized(new QLabel(QStringLiteral("Y")), 12);
    fw::place(yLabel, PositionGroup, 12, 74, 14, 18);
    Text3Y = sized(new QLineEdit(QStringLiteral("0")), 11);
    fw::place(Text3Y, PositionGroup, 30, 72, 50, 22);

    // The transparency slider and its label are built and hidden; the slider's change handler is
    // still connected and runs if its value is changed.
    ImgTranSlider = new QSlider(Qt::Horizontal);
    ImgTranSlider->setRange(0, 255);
    fw::place(ImgTranSlider, page, 6, 64, 100, 18);
    ImgTranSlider->hide();
    ImgTranSliderText = new QLabel(QStringLiteral("12"));
    fw::place(ImgTranSliderText, page, 110, 64, 30, 18);
    ImgTranSliderText->hide();
    ImgPosPop = sized(new QComboBox, 11);
    ImgPosPop->addItems(positionItems());
    ImgPosPop->setToolTip(QStringLiteral("Select where you want that image to show up at"));
    fw::place(ImgPosPop, page, 180, 62, 110, 22);
    ImgScale = sized(new QCheckBox(QStringLiteral("Scale to Full Image")), 11);
    ImgScale->setToolTip(QStringLiteral("Enable the scale to full image size option?"));
    fw::place(ImgScale, page, 6, 90, 140, 20);
    ImgScalePop = sized(new QComboBox, 11);
    ImgScalePop->addItems(scaleItems(2));
    ImgScalePop->setToolTip(QStringLiteral("Select the scale for the watermark"));
    fw::place(ImgScalePop, page, 150, 88, 140, 22);
    wiTileBox = sized(new QCheckBox(QStringLiteral("Tile")), 11);
    fw::place(wiTileBox, page, 6, 118, 60, 20);
    wiInvertBox = sized(new QCheckBox(QStringLiteral("Invert")), 11);
    fw::place(wiInvertBox, page, 70, 118, 70, 20);
    // The path field stays hidden; the image handlers write the chosen path into it and restore it
    // after a failed read.
    wiPathText = sized(new QLineEdit, 10);
    fw::place(wiPathText, page, 144, 118, 40, 20);
    wiPathText->hide();
    RemoveImageButton = button(QStringLiteral("Remove Image"), 10);
    RemoveImageButton->setToolTip(QStringLiteral("Remove this image"));
    fw::place(RemoveImageButton, page, 190, 116, 100, 22);
    return page;
}

QWidget* BordersPage::build()
{
    // Caption order fixes the row order: row 0 is top, 1 left, 2 right, 3 bottom, the order
    // connectHandlers and the handlers index by.
    static const char* const kCaptions[4] = {"Enable Top Border", "Enable Left Border", "Enable Right Border",
                                             "Enable Bottom Border"};
    QWidget* page = newPage();
    for (int e = 0; e < 4; ++e) {
        BorderRow& r = rows[e];
        // Rows are 32 pixels apart, at y 8, 40, 72 and 104, so the last 22-pixel row ends at 126
        // inside the 146-pixel page.
        const int y = 8 + e * 32;
        r.box = sized(new QCheckBox(QString::fromLatin1(kCaptions[e])), 12);
        fw::place(r.box, page, 10, y, 170, 22);
        r.text1 = sized(new QLabel(QStringLiteral("Color")), 12);
        fw::place(r.text1, page, 190, y + 2, 40, 18);
        r.colorBox = new Swatch(Qt::white);
        fw::place(r.colorBox, page, 234, y + 1, 20, 20);
        r.button = button(QStringLiteral("Select"), 12);
        fw::place(r.button, page, 262, y, 70, 22);
        r.text2 = sized(new QLabel(QStringLiteral("Height")), 12);
        fw::place(r.text2, page, 346, y + 2, 50, 18);
        // Only the row whose index equals Top starts with a height of 10; the others start at 0.
        r.heightText = sized(new QLineEdit(e == Top ? QStringLiteral("10") : QStringLiteral("0")), 12);
        fw::place(r.heightText, page, 398, y, 50, 22);
        r.text3 = sized(new QLabel(QStringLiteral("pixels")), 10);
        fw::place(r.text3, page, 454, y + 3, 50, 16);
    }
    return page;
}

QWidget* FramesPage::build()
{
    QWidget* page = newPage();
    ShowFrameBox = new QCheckBox(QStringLiteral("Show Frames on Images"));
    QFont bold = ShowFrameBox->font();
    bold.setBold(true);
    ShowFrameBox->setFont(bold);
    fw::place(ShowFrameBox, page, 6, 4, 200, 20);
    // The four labels fall at y 30, 58, 86 and 114, the rows of the width sliders, the matte
    // swatch and the transparency slider.
    static const char* const kLabels[4] = {"Frame Width", "Matte Width", "Matte fill Color", "Transparency"};
    for (int i = 0; i < 4; ++i) {
        framestatic[i] = new QLabel(QString::fromLatin1(kLabels[i]));
        fw::place(framestatic[i], page, 6, 30 + i * 28, 100, 20);
    }
    // Both width sliders run from 0 to 250 and start at 25, the value their labels show.
    bWidthSlider1 = frameSlider(250, 25);
    fw::place(bWidthSlider1, page, 110, 30, 150, 20);
    bWidthSliderText = smallLabel(QStringLiteral("25"));
    fw::place(bWidthSliderText, page, 266, 32, 36, 16);
    MatteWidthSlider11 = frameSlider(250, 25);
    fw::place(MatteWidthSlider11, page, 110, 58, 150, 20);
    MatteWidthSliderText = smallLabel(QStringLiteral("25"));
    fw::place(MatteWidthSliderText, page, 266, 60, 36, 16);
    MatteFillRect = new Swatch(QColor(0x99, 0x66, 0x33));
    fw::place(MatteFillRect, page, 110, 86, 40, 20);
    MatteColorButton1 = button(QStringLiteral("Select"));
    fw::place(MatteColorButton1, page, 156, 85, 70, 22);
    bTransSlider = frameSlider(100, 100);
    fw::place(bTransSlider, page, 110, 114, 150, 20);
    bTransSliderText = smallLabel(QStringLiteral("50"));
    fw::place(bTransSliderText, page, 266, 116, 36, 16);

    FrameTypeRadio[0] = new QRadioButton(QStringLiteral("Simple Frame Color"));
    // The two frame-type radios start on the simple colour frame; Image Frame is checked from code
    // when a frame picture is picked.
    FrameTypeRadio[0]->setChecked(true);
    fw::place(FrameTypeRadio[0], page, 316, 4, 150, 20);
    borderRect = new Swatch(Qt::black);
    fw::place(borderRect, page, 470, 4, 40, 20);
    BorderColorButton = button(QStringLiteral("Select"));
    fw::place(BorderColorButton, page, 516, 3, 70, 22);
    FrameTypeRadio[1] = new QRadioButton(QStringLiteral("Image Frame"));
    fw::place(FrameTypeRadio[1], page, 316, 30, 150, 20);
    SingleImagePopup = new QComboBox;
    // The only item at build time; SingleImagePopup_Open appends the file names after it, and
    // SingleImagePopup_Change treats it, in any case, as no frame picture.
    SingleImagePopup->addItem(QStringLiteral("None"));
    fw::place(SingleImagePopup, page, 316, 56, 170, 22);
    singleImageButton = button(QStringLiteral("Select image"));
    fw::place(singleImageButton, page, 492, 55, 100, 22);
    frameGroupbox = new QGroupBox(QStringLiteral("Resizing Method"));
    fw::place(frameGroupbox, page, 316, 84, 270, 54);
    // The scale and tile radios are placed in the group box, while the frame-type radios sit on
    // the page; Qt keeps radio buttons exclusive only among siblings of one parent, so each pair
    // is chosen separately.
    singleImageScaleRadio1 = new QRadioButton(QStringLiteral("Scale Frame"));
    singleImageScaleRadio1->setChecked(true);
    fw::place(singleImageScaleRadio1, frameGroupbox, 10, 24, 120, 20);
    singleImageTileRadio1 = new QRadioButton(QStringLiteral("Tile Frame"));
    fw::place(singleImageTileRadio1, frameGroupbox, 140, 24, 120, 20);
    return page;
}

QWidget* NonvisualPage::build()
{
    QWidget* page = newPage();
    IntroText = sized(new QLabel(QStringLiteral(
                          "Nonvisual change just change the file settings.  It only affects how you see if in the "
                          "finder if you get info on the file. You can also choose to only make nonvisual changes "
                          "(the image stays exactly the same)")),
                      11);
    // Word wrap lets the three-sentence text fit the 600×30 box.
    IntroText->setWordWrap(true);
    fw::place(IntroText, page, 6, 0, 600, 30);
    fNonvisual_only = sized(new QCheckBox(QStringLiteral(
                                "Only make nonvisual changes (the image will stay exactly the same)")),
                            12);
    fw::place(fNonvisual_only, page, 6, 32, 500, 20);
    // Linux keeps no settable creation date: the build applies the modified
    // date and the comment only.
    const QString noCreated = QStringLiteral("Linux does not let a program set a file's creation date; "
                                             "this date is kept with the album but not applied.");
    fNonvisual_createdbox = sized(new QCheckBox(QStringLiteral("Set the created date to")), 12);
    fNonvisual_createdbox->setToolTip(noCreated);
    fw::place(fNonvisual_createdbox, page, 6, 56, 180, 20);
    fNonvisual_created = sized(new QLineEdit, 12);
    fNonvisual_created->setToolTip(noCreated);
    fw::place(fNonvisual_created, page, 190, 55, 180, 22);
    fNonvisual_createdbutton = button(QStringLiteral("Calendar"), 12);
    fw::place(fNonvisual_createdbutton, page, 378, 55, 80, 22);
    fNonvisual_modifiedbox = sized(new QCheckBox(QStringLiteral("Set the modified date to")), 12);
    fw::place(fNonvisual_modifiedbox, page, 6, 82, 180, 20);
    fNonvisual_modified = sized(new QLineEdit, 12);
    fw::place(fNonvisual_modified, page, 190, 81, 180, 22);
    fNonvisual_modifiedbutton = button(QStringLiteral("Calendar"), 12);
    fw::place(fNonvisual_modifiedbutton, page, 378, 81, 80, 22);
    fNonvisual_commentsbox = sized(new QCheckBox(QStringLiteral("Set the file comment to")), 12);
    fw::place(fNonvisual_commentsbox, page, 6, 110, 180, 20);
    fNonvisual_comments = sized(new QPlainTextEdit, 12);
    // Tab moves the focus on instead of typing a tab into the comment, and the vertical scroll bar
    // is always shown in the 36-pixel-high box.
    fNonvisual_comments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fNonvisual_comments->setTabChangesFocus(true);
    fw::place(fNonvisual_comments, page, 190, 106, 410, 36);
    return page;
}

// Builds the 633×47 preset strip: three 37-pixel square buttons 40 pixels apart at the left, then
// the setup list and the Load button, placed with the "TR" argument.
QWidget* TopStrip::buildToolbar()
{
    auto* page = new QWidget;
    page->resize(633, 47);
    // Every toolbar button is a plain QToolButton with only a tooltip; connectHandlers sets the
    // icons of three of them.
    auto bevel = [](const QString& tip) {
        auto* b = new QToolButton;
        b->setToolTip(tip);
        return b;
    };
    NewBevelbutton = bevel(QStringLiteral("Create a new watermark with current settings"));
    fw::place(NewBevelbutton, page, 4, 4, 37, 37);
    SaveBevelButton = bevel(QStringLiteral("Save the current Watermark"));
    SaveBevelButton->setText(QStringLiteral(" "));
    fw::place(SaveBevelButton, page, 44, 4, 37, 37);
    ManageBevelButton = bevel(QStringLiteral("Manage your watermarks"));
    fw::place(ManageBevelButton, page, 84, 4, 37, 37);
    WatermarkListPop = new QComboBox;
    WatermarkListPop->setToolTip(QStringLiteral("Select the watermark to load. Push the folder button to load"));
    fw::place(WatermarkListPop, page, 396, 12, 192, 22, QStringLiteral("TR"));
    LoadBevelButton = bevel(QStringLiteral("Load the selected watermark"));
    fw::place(LoadBevelButton, page, 592, 4, 37, 37, QStringLiteral("TR"));
    return page;
}

} // namespace watermark
