// The tabs "Text 1" and "Text 2": one group of four rows per line.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "framework/locks.h"
#include "watermark/editor/pages.h"

namespace watermark {

// Works on a copy of the control's font, so only the size changes and the family and style stay.
void setSize(QWidget* control, int size)
{
    QFont f = control->font();
    f.setPixelSize(size);
    control->setFont(f);
}

// The order runs down each column, left, centre, then right. Index 0 is Upper Left, 4 is Middle
// Center and 8 is Lower Right.
QStringList positionItems()
{
    return {QStringLiteral("Upper Left"),   QStringLiteral("Middle Left"),   QStringLiteral("Lower Left"),
            QStringLiteral("Upper Center"), QStringLiteral("Middle Center"), QStringLiteral("Lower Center"),
            QStringLiteral("Upper Right"),  QStringLiteral("Middle Right"),  QStringLiteral("Lower Right")};
}

// This gives 28 sizes; index 11 is "24", the size build selects by default.
QStringList sizeItems()
{
    QStringList items;
    for (int s : {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 60, 66, 72, 80, 88, 100, 120, 150, 200,
                  250, 300, 350, 400})
        items << QString::number(s);
    return items;
}

QStringList scaleItems(int line)
{
    return {line == 1 ? QStringLiteral("Don't Scale text to image size") : QStringLiteral("No Scale"),
            QStringLiteral("25% of Picture"), QStringLiteral("50% of Picture"), QStringLiteral("75% of Picture"),
            QStringLiteral("85% of Picture"), QStringLiteral("100% of Picture")};
}

namespace {

// A size of zero or less leaves the font alone, and an empty tip sets no tool tip. The control is
// returned so construction, sizing and assignment fit in one statement.
template <class T>
T* sized(T* control, int size, const QString& tip = {})
{
    if (size > 0)
        setSize(control, size);
    if (!tip.isEmpty())
        control->setToolTip(tip);
    return control;
}

// style is a QFont setter such as setBold, called with true, so the caption shows the style the
// button toggles. For example, "B" is drawn bold.
QToolButton* toggle(const QString& caption, void (QFont::*style)(bool))
{
    auto* b = new QToolButton;
    b->setText(caption);
    b->setCheckable(true);
    QFont f = b->font();
    f.setPixelSize(12);
    (f.*style)(true);
    b->setFont(f);
    return b;
}

// Steps are 1 for the arrow keys and 10 for page keys or a click on the track.
QSlider* slider(int min, int max, int value)
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(min, max);
    s->setValue(value);
    s->setSingleStep(1);
    s->setPageStep(10);
    s->setTracking(true); // the text-line sliders report while dragged
    return s;
}

} // namespace

QWidget* TextLinePage::build(int line)
{
    // n records which line this page serves, 1 or 2.
    n = line;
    const QString t = QString::number(line);
    auto* page = new QWidget;
    page->resize(612, 146);
    // The whole line lives in one group of four rows, at heights 20, 46, about 75 and 104, each
    // placed relative to the group.
    group = sized(new QGroupBox(line == 1 ? QStringLiteral("The First Line of Text to Watermark")
                                          : QStringLiteral("The Second Line of Text to Watermark")),
                  12);
    fw::place(group, page, 6, 4, 600, 135, QStringLiteral("LTR"));
    QWidget* g = group;

    caption = sized(new QLabel(QStringLiteral("Text ") + t), 11);
    fw::place(caption, g, 8, 22, 40, 18);
    WaterField = sized(new QLineEdit, 12, QStringLiteral("This is your watermark text"));
    fw::place(WaterField, g, 50, 20, 500, 22, QStringLiteral("LTR"));
    EditTextButton = new QPushButton(QStringLiteral("..."));
    EditTextButton->setAutoDefault(false);
    EditTextButton->setToolTip(QStringLiteral("Advanced editing options of your watermark text"));
    fw::place(EditTextButton, g, 556, 20, 36, 22, QStringLiteral("TR"));

    PositionPop = sized(new QComboBox, 11, QStringLiteral("The location of watermark text ") + t);
    PositionPop->addItems(positionItems());
    fw::place(PositionPop, g, 8, 46, 112, 22);
    FontsPop = sized(new QComboBox, 11, QStringLiteral("The font for watermark text ") + t);
    fw::place(FontsPop, g, 124, 46, 148, 22, QStringLiteral("LTR"));
    SizePop = sized(new QComboBox, 11, QStringLiteral("The font size for watermark text ") + t);
    SizePop->addItems(sizeItems());
    // Index 11 is "24", the default size.
    SizePop->setCurrentIndex(11);
    fw::place(SizePop, g, 276, 46, 56, 22, QStringLiteral("TR"));
    BoldBox = sized(toggle(QStringLiteral("B"), &QFont::setBold), 0, QStringLiteral("Bold watermark text ") + t);
    fw::place(BoldBox, g, 336, 46, 22, 22, QStringLiteral("TR"));
    ItalicBox = sized(toggle(QStringLiteral("i"), &QFont::setItalic), 0, QStringLiteral("Italics of watermark text ") + t);
    fw::place(ItalicBox, g, 360, 46, 22, 22, QStringLiteral("TR"));
    UnderlineBox =
        sized(toggle(QStringLiteral("U"), &QFont::setUnderline), 0, QStringLiteral("Underline watermark text ") + t);
    fw::place(UnderlineBox, g, 384, 46, 22, 22, QStringLiteral("TR"));
    ColorText1 = sized(new QLabel(QStringLiteral("Color:")), 11);
    fw::place(ColorText1, g, 412, 48, 38, 18, QStringLiteral("TR"));
    // A swatch holds its colour itself; the colour button's handler reads and rewrites it.
    ColorRect = new Swatch(Qt::white);
    ColorRect->setToolTip(QStringLiteral("Color for watermark text ") + t);
    fw::place(ColorRect, g, 452, 47, 30, 20, QStringLiteral("TR"));
    ColorButton = sized(new QPushButton(QStringLiteral("Select")), 11);
    ColorButton->setAutoDefault(false);
    if (line == 2)
        ColorButton->setToolTip(QStringLiteral("Color for watermark text 2"));
    fw::place(ColorButton, g, 488, 46, 60, 22, QStringLiteral("TR"));

    CopyrightButton1 = new QToolButton;
    CopyrightButton1->setText(QStringLiteral("\u00A9"));
    QFont bold = CopyrightButton1->font();
    bold.setPixelSize(12);
    bold.setBold(true);
    CopyrightButton1->setFont(bold);
    CopyrightButton1->setToolTip(QStringLiteral("Insert the copyright symbol"));
    fw::place(CopyrightButton1, g, 8, 74, 24, 22);
    rotationLabel = sized(new QLabel(QStringLiteral("Rotation:")), line == 1 ? 11 : 10);
    fw::place(rotationLabel, g, 36, 76, 56, 18);
    // The range 0 to 180, starting at 90, stands for rotations from -90 to 90 with 0 in the
    // middle. The field beside it shows the value less 90.
    RotationSlider = sized(slider(0, 180, 90), 0, QStringLiteral("Rotation of watermark text ") + t);
    fw::place(RotationSlider, g, 94, 76, 110, 18);
    RotationText = sized(new QLineEdit(QStringLiteral("0")), 9,
                         line == 1 ? QStringLiteral("The Rotation of watermark text 1")
                                   : QStringLiteral("Rotation of watermark text 2"));
    fw::place(RotationText, g, 206, 74, 30, 22);
    // Its text is replaced with "Brightness : " or "Transparency : " by updateControls.
    TransTextField = sized(new QLabel(QStringLiteral("Brightness")), line == 1 ? 11 : 10);
    fw::place(TransTextField, g, 244, 76, 84, 18);
    // The level runs from 0 to 255 and starts at 0.
    TransSlider = sized(slider(0, 255, 0), 0, QStringLiteral("Brightness or transparency of watermark text ") + t);
    fw::place(TransSlider, g, 330, 76, 110, 18);
    TransField = sized(new QLineEdit(QStringLiteral("0")), 9,
                       QStringLiteral("Brightness or transparency of watermark text ") + t);
    fw::place(TransField, g, 442, 74, 30, 22);
    w1TileBox = sized(new QCheckBox(QStringLiteral("Tile")), 11);
    fw::place(w1TileBox, g, 484, 76, 60, 18);

    ScalePop1 = sized(new QComboBox, 11, QStringLiteral("Select the scale for the watermark"));
    ScalePop1->addItems(scaleItems(line));
    fw::place(ScalePop1, g, 8, 104, 206, 22);
    effectLabel = sized(new QLabel(QStringLiteral("Special Effect")), 11);
    fw::place(effectLabel, g, 222, 106, 86, 18);
    w1specialPop = sized(new QComboBox, 11);
    // Index 2, "Bevel", is the only effect that shows the bevel colour swatch.
    w1specialPop->addItems({QStringLiteral("None"), QStringLiteral("Shadow"), QStringLiteral("Bevel"),
                            QStringLiteral("Emboss")});
    fw::place(w1specialPop, g, 310, 104, 100, 22);
    BevelColorRect = new Swatch(Qt::white);
    BevelColorRect->setToolTip(QStringLiteral("Color for bevel text ") + t);
    fw::place(BevelColorRect, g, 416, 105, 30, 20);
    // The page has no parent yet; addTab in buildForm gives it one.
    return page;
}

} // namespace watermark
