/*
 * Implements the canvas, icon-only button and multi-column list on top of Qt widgets, passing
 * paint, mouse and drop events to optional std::function handlers that the owner sets. Canvas
 * draws its backdrop first and then calls onPaint. ListBox keeps one top-level item per row and
 * addresses rows by that item's index; out-of-range indexes are ignored or clamped. A drag reorder
 * goes from dropEvent, which works out the gap, to dropRowAt, which lets onDragReorder claim the
 * move, and otherwise to moveRow.
 */
#include "framework/controls.h"

#include <QStyledItemDelegate>

#include <QDropEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace fw {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {}

void Canvas::setBackdrop(const QImage& picture)
{
    backdrop_ = picture;
    // The repaint draws the picture unscaled from the top-left corner.
    update();
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!backdrop_.isNull()) {
        if (isEnabled()) {
            p.drawImage(QPoint(0, 0), backdrop_);
        } else {
            // A disabled canvas shows its picture as the style shows a disabled icon.
            QStyleOption option;
            option.initFrom(this);
            p.drawPixmap(QPoint(0, 0), style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(backdrop_),
                                                                   &option));
        }
    }
    // onPaint draws over the backdrop in either state; with no backdrop it paints on the bare
    // widget.
    if (onPaint)
        onPaint(p);
}

void Canvas::mousePressEvent(QMouseEvent* e)
{
    // The press is consumed only when onMouseDown returns true; otherwise, or with no handler,
    // QWidget's default handling runs.
    if (onMouseDown && onMouseDown(e->position().toPoint()))
        e->accept();
    else
        QWidget::mousePressEvent(e);
}

void Canvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (onMouseUp)
        onMouseUp(e->position().toPoint());
    // The release always goes on to QWidget's handling, whether or not onMouseUp ran.
    QWidget::mouseReleaseEvent(e);
}

void Canvas::enterEvent(QEnterEvent*)
{
    if (onMouseEnter)
        onMouseEnter();
}

void Canvas::leaveEvent(QEvent*)
{
    if (onMouseExit)
        onMouseExit();
}

BevelButton::BevelButton(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setAutoRaise(false);
}

void BevelButton::setPicture(const QImage& picture)
{
    setIcon(QIcon(QPixmap::fromImage(picture)));
    // The icon size follows the picture, so it is shown at its own size rather than the style's
    // default.
    setIconSize(picture.size());
}

namespace {

// Rows are one line high: a line break inside a cell shows as a blank, so
// "boats\rgo" reads "boats go". The cell keeps its text.
class OneLineCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        QString text = QStyledItemDelegate::displayText(value, locale);
        // The pair is replaced first so that "\r\n" gives one blank, not two: "a\r\nb" becomes "a
        // b".
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }
};

} // namespace

ListBox::ListBox(int columnCount, QWidget* parent) : QTreeWidget(parent)
{
    // The delegate is parented to the list, so it is deleted with it.
    setItemDelegate(new OneLineCells(this));
    setColumnCount(columnCount);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHeaderHidden(true);
    setAllColumnsShowFocus(true);
}

int ListBox::ListIndex() const
{
    QTreeWidgetItem* item = currentItem();
    // A current item that is not selected, as left by clearSelection, counts as no selection.
    if (!item || !item->isSelected())
        return -1;
    return indexOfTopLevelItem(item);
}

void ListBox::setListIndex(int row)
{
    // Any row out of range, -1 included, clears both the selection and the current item, so
    // ListIndex then returns -1.
    if (row < 0 || row >= ListCount()) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    QTreeWidgetItem* item = topLevelItem(row);
    setCurrentItem(item);
    item->setSelected(true);
}

void ListBox::AddRow(const QStringList& cells)
{
    InsertRow(ListCount(), cells);
}

void ListBox::InsertRow(int row, const QStringList& cells)
{
    auto* item = new QTreeWidgetItem(cells);
    // With no item accepting a drop onto itself, a drag can only land between rows.
    item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
    // Clamping makes a row past the end append and a negative row insert at the top: with 3 rows,
    // InsertRow(7, …) inserts at index 3.
    insertTopLevelItem(std::clamp(row, 0, ListCount()), item);
}

void ListBox::RemoveRow(int row)
{
    // takeTopLevelItem gives up ownership, so the item is deleted here; a row out of range does
    // nothing.
    if (row >= 0 && row < ListCount())
        delete takeTopLevelItem(row);
}

QString ListBox::Cell(int row, int column) const
{
    QTreeWidgetItem* item = topLevelItem(row);
    // topLevelItem gives null for a row out of range, and then the cell reads as an empty string.
    return item ? item->text(column) : QString();
}

void ListBox::setCell(int row, int column, const QString& text)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(column, text);
}

void ListBox::setHeading(const QStringList& headings)
{
    // An empty list hides the heading row and keeps the labels set before.
    setHeaderHidden(headings.isEmpty());
    if (!headings.isEmpty())
        setHeaderLabels(headings);
}

void ListBox::setDragReorderRows(bool on)
{
    setDragEnabled(on);
    setAcceptDrops(on);
    setDropIndicatorShown(on);
    // InternalMove keeps drags inside this list; turning it off stops drops altogether.
    setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
}

void ListBox::moveRow(int row, int gap)
{
    // A gap runs from 0 to ListCount() inclusive.
    if (row < 0 || row >= ListCount() || gap < 0 || gap > ListCount())
        return;
    // The gaps just above and just below the row leave the order as it is.
    if (gap == row || gap == row + 1)
        return;
    QTreeWidgetItem* item = takeTopLevelItem(row);
    // Once the item is taken out, every gap below it moves up by one. With 4 rows, moving row 1 to
    // gap 3 inserts it at index 2, after the old row 2.
    insertTopLevelItem(gap > row ? gap - 1 : gap, item);
    // The moved row becomes current and selected, so ListIndex reports its new index.
    setCurrentItem(item);
    item->setSelected(true);
}

void ListBox::dropRowAt(int row, int gap)
{
    // A handler that returns true has already rearranged the rows, so nothing is moved here.
    if (onDragReorder && onDragReorder(row, gap))
        return;
    moveRow(row, gap);
}

void ListBox::dropEvent(QDropEvent* event)
{
    // Drops from other widgets are refused; only this list's own rows are reordered.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The dragged row is taken to be the current item.
    const int row = indexOfTopLevelItem(currentItem());
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // A drop on empty space below the rows uses the gap after the last row.
    int gap = ListCount();
    if (target) {
        gap = indexOfTopLevelItem(target);
        // Over an item the gap is the one above it, unless the indicator shows below it.
        if (dropIndicatorPosition() == QAbstractItemView::BelowItem)
            ++gap;
    }
    // We move the row ourselves; Qt's own move would drop the item's cells.
    event->setDropAction(Qt::IgnoreAction);
    // Accepting the drop with IgnoreAction leaves Qt to neither insert nor remove anything.
    event->accept();
    dropRowAt(row, gap);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    // The base handling runs first, so the selection and current item are already updated when
    // onCellClick runs.
    QTreeWidget::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press on empty space gives an invalid index and no callback.
    if (index.isValid() && onCellClick)
        onCellClick(index.row(), index.column());
}

} // namespace fw
