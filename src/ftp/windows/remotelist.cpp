/*
 * RemoteListModel serves a vector of ftplisting entries as a flat three-column table (name, D or
 * F, size), with icons in the name column and right-aligned sizes, and RemoteList shows it as a
 * single-selection, read-only row list. A listing arrives in batches through append, which tells
 * the view only about the new row range, while clear resets the whole model. Shown names pass
 * through escapeControls, but Cell returns the raw name for commands.
 */
#include "ftp/windows/remotelist.h"

#include "ftp/windows/ftpform.h"

#include <QHeaderView>
#include <QPixmap>

#include "platform/pictures.h"

RemoteListModel::RemoteListModel(QObject* parent)
    : QAbstractTableModel(parent),
      folderIcon_(QPixmap::fromImage(res::picFolder())),
      fileIcon_(QPixmap::fromImage(res::picFile()))
{
}

int RemoteListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children, so the table stays flat with no nesting.
    return parent.isValid() ? 0 : int(rows_.size());
}

int RemoteListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QString RemoteListModel::cell(int row, int column) const
{
    // An out-of-range row, such as -1 or one equal to the row count, gives an empty string.
    if (row < 0 || size_t(row) >= rows_.size())
        return {};
    const ftplisting::Entry& e = rows_[size_t(row)];
    switch (column) {
    case 0:
        return e.name;
    case 1:
        return e.folder ? QStringLiteral("D") : QStringLiteral("F");
    case 2:
        return e.folder ? QString() : ftplisting::sizeText(e.size);
    default:
        return {};
    }
}

QVariant RemoteListModel::data(const QModelIndex& index, int role) const
{
    // Only the row is checked here; an unknown column falls to cell's default and shows empty.
    if (!index.isValid() || size_t(index.row()) >= rows_.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The name as shown; commands take it as the server sent it (cell).
        return index.column() == 0 ? ftpform::escapeControls(cell(index.row(), 0)) : cell(index.row(), index.column());
    case Qt::DecorationRole:
        if (index.column() == 0)
            return rows_[size_t(index.row())].folder ? folderIcon_ : fileIcon_;
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == 2)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant RemoteListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections beyond the headings given, for example column 2 with two headings, show no text.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headings_.size())
        return headings_[section];
    return {};
}

Qt::ItemFlags RemoteListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void RemoteListModel::append(const QList<ftplisting::Entry>& rows)
{
    if (rows.isEmpty())
        return;
    // With 10 rows held and 5 appended, rows 10 to 14 are announced; the empty-batch return above
    // keeps last from falling below first.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
    rows_.insert(rows_.end(), rows.begin(), rows.end());
    endInsertRows();
}

void RemoteListModel::clear()
{
    beginResetModel();
    // Swapping with an empty vector releases the capacity too, not just the elements.
    std::vector<ftplisting::Entry>().swap(rows_);
    endResetModel();
}

RemoteList::RemoteList(QWidget* parent) : QTreeView(parent), model_(new RemoteListModel(this))
{
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHeaderHidden(true);
}

int RemoteList::ListIndex() const
{
    const QModelIndex current = currentIndex();
    // A current index can remain after the selection is cleared, so the row must also be selected
    // to count.
    if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), {}))
        return -1;
    return current.row();
}

void RemoteList::setListIndex(int row)
{
    // Any row out of range, including -1, clears the selection, so ListIndex then reports -1.
    if (row < 0 || row >= ListCount()) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(model_->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RemoteList::appendEntries(const QList<ftplisting::Entry>& entries)
{
    model_->append(entries);
}

void RemoteList::setHeading(const QStringList& headings)
{
    model_->setHeadings(headings);
    setHeaderHidden(headings.isEmpty());
    // Tells the header to reread sections 0 to 2, so new headings show without a reset.
    model_->headerDataChanged(Qt::Horizontal, 0, 2);
}

QRect RemoteList::rowRect(int row) const
{
    QRect r;
    // Joins the three column rectangles into one spanning the row.
    for (int c = 0; c < 3; ++c)
        r |= visualRect(model_->index(row, c));
    return r;
}
