// The list commands of the control pad, the keyboard and the Navigation menu:
// remove, remove all, the four moves and the four ways to select.
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "framework/guard.h"
#include "imagelist/imagelist.h"
#include "import/addimages.h"
#include "mainwindow/main.h"
#include "settings/vars.h"

// The selected-image test: the album has images and a row with a name is
// selected.
static bool selectedImage(const Main& m)
{
    // A row whose first cell is empty counts as no selection.
    const int row = m.OrderBox->ListIndex();
    return !albumModel.contents.isEmpty() && row >= 0 && !m.OrderBox->Cell(row, 0).isEmpty();
}

void Main::BevelDelete()
{
    fw::guardMessage(QStringLiteral("Error in DeleteBevelButton"), [this] {
        if (!selectedImage(*this))
            return;
        showHint(QStringLiteral("removing image and creating next thumbnail....."));
        updateOrderBox();
        // The row is read from OrderBox, not from lb, and lb is set to match before the removal.
        albumModel.lb = OrderBox->ListIndex();
        const int d = albumModel.lb;
        Vars::ArrayRemove(d);
        albumChanged();
        ReBuildOrderBox();
        // Removing the last image clears the panel fields and the preview and stops here, without
        // selecting a row.
        if (albumModel.contents.isEmpty()) {
            DescField->clear();
            SDescField->clear();
            for (QLabel* l : {HeightText, WidthText, PathText, LengthText})
                l->clear();
            PCanvas->setBackdrop(QImage());
            clearHint();
            return;
        }
        // After a removal the row above is selected: removing row 3 selects 2; removing row 0 or 1
        // selects 0.
        albumModel.lb = d <= 1 ? 0 : d - 1;
        OrderBox->setListIndex(albumModel.lb);
        GetInfo();
        clearHint();
    });
}

void Main::BevelODelete()
{
    fw::guardMessage(QStringLiteral("Error in DeleteOptionBevelButton"), [this] {
        // Remove all also needs a selected image; with none it does nothing.
        if (!selectedImage(*this))
            return;
        showHint(QStringLiteral("Removing all images"));
        albumModel.lb = 0;
        Vars::ArraysRedim();
        albumChanged();
        OrderBox->DeleteAllRows();
        showEmptyAlbum();
        clearHint();
    });
}

namespace {
enum class Move { Up, Down, Top, Bottom };

void moveSelected(Main& m, Move how)
{
    if (!selectedImage(m))
        return;
    m.updateOrderBox();
    albumModel.lb = m.OrderBox->ListIndex();
    const int s = albumModel.lb;
    const int last = int(albumModel.contents.size()) - 1;
    // Up and Top do nothing on the first row, and Down and Bottom do nothing on the last.
    if (((how == Move::Up || how == Move::Top) && s == 0) ||
        ((how == Move::Down || how == Move::Bottom) && s == last))
        return;
    // The entry is copied first, so the copy outlives the removal of the original.
    const AlbumEntry e = Vars::ArrayEntry(s);
    int target = 0;
    switch (how) {
    case Move::Up:
        // The insert shifts the original down one. With s=3 the copy goes to 2 and the original,
        // now at 4, is removed as s+1.
        Vars::ArrayInsert(s - 1, e);
        Vars::ArrayRemove(s + 1);
        target = s - 1;
        break;
    case Move::Down:
        // With s=3 the copy goes to 5, past the next row at 4. Removing the original at 3 shifts
        // the copy to 4, which is s+1.
        Vars::ArrayInsert(s + 2, e);
        Vars::ArrayRemove(s);
        target = s + 1;
        break;
    case Move::Top:
        // Inserting at 0 pushes the original to s+1.
        Vars::ArrayInsert(0, e);
        Vars::ArrayRemove(s + 1);
        target = 0;
        break;
    case Move::Bottom:
        // The copy is appended at last+1 and the original removed at s, which leaves the copy at
        // last.
        Vars::ArrayInsert(last + 1, e);
        Vars::ArrayRemove(s);
        target = last;
        break;
    }
    m.albumChanged();
    m.ReBuildOrderBox();
    albumModel.lb = target;
    m.OrderBox->setListIndex(albumModel.lb);
}
} // namespace

void Main::BevelUp()
{
    fw::guardMessage(QStringLiteral("Error in upBevelButton"), [this] { moveSelected(*this, Move::Up); });
}

void Main::BevelDown()
{
    fw::guardMessage(QStringLiteral("Error in DownBevelButton"), [this] { moveSelected(*this, Move::Down); });
}

void Main::BevelOUp()
{
    fw::guardMessage(QStringLiteral("Error in upBevelButton"), [this] { moveSelected(*this, Move::Top); });
}

void Main::BevelODown()
{
    fw::guardMessage(QStringLiteral("Error in DownBevelButton"), [this] { moveSelected(*this, Move::Bottom); });
}

namespace {
enum class Pick { Previous, Next, First, Last };

// Works from lb, not from OrderBox's highlighted row, and needs only a non-empty album.
void selectOther(Main& m, Pick how, const char* status)
{
    if (albumModel.contents.isEmpty())
        return;
    m.showHint(QString::fromLatin1(status));
    m.update();
    const int last = int(albumModel.contents.size()) - 1;
    switch (how) {
    case Pick::Previous:
        // Previous and Next wrap around: with 5 images, Previous from 0 gives 4 and Next from 4
        // gives 0.
        albumModel.lb = albumModel.lb - 1 < 0 ? last : albumModel.lb - 1;
        break;
    case Pick::Next:
        albumModel.lb = albumModel.lb + 1 > last ? 0 : albumModel.lb + 1;
        break;
    case Pick::First:
        albumModel.lb = 0;
        break;
    case Pick::Last:
        albumModel.lb = last;
        break;
    }
    m.OrderBox->setListIndex(albumModel.lb);
    m.GetInfo();
    m.clearHint();
}
} // namespace

void Main::BevelLeft()
{
    fw::guardMessage(QStringLiteral("Error in leftBevelButton"),
            [this] { selectOther(*this, Pick::Previous, "creating thumbnail....."); });
}

void Main::BevelRight()
{
    fw::guardMessage(QStringLiteral("Error in RightBevelButton"),
            [this] { selectOther(*this, Pick::Next, "creating thumbnail....."); });
}

void Main::BevelOLeft()
{
    fw::guardMessage(QStringLiteral("Error in leftOBevelButton"),
            [this] { selectOther(*this, Pick::First, "creating thumbnail for first....."); });
}

void Main::BevelORight()
{
    fw::guardMessage(QStringLiteral("Error in RightBevelButton"),
            [this] { selectOther(*this, Pick::Last, "creating thumbnail for last image....."); });
}

// With Shift the whole-list form runs: remove all, top, bottom, first or last.
void Main::DeleteBevelButton_Action(bool shift) { shift ? BevelODelete() : BevelDelete(); }
void Main::UpBevelButton_Action(bool shift) { shift ? BevelOUp() : BevelUp(); }
void Main::DownBevelButton_Action(bool shift) { shift ? BevelODown() : BevelDown(); }
void Main::LeftBevelButton_Action(bool shift) { shift ? BevelOLeft() : BevelLeft(); }
void Main::RightBevelButton_Action(bool shift) { shift ? BevelORight() : BevelRight(); }
void Main::RefreshBevelButton_Action() { refreshOrderBox(); }

namespace {
// Shift with an arrow key: next, previous, move up, move down.
void arrowCommand(Main& m, int key, Qt::KeyboardModifiers modifiers)
{
    // Arrow keys without Shift do nothing here.
    if (!modifiers.testFlag(Qt::ShiftModifier))
        return;
    switch (key) {
    case Qt::Key_Right: m.BevelRight(); break;
    case Qt::Key_Left: m.BevelLeft(); break;
    case Qt::Key_Up: m.BevelUp(); break;
    case Qt::Key_Down: m.BevelDown(); break;
    default: break;
    }
}
} // namespace

bool Main::Event_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    fw::guardMessage(QStringLiteral("Error in main.keydown"), [&] { arrowCommand(*this, key, modifiers); });
    return false;
}

bool Main::DescField_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // There is no guardMessage here; each Bevel method this reaches has its own.
    arrowCommand(*this, key, modifiers);
    return false; // the key also reaches the text area
}

void Main::IFButton_Action()
{
    AddImages::Show();
}
