// The handlers of the tabs "Image 1", "Image Borders", "Frames" and
// "Nonvisual", and the saved-setup list of the hidden toolbar.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/setvalue.h"
#include "imagelist/previewaside.h"
#include "platform/picture.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "watermark/datepicker/calendarpopwin.h"
#include "watermark/editor/watermark.h"
#include "platform/filetypes.h"

namespace watermark {

// Runs inside fw::guardMessage: a cancelled dialog or a path that is not a file returns with
// nothing changed. Otherwise the old path, thumbnail and picture are kept first so a failed read
// can put them back, and the callback passed to readWhole sets the new picture, its 120-pixel-wide
// thumbnail and its path, then redraws.
void watermark::imgSelectButton_Action()
{
    fw::guardMessage(QStringLiteral("Error in add image button"), [this] {
        const QString path = fw::Dialogs::get().openFile(QStringLiteral("Select the Image to Mark With"),
                                                         FileTypes::dialogFilter(QLatin1String(FileTypes::kImageFilter)));
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return;
        // A large picture is decoded on the preview workers: its path and a
        // white stand-in of its thumbnail's size show at once.
        const QSize own = picture::headerSize(path);
        const QString pathBefore = image.wiPathText->text();
        const QImage thumbBefore = image.ImageCanvas->backdrop();
        const QImage pictureBefore = iWipicture;
        if (previewaside::decodedAside(path, own)) {
            QImage standIn(120, std::max(1, int(qint64(own.height()) * 120 / own.width())), QImage::Format_RGB32);
            standIn.fill(Qt::white);
            image.ImageCanvas->setBackdrop(standIn);
            image.wiPathText->setText(Vars::GetFullPath(FolderItem(path)));
        }
        // markPending is the negation of what readWhole returns and is cleared when the callback
        // runs; [=, this] copies the saved path, thumbnail and picture into the callback so they
        // outlive this call.
        markPending = !previewaside::readWhole(markPictures, this, path, own, [=, this](const QImage& picture) {
            markPending = false;
            if (picture.isNull()) {
                // The image chosen before stays, with its thumbnail and path.
                image.ImageCanvas->setBackdrop(thumbBefore);
                image.wiPathText->setText(pathBefore);
                iWipicture = pictureBefore;
                fw::Dialogs::get().message(QStringLiteral("unable to open picture"));
                return;
            }
            iWipicture = picture;
            image.ImageCanvas->setBackdrop(WaterVarsModule::ScaleImg(picture, 120, 0));
            image.wiPathText->setText(Vars::GetFullPath(FolderItem(path)));
            updatecanvas();
        });
    });
}

void watermark::RemoveImageButton_Action()
{
    // After markPictures.moveOn(), the pending flag, picture, thumbnail and path are all emptied
    // and the canvas is redrawn without a mark image.
    markPictures.moveOn();
    markPending = false;
    iWipicture = QImage();
    image.ImageCanvas->setBackdrop(QImage());
    image.wiPathText->clear();
    updatecanvas();
}

void watermark::ImgTranSlider_ValueChanged()
{
    if (WindowOpening)
        return;
    fw::guardMessage(QStringLiteral("error in slider5"), [this] {
        // The thumbnail is rebuilt only when one is shown, so with no image chosen the canvas
        // stays empty; the label echoes the slider's 0 to 255 value.
        if (!image.ImageCanvas->backdrop().isNull())
            image.ImageCanvas->setBackdrop(WaterVarsModule::ScaleImg(iWipicture, 120, 0));
        image.ImgTranSliderText->setText(QString::number(image.ImgTranSlider->value()));
        updatecanvas();
    });
}

void watermark::BorderBox_Action(int edge)
{
    BorderRow& r = borders.rows[edge];
    const bool on = r.box->isChecked();
    // The row's checkbox is not in this list, so it stays enabled and the border can be turned
    // back on.
    for (QWidget* c : std::initializer_list<QWidget*>{r.text1, r.colorBox, r.button, r.text2, r.heightText, r.text3})
        c->setEnabled(on);
    rerenderUnlessOpening();
}

void watermark::BorderColorBoxbutton_Action(int edge)
{
    // A cancelled picker keeps the border's colour.
    Swatch* swatch = borders.rows[edge].colorBox;
    // The swatch's colour is the picker's starting value, and whatever pickColor leaves in it is
    // written back; the canvas is redrawn even when nothing changed, and unlike the frame swatches
    // this also runs while the window opens.
    QColor colour = swatch->fillColor();
    fw::Dialogs::get().pickColor(colour, QStringLiteral("Select a Color"));
    swatch->setFillColor(colour);
    updatecanvas();
}

void watermark::ShowFrameBox_Action()
{
    const bool on = frames.ShowFrameBox->isChecked();
    FramesPage& f = frames;
    // ShowFrameBox itself and the slider value labels are not listed, so they stay enabled
    // whatever the box's state.
    for (QWidget* c : std::initializer_list<QWidget*>{
             f.bTransSlider, f.borderRect, f.bWidthSlider1, f.MatteWidthSlider11, f.MatteFillRect,
             f.singleImageScaleRadio1, f.singleImageTileRadio1, f.FrameTypeRadio[0], f.FrameTypeRadio[1],
             f.frameGroupbox, f.framestatic[0], f.framestatic[1], f.framestatic[2], f.framestatic[3],
             f.singleImageButton, f.SingleImagePopup, f.BorderColorButton, f.MatteColorButton1})
        c->setEnabled(on);
    rerenderUnlessOpening();
}

// Serves both frame swatches through the Swatch that connectHandlers passes in.
void watermark::FrameColorButton_Action(Swatch* swatch)
{
    if (WindowOpening)
        return;
    QColor colour = swatch->fillColor();
    fw::Dialogs::get().pickColor(colour, QStringLiteral("Select a Color"));
    swatch->setFillColor(colour);
    updatecanvas();
}

void watermark::SingleImagePopup_Open()
{
    fw::guardMessage(QStringLiteral("error in BorduroWin.SingleImagePopup"), [this] {
        // The thrown Failure ends the lambda and is left to fw::guardMessage; when the Frame
        // images folder does not exist the popup is left as it is.
        if (prefs::appStoreFolder.isNull())
            throw fw::Failure("no support folder");
        const QDir folder(prefs::appStoreFolder.Child(QStringLiteral("Frame images")).path());
        if (!folder.exists())
            return;
        // Signals are blocked while names are appended, so filling the popup does not run its
        // change handler.
        const QSignalBlocker quiet(frames.SingleImagePopup);
        // Files only, hidden and system ones included, sorted by name without regard to case;
        // folders are left out.
        for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase))
            frames.SingleImagePopup->addItem(entry.fileName());
    });
}

void watermark::SingleImagePopup_Change()
{
    if (WindowOpening)
        return;
    if (prefs::appStoreFolder.isNull())
        throw fw::Failure("no support folder");
    const FolderItem folder = prefs::appStoreFolder.Child(QStringLiteral("Frame images"));
    if (!folder.Exists())
        folder.CreateAsFolder();
    const QString item = frames.SingleImagePopup->currentText();
    // The match is case-insensitive and on the whole text: the popup's "None" item clears the
    // frame picture, while a file named "none.png" is loaded as a picture.
    if (item.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0) {
        framePictures.moveOn();
        framePending = false;
        iFramePicture = QImage();
        iFramePath = FolderItem();
    } else {
        takeFramePicture(folder.Child(item));
        // Picking a file also selects Image Frame, set through fw::setState and only when it is
        // not already checked.
        if (!frames.FrameTypeRadio[1]->isChecked())
            fw::setState(frames.FrameTypeRadio[1], true);
    }
    updatecanvas();
}

// The frame picture of `file`, read at once when that is cheap, else on the
// preview workers (the preview shows no frame picture until it arrives).
void watermark::takeFramePicture(const FolderItem& file)
{
    // The path is set and the old picture dropped before the read starts, so a callback that runs
    // at once is not overwritten by these two assignments.
    iFramePath = file;
    iFramePicture = QImage();
    framePending = !previewaside::readWhole(framePictures, this, file.path(), picture::headerSize(file.path()),
                                            [this](const QImage& picture) {
                                                framePending = false;
                                                iFramePicture = picture;
                                                updatecanvas();
                                            });
}

void watermark::singleImageButton_Action()
{
    const QString path = fw::Dialogs::get().openFile(QStringLiteral("Select image"),
                                                     FileTypes::dialogFilter(QLatin1String(FileTypes::kImageFilter)));
    // The chosen file may lie anywhere and does not touch the popup; the canvas is redrawn even
    // after a cancelled dialog.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        takeFramePicture(FolderItem(path));
    updatecanvas();
}

void watermark::NonvisualDate_LostFocus(QLineEdit* field, Qt::FocusReason why)
{
    if (WindowOpening || ending())
        return;
    // The window losing the focus (to a message, the date picker, another
    // window, its own closing) leaves the field where it was. A button pressed
    // with the mouse acts: "Calendar" fills the field, Cancel and the close
    // box discard, Save checks the dates itself. A message now would take
    // the press from the button, and the focus pulled back would meet the
    // next press the same way: the editor could not be left.
    if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason)
        return;
    // Tab, Backtab and the other reasons reach the check, as does a mouse click into a widget that
    // is not a button.
    if (why == Qt::MouseFocusReason && qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        return;
    checkNonvisualDate(field);
}

bool watermark::checkNonvisualDate(QLineEdit* field)
{
    if (WaterVarsModule::nonvisualDate(field->text()).isValid())
        return true;
    fw::Dialogs::get().message(field == nonvisual.fNonvisual_created
                                   ? QStringLiteral("The created date needs to be a correct date. Please try again "
                                                    "using the calendar")
                                   : QStringLiteral("The modified date needs to be a correct date. Please try again "
                                                    "using the calendar"));
    // The focus is given back through a queued call, so it happens after the current focus change
    // and the message have finished, not inside them.
    QMetaObject::invokeMethod(field, [field] { field->setFocus(); }, Qt::QueuedConnection);
    return false;
}

void watermark::NonvisualCalendar_Action(QLineEdit* field)
{
    QDateTime date = QDateTime::currentDateTime();
    // The picker gets the address of date, which starts at the current time; after the modal run
    // the field is overwritten with Start_date in the form yyyy-MM-dd HH:mm:ss, then the picker is
    // closed and deleted here.
    auto* picker = new CalendarPopWin(&date);
    picker->ShowModal();
    field->setText(picker->Start_date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    picker->close();
    delete picker;
}

void watermark::LoadWatermarkFiles()
{
    fw::guardMessage(QStringLiteral("error in SavedSetupLoad.open"), [this] {
        WaterVarsModule::SavedSetupsLoad();
        QComboBox* pop = top.WatermarkListPop;
        pop->clear();
        pop->addItems(WaterVars.SavedSetupList);
        // The popup is emptied and refilled from the reloaded list; with no saved setups nothing
        // is selected (index -1), otherwise the first one is.
        pop->setCurrentIndex(WaterVars.SavedSetupList.isEmpty() ? -1 : 0);
    });
}

} // namespace watermark
