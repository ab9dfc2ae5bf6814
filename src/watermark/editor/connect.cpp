// Binds every handled event of the editor's controls to its handler. Change
// handlers go through fw::bindHandler, so setting a control from code runs
// them as a user's change does; Return and focus loss reach the fields'
// handlers through one event filter.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <functional>

#include "framework/guard.h"
#include "framework/setvalue.h"
#include "platform/pictures.h"
#include "watermark/editor/watermark.h"

namespace watermark {

namespace {

// Return typed into a field, and a field losing the focus (told why). Every
// key still reaches the field.
class FieldEvents : public QObject {
public:
    // The editor passed as parent owns the filter, so it is deleted with the editor and needs no
    // other cleanup.
    explicit FieldEvents(QObject* parent) : QObject(parent) {}
    // Adapts a handler that ignores the reason to the form watchLeaving stores; an empty
    // onLostFocus stays empty, so losing the focus on that field calls nothing.
    void watch(QLineEdit* field, std::function<void()> onReturn, std::function<void()> onLostFocus)
    {
        std::function<void(Qt::FocusReason)> lost;
        if (onLostFocus)
            lost = [onLostFocus = std::move(onLostFocus)](Qt::FocusReason) { onLostFocus(); };
        watchLeaving(field, std::move(onReturn), std::move(lost));
    }
    // Each call adds one entry; a field watched twice gets two entries, and both run on each event
    // because the filter's loop never stops at the first match.
    void watchLeaving(QLineEdit* field, std::function<void()> onReturn,
                      std::function<void(Qt::FocusReason)> onLostFocus)
    {
        field->installEventFilter(this);
        entries_.push_back({field, std::move(onReturn), std::move(onLostFocus)});
    }

protected:
    // Runs for every event of every watched field; only a Return key press and a FocusOut reach
    // the stored callbacks, each only if it is set, and every other event passes through
    // untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        for (const Entry& e : entries_) {
            if (e.field != watched)
                continue;
            if (event->type() == QEvent::KeyPress && e.onReturn) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return) // Enter is not Return
                    e.onReturn();
            } else if (event->type() == QEvent::FocusOut && e.onLostFocus) {
                e.onLostFocus(static_cast<QFocusEvent*>(event)->reason());
            }
        }
        // Returning false lets the field handle the event too, so Return still reaches the field
        // and the focus still moves.
        return false;
    }

private:
    struct Entry {
        QObject* field;
        std::function<void()> onReturn;
        std::function<void(Qt::FocusReason)> onLostFocus;
    };
    std::vector<Entry> entries_;
};

} // namespace

// Wires both text lines, then the image, border, frame and nonvisual tabs, then the toolbar; each
// popup filled here (fonts, frame images) is filled before its change handler is bound.
void watermark::connectHandlers()
{
    // One filter, owned by the editor, serves every field watched below.
    auto* fields = new FieldEvents(this);
    // Shared by the plain option controls whose change needs nothing but a fresh render.
    auto unlessOpening = [this] { rerenderUnlessOpening(); };

    // Both text lines have the same controls; n is captured by value, so each handler is told
    // which line, 1 or 2, it serves.
    for (int n : {1, 2}) {
        TextLinePage& l = line(n);
        fw::bindHandler(l.WaterField, [this, n] { WaterField_TextChange(n); });
        connect(l.EditTextButton, &QPushButton::clicked, this, [this, n] { EditTextButton_Action(n); });
        connect(l.CopyrightButton1, &QToolButton::clicked, this, [this, n] { CopyrightButton1_Action(n); });
        fw::bindHandler(l.PositionPop, unlessOpening);
        FontsPop_Open(n);
        fw::bindHandler(l.FontsPop, [this] { fw::guard(QStringLiteral("watermark fonts"), [this] { rerenderUnlessOpening(); }); });
        fw::bindHandler(l.SizePop, unlessOpening);
        for (QToolButton* b : {l.BoldBox, l.ItalicBox, l.UnderlineBox})
            fw::bindHandler(b, unlessOpening);
        connect(l.ColorButton, &QPushButton::clicked, this, [this, n] { ColorButton_Action(n); });
        if (n == 1) {
            // A click on line 1's swatch presses its "Select" button.
            l.ColorRect->onMouseDown = [](QPoint) { return true; };
            // [&l] refers to the page object that line(n) returned, not to the loop variable, so
            // the handler stays valid after the loop as long as that object lives; the second text
            // line's colour swatch gets no handlers here.
            l.ColorRect->onMouseUp = [&l](QPoint) { l.ColorButton->click(); };
        }
        // The bevel swatch of both lines has handlers, and its mouse-up goes to a handler of its
        // own instead of clicking a button.
        l.BevelColorRect->onMouseDown = [](QPoint) { return true; };
        l.BevelColorRect->onMouseUp = [this, n](QPoint) { BevelColorRect_MouseUp(n); };
        connect(l.RotationSlider, &QSlider::valueChanged, this, [this, n] { RotationSlider_ValueChanged(n); });
        connect(l.TransSlider, &QSlider::valueChanged, this, [this, n] { TransSlider_ValueChanged(n); });
        // Return always commits; losing the focus commits only once the window has finished
        // opening, so focus moves while it is built do not commit.
        fields->watch(l.RotationText, [this, n] { RotationText_Commit(n); }, [this, n] {
            if (!WindowOpening)
                RotationText_Commit(n);
        });
        fields->watch(l.TransField, [this, n] { TransField_Commit(n); }, [this, n] {
            if (!WindowOpening)
                TransField_Commit(n);
        });
        fw::bindHandler(l.w1TileBox, unlessOpening);
        fw::bindHandler(l.ScalePop1, unlessOpening);
        fw::bindHandler(l.w1specialPop, [this, n] { w1specialPop_Change(n); });
        fw::bindHandler(l.CustomBox1, [this, n] { CustomBox1_Action(n); });
        // In the X and Y fields Return redraws the canvas directly, while losing the focus takes
        // the shared re-render path.
        for (QLineEdit* f : {l.Text1X, l.Text1Y})
            fields->watch(f, [this] { updatecanvas(); }, unlessOpening);
    }

    fw::bindHandler(TransparencyRadio, [this] { TransparencyRadio_Action(); });
    fw::bindHandler(BrightnessRadio, [this] { BrightnessRadio_Action(); });
    connect(CanvasColorButton, &QPushButton::clicked, this, [this] { CanvasColorButton_Action(); });
    fw::bindHandler(CustomCanvas, [this] { CustomCanvas_Action(); });
    connect(CancelButton1, &QPushButton::clicked, this, [this] { CancelButton1_Action(); });
    connect(SaveButton1, &QPushButton::clicked, this, [this] { SaveButton1_Action(); });

    // "Image 1"
    connect(image.imgSelectButton, &QPushButton::clicked, this, [this] { imgSelectButton_Action(); });
    connect(image.RemoveImageButton, &QPushButton::clicked, this, [this] { RemoveImageButton_Action(); });
    for (QComboBox* p : {image.ImgPosPop, image.ImgScalePop})
        fw::bindHandler(p, unlessOpening);
    for (QCheckBox* c : {image.ImgScale, image.wiTileBox, image.wiInvertBox, image.CustomBox3})
        fw::bindHandler(c, unlessOpening);
    connect(image.ImgTranSlider, &QSlider::valueChanged, this, [this] { ImgTranSlider_ValueChanged(); });

    // "Image Borders"
    for (int e = 0; e < 4; ++e) {
        // Rows 0 to 3 are the top, left, right and bottom borders, in the order BordersPage::build
        // gives their captions; e is captured so each handler works on its own row.
        BorderRow& r = borders.rows[e];
        fw::bindHandler(r.box, [this, e] { BorderBox_Action(e); });
        fw::bindHandler(r.heightText, unlessOpening);
        connect(r.button, &QPushButton::clicked, this, [this, e] { BorderColorBoxbutton_Action(e); });
    }

    // "Frames"
    fw::bindHandler(frames.ShowFrameBox, [this] { ShowFrameBox_Action(); });
    for (QRadioButton* r : frames.FrameTypeRadio)
        fw::bindHandler(r, unlessOpening);
    connect(frames.BorderColorButton, &QPushButton::clicked, this,
            [this] { FrameColorButton_Action(frames.borderRect); });
    connect(frames.MatteColorButton1, &QPushButton::clicked, this,
            [this] { FrameColorButton_Action(frames.MatteFillRect); });
    // Clicking a frame swatch clicks its Select button, so a click on borderRect runs
    // FrameColorButton_Action(frames.borderRect) exactly as that button does.
    for (auto [swatch, button] : {std::pair{frames.borderRect, frames.BorderColorButton},
                                  std::pair{frames.MatteFillRect, frames.MatteColorButton1}}) {
        swatch->onMouseDown = [](QPoint) { return true; };
        swatch->onMouseUp = [button](QPoint) { button->click(); };
    }
    // These sliders are built with tracking off, so valueChanged, and with it the re-render, comes
    // once the thumb is released, not on each step of a drag.
    for (QSlider* s : {frames.bWidthSlider1, frames.MatteWidthSlider11, frames.bTransSlider})
        connect(s, &QSlider::valueChanged, this, unlessOpening);
    for (QRadioButton* r : {frames.singleImageScaleRadio1, frames.singleImageTileRadio1})
        fw::bindHandler(r, unlessOpening);
    // Fills the popup with the frame picture names before its change handler is bound.
    SingleImagePopup_Open();
    fw::bindHandler(frames.SingleImagePopup, [this] { SingleImagePopup_Change(); });
    connect(frames.singleImageButton, &QPushButton::clicked, this, [this] { singleImageButton_Action(); });

    // "Nonvisual"
    for (QLineEdit* f : {nonvisual.fNonvisual_created, nonvisual.fNonvisual_modified})
        fields->watchLeaving(f, nullptr, [this, f](Qt::FocusReason why) { NonvisualDate_LostFocus(f, why); });
    connect(nonvisual.fNonvisual_createdbutton, &QPushButton::clicked, this,
            [this] { NonvisualCalendar_Action(nonvisual.fNonvisual_created); });
    connect(nonvisual.fNonvisual_modifiedbutton, &QPushButton::clicked, this,
            [this] { NonvisualCalendar_Action(nonvisual.fNonvisual_modified); });

    // The preset toolbar: its icons and the saved setups; its buttons do nothing.
    top.NewBevelbutton->setIcon(QPixmap::fromImage(res::Barpage1()));
    top.ManageBevelButton->setIcon(QPixmap::fromImage(res::Baradvanced1()));
    top.LoadBevelButton->setIcon(QPixmap::fromImage(res::Barfolder()));
    // Fills the saved-setup popup; SaveBevelButton gets no icon here.
    LoadWatermarkFiles();
}

} // namespace watermark
