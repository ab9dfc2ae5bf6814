// The live preview: the controls copied into a settings copy of their own,
// rendered by the album build's renderer on a worker thread onto a blank
// picture of the canvas colour. Requests that come while a render runs are
// merged into one more render, so typing and dragging stay smooth and the
// settings never hold the editor's values halfway.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QThreadPool>
#include <QTimer>

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "imagelist/previewaside.h"
#include "watermark/editor/watermark.h"
#include "watermark/markrender.h"

namespace watermark {

// While a render runs, a request only sets renderAgain_, so any number of requests made during one
// render become a single follow-up started from renderFinished. Otherwise the zero-interval
// single-shot timer starts the render on the next event-loop pass, so several calls before then
// still start only one render.
void watermark::updatecanvas()
{
    if (rendering_)
        renderAgain_ = true;
    else
        renderTimer_->start();
}

// WindowOpening stays true while Event_Open runs LoadControls, so the many control changes made
// while loading start no render.
void watermark::rerenderUnlessOpening()
{
    if (!WindowOpening)
        updatecanvas();
}

// Runs on the main thread from renderTimer_. It copies everything the worker needs, so the render
// never reads the widgets or the settings the editor goes on changing.
void watermark::startRender()
{
    fw::guardMessage(QStringLiteral("Error in watermark updatecanvas"), [this] {
        // A copy of the settings with the controls' values: the album's own
        // settings change only at Save.
        Setup setup{WaterVars, FrameVars};
        // Only the copy in setup is overwritten from the controls; WaterVars and FrameVars keep
        // their values.
        copyControls(setup.water, setup.frame, true);
        // The frame widths below are read from the copy, so they match what the worker will draw.
        const FrameVarsModule& kept = setup.frame;
        frames.bTransSliderText->setText(QString::number(frames.bTransSlider->value()));
        frames.bWidthSliderText->setText(QString::number(frames.bWidthSlider1->value()));
        frames.MatteWidthSliderText->setText(QString::number(frames.MatteWidthSlider11->value()));

        // The picture is the canvas less the frame on each side. For example, a border width of 5
        // and a matte of 10 on a 400 x 200 canvas give an edge of 30 and a 370 x 170 picture.
        int w = PreviewCanvas->width(), h = PreviewCanvas->height();
        if (frames.ShowFrameBox->isChecked()) {
            const int edge = 2 * kept.Frame_border_width + 2 * kept.Matte_width;
            w -= edge;
            h -= edge;
            // If either side goes negative, both become 10, even when the other side still fitted.
            if (w < 0 || h < 0)
                w = h = 10;
        }
        QImage picture(w, h, QImage::Format_RGB32);
        // A zero width or height gives a null QImage; the 10 x 10 fallback keeps the renderer from
        // getting an empty picture.
        if (picture.isNull())
            picture = QImage(10, 10, QImage::Format_RGB32);
        picture.fill(CanvasColorRect->fillColor());

        // Each started render gets the next serial, so renderFinished can tell whether it is
        // answering the latest render started.
        const quint64 serial = ++renderSerial_;
        rendering_ = true;
        // Requests made before this point are already in the copied settings, so they need no
        // follow-up.
        renderAgain_ = false;
        // The QPointer turns null if the window is destroyed before the worker finishes, and the
        // queued call then does nothing.
        QPointer<watermark> self(this);
        // On the preview workers, never Qt's global pool: painting waits for that pool.
        previewaside::workers().start([self, serial, picture, setup]() mutable {
            QStringList messages;
            const QImage result = ::watermark::render(picture, setup, messages);
            // The anchors are read from setup.water after render returns, so any positions the
            // render writes there reach the window.
            const WaterVarsModule anchors = setup.water;
            // Queued on qApp, the lambda runs on the main thread, where the widgets and dialogs
            // may be touched.
            QMetaObject::invokeMethod(
                qApp,
                [self, serial, result, anchors, messages] {
                    if (self)
                        self->renderFinished(serial, result, anchors, messages);
                },
                Qt::QueuedConnection);
        });
    });
}

void watermark::renderFinished(quint64 serial, const QImage& picture, const WaterVarsModule& anchors,
                               const QStringList& messages)
{
    // Cleared before the guarded part, so a failure while showing the result cannot leave the
    // editor waiting on a render that has ended.
    rendering_ = false;
    ++rendersDone_;
    fw::guardMessage(QStringLiteral("Error in watermark updatecanvas"), [&] {
        // Messages collected on the worker are shown here, on the main thread, one dialog each.
        for (const QString& m : messages)
            fw::Dialogs::get().message(m);
        TempPic = picture;
        const int values[6] = {anchors.PicX, anchors.PicY, anchors.PicX2, anchors.PicY2, anchors.PicX3, anchors.PicY3};
        std::copy(std::begin(values), std::end(values), anchors_);
        // Only while an image is loaded is the image's anchor also written into WaterVars itself.
        if (!iWipicture.isNull()) {
            WaterVars.PicX3 = anchors.PicX3;
            WaterVars.PicY3 = anchors.PicY3;
        }
        // repaint paints at once, so the canvas shows TempPic before the fields below are
        // rewritten.
        PreviewCanvas->repaint();
        // All six fields get the render's anchors, the fields of custom-placed lines too.
        QLineEdit* fields[6] = {line1.Text1X, line1.Text1Y, line2.Text1X, line2.Text1Y, image.Text3X, image.Text3Y};
        for (int i = 0; i < 6; ++i)
            fields[i]->setText(QString::number(anchors_[i]));
    });
    // Only the newest render may start the follow-up; a request that came while it ran starts it
    // through the timer, not directly.
    if (serial == renderSerial_ && renderAgain_)
        renderTimer_->start();
}

// Returns only when no render runs, none is requested and the timer is idle. Because
// renderFinished may start another render, this waits through the whole chain. WaitForMoreEvents
// with a 20 ms limit lets the loop sleep instead of spinning.
void watermark::waitForPreview()
{
    while (rendering_ || renderAgain_ || renderTimer_->isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

void watermark::PreviewCanvas_Paint(QPainter& g)
{
    fw::guardMessage(QStringLiteral("Error in watermark canvas1.paint"), [&] {
        // The fields of a line that is not placed by hand show where the last
        // render put it.
        if (!line1.CustomBox1->isChecked()) {
            line1.Text1X->setText(QString::number(anchors_[0]));
            line1.Text1Y->setText(QString::number(anchors_[1]));
        }
        if (!line2.CustomBox1->isChecked()) {
            line2.Text1X->setText(QString::number(anchors_[2]));
            line2.Text1Y->setText(QString::number(anchors_[3]));
        }
        // TempPic is null until a render or backdrop has set it, and nothing is drawn then.
        if (!TempPic.isNull())
            g.drawImage(0, 0, TempPic);
    });
}

void watermark::TransparencyRadio_Action()
{
    if (WindowOpening)
        return;
    fw::guardMessage(QStringLiteral("Error in transparency button"), [this] {
        updatecanvas();
        updateControls();
        // The colour rows of both lines are shown only while Brightness is checked, since colour
        // has no use in transparency mode.
        for (int n : {1, 2})
            for (QWidget* c : std::initializer_list<QWidget*>{line(n).ColorText1, line(n).ColorRect,
                                                              line(n).ColorButton})
                c->setVisible(BrightnessRadio->isChecked());
    });
}

void watermark::BrightnessRadio_Action()
{
    if (WindowOpening)
        return;
    fw::guardMessage(QStringLiteral("Error in Brightness button"), [this] {
        updatecanvas();
        updateControls();
        // The same steps as the transparency handler, so either radio leaves the same state.
        for (int n : {1, 2})
            for (QWidget* c : std::initializer_list<QWidget*>{line(n).ColorText1, line(n).ColorRect,
                                                              line(n).ColorButton})
                c->setVisible(BrightnessRadio->isChecked());
    });
}

void watermark::updateControls()
{
    fw::guardMessage(QStringLiteral("Error in updateControls"), [this] {
        // In transparency mode each line's swatch and colour button are disabled, and its level
        // label reads "Transparency : " instead of "Brightness : ".
        const bool transparency = TransparencyRadio->isChecked();
        for (int n : {1, 2}) {
            line(n).ColorRect->setEnabled(!transparency);
            line(n).ColorButton->setEnabled(!transparency);
            line(n).TransTextField->setText(transparency ? QStringLiteral("Transparency : ")
                                                         : QStringLiteral("Brightness : "));
        }
    });
}

void watermark::CanvasColorButton_Action()
{
    fw::guardMessage(QStringLiteral("Error in CanvasColorButton"), [this] {
        // A cancelled picker keeps the colour the canvas had.
        QColor colour = CanvasColorRect->fillColor();
        fw::Dialogs::get().pickColor(colour, QStringLiteral("Select a Color"));
        CanvasColorRect->setFillColor(colour);
        // The new colour is painted as the plain backdrop at once, so the canvas changes before
        // the fresh render arrives.
        newBackdrop(PreviewCanvas->width(), PreviewCanvas->height());
        PreviewCanvas->repaint();
        updatecanvas();
    });
}

void watermark::CustomCanvas_Action()
{
    // The custom canvas fields and their labels are enabled only while the box is checked.
    const bool on = CustomCanvas->isChecked();
    for (QWidget* c : std::initializer_list<QWidget*>{CanvasX, CanvasY, CustomCanvastext1, CustomCanvastext2})
        c->setEnabled(on);
}

} // namespace watermark
