// The handlers of the two text lines: rotation and level fields kept in step
// with their sliders, fonts, colours, the copyright sign, the text editor,
// the special effect and the custom position.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/numbers.h"
#include "framework/setvalue.h"
#include "imagelist/edittextwin.h"
#include "settings/vars.h"
#include "watermark/editor/watermark.h"

namespace watermark {

// The changed text is read from the controls when the render starts, so the argument is not
// needed.
void watermark::WaterField_TextChange(int)
{
    rerenderUnlessOpening();
}

// The text goes to the editor and back through vars.tmpEditText. ShowModal returns only once the
// editor is closed, and whatever it left there goes back into the field.
void watermark::EditTextButton_Action(int n)
{
    QLineEdit* field = line(n).WaterField;
    vars.tmpEditText = field->text();
    EditTextWin::instance().ShowModal();
    // "Close" leaves the text handed over, so the field keeps its text.
    fw::setText(field, vars.tmpEditText);
}

void watermark::CopyrightButton1_Action(int n)
{
    fw::guard(n == 1 ? QStringLiteral("watermark copyright") : QStringLiteral("watermark2 copyright"), [this, n] {
        QLineEdit* field = line(n).WaterField;
        // The sign is always appended at the end of the text, wherever the cursor is.
        fw::setText(field, field->text() + QStringLiteral("\u00A9"));
        rerenderUnlessOpening();
    });
}

void watermark::FontsPop_Open(int n)
{
    fw::guardMessage(QStringLiteral("Error in watermark fonts"), [this, n] {
        QComboBox* pop = line(n).FontsPop;
        // Signals are blocked, so filling the list and clearing the selection fire no change
        // handler and start no render.
        const QSignalBlocker quiet(pop);
        pop->addItems(QFontDatabase::families());
        // Index -1 leaves no family selected after the list is filled.
        pop->setCurrentIndex(-1);
    });
}

void watermark::ColorButton_Action(int n)
{
    fw::guardMessage(n == 1 ? QStringLiteral("Error in ColorButton") : QStringLiteral("Error in ColorButton2"),
                     [this, n] {
                         Swatch* swatch = line(n).ColorRect;
                         QColor colour = swatch->fillColor();
                         // The colour is passed by reference, and a cancelled picker leaves it as
                         // the swatch had it.
                         fw::Dialogs::get().pickColor(colour, QStringLiteral("Select a Color"));
                         swatch->setFillColor(colour);
                         updatecanvas();
                     });
}

void watermark::BevelColorRect_MouseUp(int n)
{
    fw::guard(n == 1 ? QStringLiteral("watermark bevel color") : QStringLiteral("watermark2 bevel color"), [this, n] {
        Swatch* swatch = line(n).BevelColorRect;
        QColor colour = swatch->fillColor();
        fw::Dialogs::get().pickColor(colour, QStringLiteral("Select a Color"));
        swatch->setFillColor(colour);
        updatecanvas();
    });
}

void watermark::RotationSlider_ValueChanged(int n)
{
    if (WindowOpening)
        return;
    fw::guardMessage(n == 1 ? QStringLiteral("error in slider1") : QStringLiteral("error in slider2"), [this, n] {
        // The field shows the rotation, not the slider value. For example, a slider at 120 shows
        // 30 and one at 0 shows -90.
        fw::setText(line(n).RotationText, QString::number(line(n).RotationSlider->value() - 90));
        updatecanvas();
    });
}

void watermark::RotationText_Commit(int n)
{
    auto body = [this, n] {
        TextLinePage& l = line(n);
        // The number at the start of the text plus 90 is clamped in 64 bits to -1..181, and
        // setValue then clamps it again to the slider's 0..180. For example, "45" gives 135, and
        // "-200" gives -1 and then 0.
        l.RotationSlider->setValue(int(qBound<qint64>(qint64(-1), qint64(fw::intAtStart(l.RotationText->text())) + 90, qint64(181))));
    };
    if (n == 1)
        fw::guardMessage(QStringLiteral("Error in rotationText keydown"), body);
    else
        body();
}

void watermark::TransSlider_ValueChanged(int n)
{
    if (WindowOpening)
        return;
    fw::guardMessage(n == 1 ? QStringLiteral("error in slider3") : QStringLiteral("error in slider4"), [this, n] {
        fw::setText(line(n).TransField, QString::number(line(n).TransSlider->value()));
        updatecanvas();
    });
}

void watermark::TransField_Commit(int n)
{
    TextLinePage& l = line(n);
    // setValue clamps to the slider's 0..255, so "300" gives 255; the slider's handler then writes
    // the clamped value back into the field.
    l.TransSlider->setValue(fw::intAtStart(l.TransField->text()));
}

void watermark::w1specialPop_Change(int n)
{
    if (WindowOpening)
        return;
    updatecanvas();
    // The bevel swatch is visible only while index 2, "Bevel", is chosen.
    line(n).BevelColorRect->setVisible(line(n).w1specialPop->currentIndex() == 2);
}

void watermark::CustomBox1_Action(int n)
{
    TextLinePage& l = line(n);
    const bool on = l.CustomBox1->isChecked();
    // The custom-position fields and labels are enabled only while the box is checked.
    for (QWidget* c : std::initializer_list<QWidget*>{l.xLabel, l.yLabel, l.Text1X, l.Text1Y})
        c->setEnabled(on);
}

} // namespace watermark
