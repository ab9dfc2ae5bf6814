// The editor window: its frame, the controls beside the preview, the bottom
// bar, opening, resizing, the keys that close it, Cancel and Save.
#include "watermark/editor/watermark.h"

#include <QCoreApplication>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include "framework/guard.h"
#include "framework/locks.h"
#include "framework/modal.h"
#include "framework/setvalue.h"
#include "watermark/markrender.h"

namespace watermark {

namespace {

QLabel* label(const QString& text, int size)
{
    auto* l = new QLabel(text);
    setSize(l, size);
    return l;
}

QGroupBox* groupBox(const QString& caption, int size)
{
    auto* g = new QGroupBox(caption);
    setSize(g, size);
    return g;
}

// A box beside the preview: a check box over two rows of label and field.
void sideBox(QGroupBox* box, QCheckBox*& check, QLabel*& xLabel, QLineEdit*& x, QLabel*& yLabel, QLineEdit*& y)
{
    check = new QCheckBox(QStringLiteral("Custom"));
    setSize(check, 11);
    fw::place(check, box, 6, 20, 66, 18);
    xLabel = label(QStringLiteral("X"), 12);
    fw::place(xLabel, box, 6, 46, 12, 18);
    x = new QLineEdit(QStringLiteral("0"));
    setSize(x, 11);
    fw::place(x, box, 20, 44, 48, 22);
    yLabel = label(QStringLiteral("Y"), 12);
    fw::place(yLabel, box, 6, 74, 12, 18);
    y = new QLineEdit(QStringLiteral("0"));
    setSize(y, 11);
    fw::place(y, box, 20, 72, 48, 22);
}

// A QButtonGroup is exclusive by default, so only one of the pair is checked at a time. The group
// is parented to the button's parent and goes with it.
void exclusive(QRadioButton* a, QRadioButton* b)
{
    auto* group = new QButtonGroup(a->parent());
    group->addButton(a);
    group->addButton(b);
}

} // namespace

watermark::watermark() : fw::Window(QStringLiteral("WaterMark Configuration"), 640, 480)
{
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setMinMax(640, 480, 2000, 2000);
    // Each resize restarts the timer, so Event_Resized runs only once no resize has come for 150
    // ms.
    resizeSettle_ = new QTimer(this);
    resizeSettle_->setSingleShot(true);
    resizeSettle_->setInterval(150);
    connect(resizeSettle_, &QTimer::timeout, this, [this] { Event_Resized(); });
    // Single-shot with zero interval, start defers the render to the event loop, and starts made
    // before then merge into one.
    renderTimer_ = new QTimer(this);
    renderTimer_->setSingleShot(true);
    renderTimer_->setInterval(0);
    connect(renderTimer_, &QTimer::timeout, this, [this] { startRender(); });
    bundledFamily(); // the renderer's font, registered on this thread

    // The widgets must exist before connectHandlers binds them, and both must be ready before
    // Event_Open loads the values.
    buildForm();
    connectHandlers();
    Event_Open();
}

watermark::~watermark() = default;

void watermark::buildForm()
{
    // Page 0 holds the intro text and stays current; page 1, the toolbar, is added but never
    // selected.
    TopStripPanel = new QStackedWidget;
    fw::place(TopStripPanel, this, 7, -1, 633, 47, QStringLiteral("LTR"));
    auto* strip1 = new QWidget;
    strip1->resize(633, 47);
    StaticTextx[0] = label(QStringLiteral("Configure your Watermark. Add 2 Different Text Lines, an Image, or "
                                          "Borders to Your Watermark.\nTry Brightness or Transparency to Preview "
                                          "Your Mark in the Two Different Modes."),
                           12);
    fw::place(StaticTextx[0], strip1, 8, 6, 617, 36, QStringLiteral("LTR"));
    TopStripPanel->addWidget(strip1);
    TopStripPanel->addWidget(top.buildToolbar()); // never shown
    TopStripPanel->setCurrentIndex(0);

    EditorTabs = new QTabWidget;
    QFont tabs = EditorTabs->font();
    tabs.setPixelSize(12);
    EditorTabs->tabBar()->setFont(tabs);
    fw::place(EditorTabs, this, 12, 49, 618, 175, QStringLiteral("LTR"));
    EditorTabs->addTab(line1.build(1), QStringLiteral("Text 1"));
    EditorTabs->addTab(line2.build(2), QStringLiteral("Text 2"));
    EditorTabs->addTab(image.build(), QStringLiteral("Image 1"));
    EditorTabs->addTab(borders.build(), QStringLiteral("Image Borders"));
    EditorTabs->addTab(frames.build(), QStringLiteral("Frames"));
    EditorTabs->addTab(nonvisual.build(), QStringLiteral("Nonvisual"));
    auto* tips = new QWidget;
    tips->resize(612, 146);
    TipsText = new QLabel(QStringLiteral(
        "1. Save your watermark as Defaultwatermark for it to automaticly load when the program starts up (make sure "
        "it is called DefaultWatermark).\n\n2. Try Brightness or Transparency to Preview Your Mark in the Two "
        "Different Modes.\n\n3. Use the scale to image to make the watermark fit your image.\n"));
    TipsText->setWordWrap(true);
    TipsText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fw::place(TipsText, tips, 8, 6, 596, 134, QStringLiteral("LTR"));
    EditorTabs->addTab(tips, QStringLiteral("Tips"));
    EditorTabs->setCurrentIndex(0);
    // These array slots point at the same widgets as the page members, so the widgets can be
    // reached by either name.
    GroupBoxx[1] = line1.group;
    GroupBoxx[0] = line2.group;
    GroupBoxx[6] = image.PositionGroup;
    StaticTextx[19] = line1.caption;
    StaticTextx[16] = line2.caption;
    StaticTextx[18] = line1.rotationLabel;
    StaticTextx[17] = line2.rotationLabel;
    StaticTextx[23] = line1.effectLabel;
    StaticTextx[24] = line2.effectLabel;
    StaticTextx[22] = image.IntroText;
    StaticTextx[15] = image.SelectImageText;

    // At the designed 640 x 480 window the canvas is 400 x 200. NoFocus keeps keys going to the
    // window.
    PreviewCanvas = new fw::Canvas;
    fw::place(PreviewCanvas, this, 100, 235, 400, 200);
    PreviewCanvas->setFocusPolicy(Qt::NoFocus);
    PreviewCanvas->onPaint = [this](QPainter& g) { PreviewCanvas_Paint(g); };
    buildSideBoxes();
    buildBottomBar();

    // Both centre lines are built hidden.
    HCenterLine = new QFrame;
    HCenterLine->setFrameShape(QFrame::HLine);
    fw::place(HCenterLine, this, 80, 335, 430, 1);
    HCenterLine->hide();
    VCenterLine = new QFrame;
    VCenterLine->setFrameShape(QFrame::VLine);
    fw::place(VCenterLine, this, 300, 219, 1, 230);
    VCenterLine->hide();
}

void watermark::buildSideBoxes()
{
    // The Text1 box is shared by GroupBoxx[2] and line1.box.
    GroupBoxx[2] = line1.box = groupBox(QStringLiteral("Text1"), 12);
    fw::place(GroupBoxx[2], this, 12, 236, 75, 100, QStringLiteral("LB"));
    sideBox(line1.box, line1.CustomBox1, line1.xLabel, line1.Text1X, line1.yLabel, line1.Text1Y);
    GroupBoxx[3] = groupBox(QStringLiteral("Canvas"), 11);
    fw::place(GroupBoxx[3], this, 11, 337, 75, 108, QStringLiteral("LB"));
    sideBox(GroupBoxx[3], CustomCanvas, CustomCanvastext1, CanvasX, CustomCanvastext2, CanvasY);
    // Only the Custom check box is hidden; the canvas size fields stay, and Event_Resized fills
    // them.
    CustomCanvas->hide();
    GroupBoxx[4] = line2.box = groupBox(QStringLiteral("Text2"), 12);
    fw::place(GroupBoxx[4], this, 552, 236, 75, 100, QStringLiteral("RB"));
    sideBox(line2.box, line2.CustomBox1, line2.xLabel, line2.Text1X, line2.yLabel, line2.Text1Y);
    GroupBoxx[5] = groupBox(QStringLiteral("Canvas"), 11);
    fw::place(GroupBoxx[5], this, 552, 341, 75, 104, QStringLiteral("RB"));
    CanvasColorText = label(QStringLiteral("Color"), 12);
    fw::place(CanvasColorText, GroupBoxx[5], 8, 20, 60, 18);
    CanvasColorRect = new Swatch(Qt::white);
    fw::place(CanvasColorRect, GroupBoxx[5], 8, 42, 60, 20);
    CanvasColorButton = new QPushButton(QStringLiteral("Change"));
    CanvasColorButton->setAutoDefault(false);
    setSize(CanvasColorButton, 10);
    fw::place(CanvasColorButton, GroupBoxx[5], 8, 70, 60, 18);
}

void watermark::buildBottomBar()
{
    CancelButton1 = new QPushButton(QStringLiteral("Cancel"));
    CancelButton1->setToolTip(QStringLiteral("Don't save and return"));
    BrightnessRadio = new QRadioButton(QStringLiteral("Use Brightness"));
    BrightnessRadio->setToolTip(QStringLiteral("Use brightness mode"));
    // Brightness starts checked, which is also when the text colour rows are shown.
    BrightnessRadio->setChecked(true);
    TransparencyRadio = new QRadioButton(QStringLiteral("Use Transparency"));
    TransparencyRadio->setToolTip(QStringLiteral("Use the transparent mode"));
    SaveButton1 = new QPushButton(QStringLiteral("Save"));
    SaveButton1->setToolTip(QStringLiteral("Save your settings"));
    for (QWidget* w : std::initializer_list<QWidget*>{CancelButton1, BrightnessRadio, TransparencyRadio, SaveButton1})
        setSize(w, 12);
    CancelButton1->setAutoDefault(false);
    SaveButton1->setAutoDefault(false);
    fw::place(CancelButton1, this, 12, 452, 90, 24, QStringLiteral("LB"));
    fw::place(BrightnessRadio, this, 130, 454, 130, 20, QStringLiteral("LB"));
    fw::place(TransparencyRadio, this, 270, 454, 150, 20, QStringLiteral("LB"));
    fw::place(SaveButton1, this, 540, 452, 90, 24, QStringLiteral("RB"));
    // Qt's automatic exclusivity reaches every radio button below the
    // parent, the Frames tab's too; each pair gets a group of its own.
    exclusive(TransparencyRadio, BrightnessRadio);
    // The frame radios already exist, because buildForm built the Frames tab before calling this.
    exclusive(frames.FrameTypeRadio[0], frames.FrameTypeRadio[1]);
    exclusive(frames.singleImageScaleRadio1, frames.singleImageTileRadio1);
}

void watermark::Event_Open()
{
    // Handlers that check WindowOpening ignore the control changes LoadControls makes.
    WindowOpening = true;
    LoadControls();
    WindowOpening = false;
}

void watermark::newBackdrop(int width, int height)
{
    // qMax keeps a zero or negative size from making a null image; a width of 0 becomes 1.
    QImage backdrop(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    backdrop.fill(CanvasColorRect->fillColor());
    // TempPic is replaced too, so the next paint shows the plain colour until a render arrives.
    TempPic = backdrop;
    PreviewCanvas->setBackdrop(backdrop);
}

void watermark::Event_Resized()
{
    fw::guard(QStringLiteral("watermark resized"), [this] {
        // The canvas keeps its margins of the designed window: 400 x 200 in
        // 640 x 480, growing and shrinking with the window.
        const int w = width() - 240, h = height() - 280;
        PreviewCanvas->resize(w, h);
        newBackdrop(w, h);
        // The canvas size fields always show the current canvas size.
        CanvasX->setText(QString::number(w));
        CanvasY->setText(QString::number(h));
        updatecanvas();
    });
}

void watermark::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so the window's own layout is kept.
    fw::Window::resizeEvent(event);
    // Qt resizes live; the canvas follows once the size has settled.
    if (resizeSettle_)
        resizeSettle_->start();
}

bool watermark::Event_KeyDown(const QKeyEvent& key)
{
    // Only Ctrl+W closes the window; the result is always false.
    if ((key.modifiers() & Qt::ControlModifier) && key.key() == Qt::Key_W)
        finish();
    return false;
}

void watermark::keyPressEvent(QKeyEvent* event)
{
    // The event is accepted after Event_KeyDown, whatever the key was.
    Event_KeyDown(*event);
    // Return and Escape press neither Save nor Cancel.
    event->accept();
}

void watermark::CancelButton1_Action()
{
    fw::guard(QStringLiteral("watermark cancelButton"), [this] { finish(); });
}

void watermark::SaveButton1_Action()
{
    // A date field that holds no date is not saved: its message, its tab
    // shown, and the editor stays open to mend it.
    for (QLineEdit* date : {nonvisual.fNonvisual_created, nonvisual.fNonvisual_modified}) {
        if (WaterVarsModule::nonvisualDate(date->text()).isValid())
            continue;
        for (int i = 0; i < EditorTabs->count(); ++i)
            if (EditorTabs->widget(i)->isAncestorOf(date))
                EditorTabs->setCurrentIndex(i);
        checkNonvisualDate(date);
        return;
    }
    // A picture chosen moments ago may still be on its way from the preview
    // workers: Save takes it once it has come, the window answering meanwhile.
    while ((markPending || framePending) && !ending())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // If the window ends while Save waits, nothing is saved.
    if (ending())
        return;
    // The controls are saved into the settings before the window ends.
    SaveAllControls();
    finish();
}

void watermark::ShowModal()
{
    fw::showModal(*this);
}

void watermark::Show()
{
    bringForward();
}

void watermark::closeEvent(QCloseEvent* event)
{
    // The close box goes through finish like Cancel, so it saves nothing.
    event->accept();
    finish();
}

// Cancel, Save, Ctrl+W and the close box all end the window through here.
void watermark::finish()
{
    endOnce();
}

} // namespace watermark
