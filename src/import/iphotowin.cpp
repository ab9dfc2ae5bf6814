// The batch import window's form, list, preview and list commands.
// Scanning and adding are in iphotowin_scan.cpp.
#include "import/iphotowin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "framework/controls.h"
#include "framework/guard.h"
#include "framework/locks.h"
#include "imagelist/imagelist.h"
#include "import/importform.h"
#include "mainwindow/main.h"
#include "platform/picture.h"
#include "settings/vars.h"

// Controls are built and the window shown, and only then Event_Open places it over the main window
// and restores the panel's options.
iphotowin::iphotowin()
    : SinglePanelWindow(QStringLiteral("iphoto / Batch image importing"), 700, 550)
{
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setFixedSize(700, 550);
    CreateControls();
    show();
    Event_Open();
}

// Lays out every control at fixed pixel positions inside the fixed-size window. MessageText is
// created before the options panel because the panel is given it; the preview canvas takes the
// room batchPreviewSize fits pictures into.
void iphotowin::CreateControls()
{
    using importform::button;
    using importform::label;
    using importform::makeGrey;
    auto font = [](int px) { return importform::font(px); };
    // Bevel buttons are tool buttons showing text only, at the given pixel size.
    auto bevel = [font](const QString& caption, int pixels) {
        auto* b = new fw::BevelButton;
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFont(font(pixels));
        return b;
    };
    InstructionText = label(QStringLiteral("Select the default library of images to open"), 12);
    fw::place(InstructionText, this, 10, 10, 310, 22);
    iphotobutton = button(QStringLiteral("Get iphoto default library"), 12);
    fw::place(iphotobutton, this, 330, 8, 190, 26);
    browsebutton = button(QStringLiteral("Browse for other"), 12);
    fw::place(browsebutton, this, 530, 8, 160, 26);
    BevelDelete = bevel(QStringLiteral("Remove"), 12);
    fw::place(BevelDelete, this, 275, 342, 70, 22);
    BevelPrevious = bevel(QStringLiteral("Previous"), 12);
    fw::place(BevelPrevious, this, 350, 342, 70, 22);
    BevelNext = bevel(QStringLiteral("Next"), 12);
    fw::place(BevelNext, this, 425, 342, 70, 22);
    AddButton = button(QStringLiteral("Add to Album"), 12);
    // Add is the default button; keyPressEvent presses it on Return.
    AddButton->setDefault(true);
    fw::place(AddButton, this, 570, 514, 120, 28);
    CancelButton = button(QStringLiteral("Cancel"), 12);
    fw::place(CancelButton, this, 10, 514, 100, 28);

    MessageText = label(QString(), 12);
    fw::place(MessageText, this, 440, 518, 120, 20);
    Panel = new OptionsPanel(this, OptionsPanel::Form::Batch, 10, 402, MessageText);

    PreviewGroup = new QGroupBox(QStringLiteral("Preview"));
    PreviewGroup->setFont(font(12));
    fw::place(PreviewGroup, this, 275, 40, 407, 297);
    Pcanvas = new fw::Canvas;
    Pcanvas->setFocusPolicy(Qt::NoFocus);
    fw::place(Pcanvas, PreviewGroup, 20, 22, importform::kBatchPreviewWidth, importform::kBatchPreviewHeight);

    // Column 0 holds the Add tick, 1 the image name, and the hidden column 2 the absolute path
    // that getinfo resolves.
    FileList = new fw::ListBox(3);
    FileList->setFont(font(13));
    FileList->setHeading({QStringLiteral("Add"), QStringLiteral("Image Name"), QString()});
    FileList->setColumnShown(2, false);
    FileList->setColumnWidth(0, 40);
    // The name column takes the list's 239 pixels less the 40 of the tick column and 4 more: 195.
    FileList->setColumnWidth(1, 239 - 40 - 4);
    FileList->header()->setStretchLastSection(false);
    FileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fw::place(FileList, this, 10, 64, 239, 330);

    HeightCaption = label(QStringLiteral("Height:"), 12);
    fw::place(HeightCaption, this, 505, 342, 55, 20);
    WidthCaption = label(QStringLiteral("Width:"), 12);
    fw::place(WidthCaption, this, 505, 364, 55, 20);
    heightText = label(QString(), 12);
    fw::place(heightText, this, 562, 342, 120, 20);
    widthText = label(QString(), 12);
    fw::place(widthText, this, 562, 364, 120, 20);
    TotalImagesCaption = label(QStringLiteral("Number of images:"), 11);
    fw::place(TotalImagesCaption, this, 100, 40, 110, 20);
    TotalImagesText = label(QString(), 11);
    fw::place(TotalImagesText, this, 212, 40, 60, 20);
    BevelCheckAll = bevel(QStringLiteral("Check All"), 10);
    fw::place(BevelCheckAll, this, 10, 40, 80, 20);

    connect(FileList, &QTreeWidget::itemSelectionChanged, this, [this] { FileList_Change(); });
    // Queued: Add and Cancel close (destroy) the window, which must not
    // happen inside the button's own click.
    const std::pair<QAbstractButton*, void (iphotowin::*)()> buttons[] = {
        {iphotobutton, &iphotowin::iphotobutton_Action}, {browsebutton, &iphotowin::browsebutton_Action},
        {BevelDelete, &iphotowin::BevelDelete_Action},   {BevelPrevious, &iphotowin::BevelPrevious_Action},
        {BevelNext, &iphotowin::BevelNext_Action},       {BevelCheckAll, &iphotowin::BevelCheckAll_Action},
        {AddButton, &iphotowin::AddButton_Action},       {CancelButton, &iphotowin::CancelButton_Action}};
    // handler is copied into the capture because structured bindings cannot be captured directly
    // before C++20.
    for (auto [b, handler] : buttons)
        connect(b, &QAbstractButton::clicked, this, [this, handler = handler] { (this->*handler)(); },
                Qt::QueuedConnection);
}

void iphotowin::Event_Open()
{
    try {
        placeOver(Main::instance());
        Panel->RestoreOptions();
    } catch (...) {
        // A failure while opening leaves the controls as far as they got.
    }
}

// Every selection change makes the current row lb and refreshes the preview.
void iphotowin::FileList_Change()
{
    lb = FileList->ListIndex();
    getinfo();
}

bool iphotowin::isTicked(int row) const
{
    // A row out of range has no item and reads as unticked.
    const QTreeWidgetItem* item = FileList->topLevelItem(row);
    return item && item->checkState(0) == Qt::Checked;
}

void iphotowin::getinfo()
{
    // Nothing happens while the list is empty or its first row has no name.
    if (FileList->ListCount() == 0 || FileList->Cell(0, 1).isEmpty())
        return;
    if (lb < 0 || lb >= FileList->ListCount())
        return; // no row selected: the preview keeps what it shows
    fw::guardMessage(QStringLiteral("An error occured GetInfo"), [this] {
        const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(FileList->Cell(lb, 2));
        if (file.isNull()) {
            // A pending preview of the earlier row is dropped before the throw, so it cannot
            // appear beside the error.
            previews.moveOn();
            throw fw::Failure("the file of this row cannot be found");
        }
        // The labels give the file's own size.
        const QPointer<iphotowin> window(this);
        importform::showUprightPreview(
            previews, this, file, importform::batchPreviewSize, imagelist::readPicture,
            [window](const importform::Preview& preview) {
                if (!window || preview.image.isNull())
                    return;
                window->Pcanvas->resize(preview.image.size());
                window->Pcanvas->setBackdrop(preview.image);
                if (!preview.pending)
                    vars.holdpic = preview.image;
                window->heightText->setText(QString::number(preview.fileSize.height()) + QStringLiteral(" pixels"));
                window->widthText->setText(QString::number(preview.fileSize.width()) + QStringLiteral(" pixels"));
            });
    });
}

// Removes the selected row and keeps a selection: a row other than the first passes the selection
// to the row above before it goes; the only row leaves the list empty, lb at -1 and the preview
// blank; the first of several hands the selection to row 1, which after the removal is row 0.
// Example: three rows with row 0 selected leave two rows with the old row 1 selected as row 0.
void iphotowin::BevelDelete_Action()
{
    try {
        const int s = FileList->ListIndex();
        const int count = FileList->ListCount();
        if (s < 0 || count == 0)
            return; // nothing selected: nothing to remove
        if (s > 0) {
            FileList->setListIndex(s - 1);
            FileList->RemoveRow(s);
            FileList->setListIndex(lb);
        } else if (count == 1) {
            FileList->RemoveRow(0);
            lb = -1;
            previews.moveOn();
            Pcanvas->setBackdrop(QImage());
        } else {
            FileList->setListIndex(1);
            FileList->RemoveRow(0);
            lb = 0;
            FileList->setListIndex(0);
        }
    } catch (...) {
        // Only the window's own list is changed here; the album is untouched.
    }
}

void iphotowin::BevelPrevious_Action()
{
    const int count = FileList->ListCount();
    if (count == 0)
        return;
    const int current = FileList->ListIndex();
    // Steps back one row, wrapping to the last when lb or the current row is 0 or less: with five
    // rows and row 0 current, lb becomes 4.
    lb = (lb > 0 && current > 0) ? current - 1 : count - 1;
    getinfo();
    FileList->setListIndex(lb);
}

void iphotowin::BevelNext_Action()
{
    const int count = FileList->ListCount();
    if (count == 0)
        return;
    const int current = FileList->ListIndex();
    // Steps on one row, wrapping to 0 from the last: with five rows and lb 4, lb becomes 0; a
    // current row out of range also falls back to 0.
    lb = lb < count - 1 ? current + 1 : 0;
    if (lb < 0 || lb >= count)
        lb = 0;
    getinfo();
    FileList->setListIndex(lb);
}

void iphotowin::BevelCheckAll_Action()
{
    // processEvents between rows keeps the window responsive on long lists; the window can be
    // closed meanwhile, and the QPointer then stops the loop before it touches the list again. The
    // row count is read anew each step.
    QPointer<iphotowin> self(this);
    for (int row = 0; self && row < FileList->ListCount(); ++row) {
        if (QTreeWidgetItem* item = FileList->topLevelItem(row))
            item->setCheckState(0, Qt::Checked);
        QCoreApplication::processEvents();
    }
}


void iphotowin::keyPressEvent(QKeyEvent* event)
{
    // Return or Enter presses Add unless the panel's custom box has focus, where it goes to the
    // base handler; the click's handler runs queued, after this event.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !Panel->CustomBox->hasFocus()) {
        AddButton->click();
        return;
    }
    fw::Window::keyPressEvent(event);
}
