/*
 * Builds the description options panel in one of two layouts and wires its controls to rules that
 * keep the order pop-ups of the selected items numbered 0, 1, 2… without gaps as items are ticked,
 * unticked or typed. SetOrder composes those choices into the FileAddons string and checks the
 * positions, and CreateOrder reads that string back into the pop-ups. RestoreOptions fills the
 * panel from the vars globals when a window opens, and Store writes them back when it closes,
 * which PanelWindow runs once per window.
 */
#include "import/optionspanel.h"

#include <QCloseEvent>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/locks.h"
#include "import/importform.h"
#include "mainwindow/main.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

// Delimits the custom text inside the order string; the 3s and the 2 in CreateOrder depend on its
// length of three characters.
const QString kMark = QStringLiteral("*/*");

// Where each control goes, in group-box coordinates (the Copy/Convert pair in
// window coordinates). Index: the two forms.
struct Spot {
    int x, y, w;
};
struct PanelForm {
    QSize group;
    Spot none, name, size, wh, type, date; // check boxes; the pop-up sits below each
    Spot customLabel, custom, customOrder;
    Spot save, copy;                       // window coordinates, below the group
};

// Row 0 is Form::AddImages and row 1 is Batch, as chosen in build.
const PanelForm kForms[2] = {
    // Add Images: name, size, width and height on the first line; type and date on the second.
    {QSize(556, 128), {10, 20, 70}, {86, 20, 135}, {226, 20, 135}, {366, 20, 182}, {86, 62, 135},
     {226, 62, 140}, {10, 102, 52}, {64, 102, 230}, {304, 102, 0}, {10, 482, 180}, {200, 482, 120}},
    // Batch: the creation date joins the first line.
    {QSize(680, 106), {10, 18, 70}, {82, 18, 130}, {214, 18, 125}, {341, 18, 178}, {82, 60, 130},
     {522, 18, 152}, {240, 60, 56}, {300, 60, 230}, {540, 60, 0}, {130, 518, 180}, {320, 518, 110}},
};

} // namespace

OptionsPanel::OptionsPanel(QWidget* window, Form form, int left, int top, QLabel* messageText)
    : QObject(window), MessageText(messageText), window_(window), form_(form)
{
    build(window, left, top);
}

void OptionsPanel::build(QWidget* window, int left, int top)
{
    const PanelForm& f = kForms[form_ == Form::AddImages ? 0 : 1];
    OptionsGroup = new QGroupBox(QStringLiteral("Import Options"));
    OptionsGroup->setFont(importform::font(12));
    fw::place(OptionsGroup, window, left, top, f.group.width(), f.group.height());

    int labelIndex = 0;
    // Puts a check box at the spot, with its Order: caption and pop-up on the line below, 18 and
    // 56 pixels to the right of it.
    auto attribute = [&](const QString& caption, const Spot& at, int shown, QComboBox*& order) {
        QCheckBox* box = importform::checkBox(caption, 12);
        fw::place(box, OptionsGroup, at.x, at.y, at.w, 20);
        QLabel* l = importform::label(QStringLiteral("Order:"), 9);
        fw::place(l, OptionsGroup, at.x + 18, at.y + 22, 36, 16);
        orderLabels[labelIndex++] = l;
        order = importform::orderPopup(shown);
        fw::place(order, OptionsGroup, at.x + 56, at.y + 21, 50, 18);
        return box;
    };

    NoneBox = importform::checkBox(QStringLiteral("None"), 12);
    fw::place(NoneBox, OptionsGroup, f.none.x, f.none.y, f.none.w, 20);
    FileNameBox = attribute(QStringLiteral("Image File Name"), f.name, 1, OrderFN);
    FileSizeBox = attribute(QStringLiteral("Image File Size"), f.size, 2, OrderFS);
    FileWHBox = attribute(QStringLiteral("Image Height and Width"), f.wh, 3, OrderWH);
    FileTypeBox = attribute(QStringLiteral("Image File Type"), f.type, 5, OrderFT);
    FileCreationDate = attribute(QStringLiteral("File Creation Date"), f.date, 4, OrderCD);

    customLabel = importform::label(QStringLiteral("Custom:"), 12);
    fw::place(customLabel, OptionsGroup, f.customLabel.x, f.customLabel.y, f.customLabel.w, 20);
    CustomBox = new QLineEdit;
    CustomBox->setFont(importform::font(12));
    fw::place(CustomBox, OptionsGroup, f.custom.x, f.custom.y, f.custom.w, 20);
    QLabel* l = importform::label(QStringLiteral("Order:"), 9);
    fw::place(l, OptionsGroup, f.customOrder.x, f.customOrder.y + 2, 36, 16);
    orderLabels[labelIndex] = l;
    OrderCu = importform::orderPopup(6);
    fw::place(OrderCu, OptionsGroup, f.customOrder.x + 38, f.customOrder.y + 1, 50, 18);

    SaveBox = importform::checkBox(QStringLiteral("Convert Image to JPEG"), 12);
    fw::place(SaveBox, window, f.save.x, f.save.y, f.save.w, 20);
    CopyBox = importform::checkBox(QStringLiteral("Copy Image"), 12);
    CopyBox->setChecked(true);
    fw::place(CopyBox, window, f.copy.x, f.copy.y, f.copy.w, 20);

    // The rules hang on real changes only: a change that leaves the state as
    // it was runs nothing, and a change made by another rule runs its own rule.
    const std::pair<QCheckBox*, QComboBox*> pairs[] = {
        {FileNameBox, OrderFN}, {FileSizeBox, OrderFS}, {FileWHBox, OrderWH},
        {FileTypeBox, OrderFT}, {FileCreationDate, OrderCD}};
    // Lambdas cannot capture structured bindings before C++20, hence the init-captures.
    for (auto [box, order] : pairs)
        connect(box, &QCheckBox::toggled, this,
                [this, box = box, order = order](bool on) { attributeChanged(box, order, on); });
    connect(NoneBox, &QCheckBox::toggled, this, [this](bool on) { NoneBox_Action(on); });
    connect(CustomBox, &QLineEdit::textChanged, this, [this](const QString& t) { CustomBox_TextChange(t); });
    // Ticking either box of the pair unticks the other, so at most one is ticked; unticking one
    // leaves both clear.
    connect(CopyBox, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            SaveBox->setChecked(false);
    });
    connect(SaveBox, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CopyBox->setChecked(false);
    });
}

// True when any of the five attributes is ticked or the custom text is non-empty; None, Copy and
// Save do not count.
bool OptionsPanel::anythingSelected() const
{
    return tickedCount() > 0 || !CustomBox->text().isEmpty();
}

int OptionsPanel::tickedCount() const
{
    int n = 0;
    for (const QCheckBox* b : {FileCreationDate, FileNameBox, FileSizeBox, FileTypeBox, FileWHBox})
        n += b->isChecked() ? 1 : 0;
    return n;
}

// Any pop-up other than the first five named, OrderCD included, reports the creation date box.
bool OptionsPanel::selected(QComboBox* order) const
{
    if (order == OrderCu)
        return !CustomBox->text().isEmpty();
    if (order == OrderFN)
        return FileNameBox->isChecked();
    if (order == OrderFS)
        return FileSizeBox->isChecked();
    if (order == OrderWH)
        return FileWHBox->isChecked();
    if (order == OrderFT)
        return FileTypeBox->isChecked();
    return FileCreationDate->isChecked();
}

// Runs after the box has changed, so the counts include it. Example: with Name at 0 and Size at 1,
// ticking Type gives it 2; unticking Size then moves Type down to 1.
void OptionsPanel::attributeChanged(QCheckBox* box, QComboBox* order, bool ticked)
{
    Q_UNUSED(box);
    if (ticked) {
        // Unticking None here runs NoneBox_Action(false), which leaves None clear because
        // something is now selected.
        NoneBox->setChecked(false);
        order->setEnabled(true);
        order->setCurrentIndex(SetOptionNumber());
    } else {
        order->setEnabled(false);
        RemoveOptionNumber(order->currentIndex());
        CheckNone();
    }
}

void OptionsPanel::NoneBox_Action(bool ticked)
{
    if (ticked) {
        // Each untick runs attributeChanged and clearing the text runs CustomBox_TextChange, and
        // these free their positions.
        for (QCheckBox* b : {FileNameBox, FileSizeBox, FileCreationDate, FileTypeBox, FileWHBox})
            b->setChecked(false);
        CustomBox->clear();
        for (QComboBox* c : {OrderFN, OrderFS, OrderWH, OrderCD, OrderFT, OrderCu})
            c->setEnabled(false);
    }
    // Keeps None ticked while nothing is selected: unticking it by hand with nothing chosen ticks
    // it straight back.
    NoneBox->setChecked(!anythingSelected());
    if (MessageText)
        MessageText->clear();
}

void OptionsPanel::CustomBox_TextChange(const QString& text)
{
    if (!text.isEmpty()) {
        // textChanged fires on every keystroke; only the first non-empty text takes a position,
        // and later edits keep it.
        if (CustomTextPresent)
            return;
        NoneBox->setChecked(false);
        OrderCu->setEnabled(true);
        // The text is non-empty now, so the custom item counts itself: with Name ticked it gets 1
        // + 1 - 1 = 1.
        OrderCu->setCurrentIndex(SetOptionNumber());
        CustomTextPresent = true;
        return;
    }
    RemoveOptionNumber(OrderCu->currentIndex());
    OrderCu->setEnabled(false);
    CheckNone();
    CustomTextPresent = false;
}

// Mirrors the panel into vars.FileNone and ticks None when nothing is selected; it never unticks
// None.
void OptionsPanel::CheckNone()
{
    if (anythingSelected()) {
        vars.FileNone = false;
        return;
    }
    vars.FileNone = true;
    NoneBox->setChecked(true);
}

// The zero-based position of the newest selection, which is the number of selected items minus
// one; 0 when the guard reports a failure.
int OptionsPanel::SetOptionNumber()
{
    int result = 0;
    if (!fw::guardMessage(QStringLiteral("Error in set Option Number in iPhoto importer"), [&] {
            result = tickedCount() + (CustomBox->text().isEmpty() ? 0 : 1) - 1;
        }))
        return 0;
    return result;
}

// Closes the gap a freed position leaves by moving every later selected pop-up down by one.
void OptionsPanel::RemoveOptionNumber(int position)
{
    fw::guardMessage(QStringLiteral("Error in set Option Number in iPhoto importer"), [&] {
        for (QComboBox* c : {OrderCD, OrderFN, OrderFS, OrderFT, OrderWH, OrderCu})
            if (selected(c) && c->currentIndex() > position)
                c->setCurrentIndex(c->currentIndex() - 1);
    });
}

void OptionsPanel::SetOrder(bool bringToFront)
{
    // The automatic descriptions take the custom text from here: the images
    // this order is composed for are described with the text as typed now,
    // not as it was when the window last closed.
    vars.FileCustom = CustomBox->text();
    albumModel.FileAddons.clear();
    CheckNone();
    if (!anythingSelected()) {
        // Nothing chosen is a valid choice: it clears an earlier refusal and
        // keeps the Copy/Convert pair the user sees.
        bad = false;
        vars.FileCopy = CopyBox->isChecked();
        vars.FileSave = SaveBox->isChecked();
        return;
    }
    const std::pair<QComboBox*, QString> items[] = {
        {OrderFN, QStringLiteral("N")}, {OrderFS, QStringLiteral("S")}, {OrderCD, QStringLiteral("D")},
        {OrderFT, QStringLiteral("T")}, {OrderWH, QStringLiteral("W")},
        {OrderCu, kMark + CustomBox->text() + kMark}};
    QString order, digits;
    for (int p = 0; p <= 5; ++p)
        for (const auto& [popup, item] : items)
            if (selected(popup) && popup->currentIndex() == p) {
                order += item;
                digits += QString::number(p);
            }
    albumModel.FileAddons = order;
    // Accepted only when the digits run 0, 1, 2… with no repeat or gap; two items at 0 give "00",
    // which is refused.
    if (QStringLiteral("012345").startsWith(digits) && !digits.isEmpty()) {
        bad = false;
        vars.FileCopy = CopyBox->isChecked();
        vars.FileSave = SaveBox->isChecked();
        return;
    }
    // On refusal FileAddons keeps the composed string, and vars.FileCopy and FileSave keep their
    // earlier values.
    fw::Dialogs::get().message(QStringLiteral("Make sure that the order is from 1 (being first) to 6 (being last)") +
                               appState.KCr + QStringLiteral("or to your last selection"));
    bad = true;
    if (bringToFront) {
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
}

void OptionsPanel::CreateOrder()
{
    QString s = albumModel.FileAddons;
    const int length = int(s.length());
    for (int i = 0; i <= length && !s.isEmpty(); ++i) {
        QComboBox* target = nullptr;
        switch (s.at(0).toUpper().unicode()) {
        case 'N': target = OrderFN; break;
        case 'S': target = OrderFS; break;
        case 'D': target = OrderCD; break;
        case 'T': target = OrderFT; break;
        case 'W': target = OrderWH; break;
        default: break;
        }
        // Positions past the sixth (a string written elsewhere) move nothing.
        if (target && i <= 5)
            target->setCurrentIndex(i);
        if (!target && s.length() > 2 && s.startsWith(kMark)) {
            // A custom block needs its closing mark; an opening mark alone is
            // read as ordinary characters.
            const qsizetype close = s.indexOf(kMark, 3);
            if (close >= 0) {
                const QString text = s.mid(3, close - 3);
                if (i <= 5)
                    OrderCu->setCurrentIndex(i);
                CustomBox->setText(text);
                // Removes the opening mark, the text and two of the closing mark's characters; the
                // line below removes the third.
                s.remove(0, 3 + text.length() + 2);
            }
        }
        s.remove(0, 1);
    }
}

void OptionsPanel::RestoreOptions()
{
    // Add Images restores Copy from FileCopy and the batch form from FileSave; Save is then set to
    // the opposite, so exactly one of the pair ends ticked.
    const bool copy = form_ == Form::AddImages ? vars.FileCopy : !vars.FileSave;
    CopyBox->setChecked(copy);
    SaveBox->setChecked(!copy);
    // Each tick here runs attributeChanged and takes the next position; CreateOrder below then
    // overwrites the positions from the saved string.
    FileNameBox->setChecked(vars.FileName);
    FileSizeBox->setChecked(vars.FileSize);
    FileCreationDate->setChecked(vars.FileCRDate);
    FileTypeBox->setChecked(vars.FileType1);
    CustomBox->setText(vars.FileCustom);
    CustomTextPresent = !CustomBox->text().isEmpty();
    FileWHBox->setChecked(vars.FileWH);
    // A stored None runs NoneBox_Action(true), which unticks everything just restored.
    NoneBox->setChecked(vars.FileNone);
    CheckNone();
    CreateOrder();
}

void OptionsPanel::Store()
{
    vars.FileName = FileNameBox->isChecked();
    vars.FileSize = FileSizeBox->isChecked();
    vars.FileCRDate = FileCreationDate->isChecked();
    vars.FileType1 = FileTypeBox->isChecked();
    vars.FileWH = FileWHBox->isChecked();
    vars.FileCustom = CustomBox->text();
    CheckNone();
    // A refused order at close shows its message; the close goes on.
    SetOrder(false);
}

void PanelWindow::Event_Close()
{
    Panel->Store();
}

bool PanelWindow::beginClosing()
{
    // closing_ is never cleared, so each window object stores its panel at most once.
    if (closing_ || busy())
        return false;
    closing_ = true;
    Event_Close();
    return true;
}

void PanelWindow::closeEvent(QCloseEvent* event)
{
    if (busy()) {
        event->ignore(); // the work ends first
        return;
    }
    event->accept();
    // When the close has already begun through beginClosing elsewhere, no second deleteLater is
    // queued.
    if (beginClosing())
        deleteLater();
}
