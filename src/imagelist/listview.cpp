// The album image list shown in OrderBox: arrays to rows, rows to arrays, the
// commit of the edit panel, and the list's own events.
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidgetItem>

#include "framework/guard.h"
#include "imagelist/imagelist.h"
#include "mainwindow/main.h"
#include "settings/vars.h"

using imagelist::at;

void Main::ReBuildOrderBox()
{
    fw::guardMessage(QStringLiteral("Error on RebuildOrderBox"), [this] {
        // The rows are made aside and put in at once, so a long list costs one
        // layout of the view.
        OrderBox->setUpdatesEnabled(false);
        OrderBox->DeleteAllRows();
        QList<QTreeWidgetItem*> rows;
        rows.reserve(albumModel.contents.size());
        for (int i = 0; i < albumModel.contents.size(); ++i) {
            auto* row = new QTreeWidgetItem(QStringList{albumModel.contents[i], albumModel.desc.value(i), albumModel.paths.value(i),
                                                        albumModel.options.value(i), vars.rotation.value(i),
                                                        albumModel.sdesc.value(i)});
            row->setFlags(row->flags() & ~Qt::ItemIsDropEnabled);
            rows << row;
            if (BuildThread->isRunning())
                yieldToInterface();
        }
        OrderBox->addTopLevelItems(rows);
        OrderBox->setUpdatesEnabled(true);
    });
    OrderBox->setUpdatesEnabled(true);
}

bool Main::updateOrderBox()
{
    return fw::guardMessage(QStringLiteral(" An Error has occured UpdateOrderBox"), [this] {
        // The old number of images decides how many rows are read. The new
        // arrays are made aside: a missing row leaves the album as it was.
        const int count = albumModel.contents.size();
        if (OrderBox->ListCount() < count)
            throw fw::Failure("the list has fewer rows than the album has images");
        QStringList c, d, p, o, r, s;
        for (int i = 0; i < count; ++i) {
            c << OrderBox->Cell(i, 0);
            d << OrderBox->Cell(i, 1);
            p << OrderBox->Cell(i, 2);
            o << OrderBox->Cell(i, 3);
            r << OrderBox->Cell(i, 4);
            s << OrderBox->Cell(i, 5);
        }
        albumModel.contents = c;
        albumModel.desc = d;
        albumModel.paths = p;
        albumModel.options = o;
        vars.rotation = r;
        albumModel.sdesc = s;
    });
}

void Main::update()
{
    fw::guardMessage(QStringLiteral(" An Error has occured Update"), [this] {
        // What was typed goes to the image it was typed for; a turn is
        // stored as it is pressed. The rest of the panel is that image's own.
        commitEditPanel();
        ReBuildOrderBox();
        OrderBox->setListIndex(albumModel.lb);
    });
}

void Main::refreshOrderBox()
{
    if (albumModel.contents.isEmpty())
        return;
    fw::guardMessage(QStringLiteral("Error on refreshOrderBox"), [this] {
        showHint(QStringLiteral("refreshing the thumbnail....."));
        commitEditPanel();
        int s = 0;
        for (int i = 0; i < albumModel.contents.size() && i < OrderBox->ListCount(); ++i) {
            if (OrderBox->topLevelItem(i)->isSelected()) {
                s = i;
                break;
            }
        }
        if (s != albumModel.lb) {
            albumModel.lb = s;
            ReBuildOrderBox();
            OrderBox->setListIndex(albumModel.lb);
            GetInfo();
        }
        clearHint();
    });
}

bool Main::OrderBox_CellClick(int row, int /*column*/)
{
    const bool ok = fw::guardMessage(QStringLiteral("Pellivo encountered an error  in the orderbox single click routine"),
                            [this, row] {
        if (albumModel.lb < 0)
            albumModel.lb = 0;
        // What was typed goes to the image selected until now.
        commitEditPanel();
        const int shown = albumModel.lb;
        albumModel.lb = row <= 0 ? 0 : std::min(row, int(albumModel.contents.size()) - 1);
        OrderBox->setListIndex(albumModel.lb);
        // The press has already moved the panel here when it made the row
        // current; the picture is not read a second time.
        if (albumModel.lb != shown)
            GetInfo();
    });
    return !ok;
}

void Main::OrderBox_CurrentRowChanged(int row)
{
    // Rows that are being rebuilt or moved by a command, and the row the
    // command selects itself (it sets lb first), are no new selection.
    if (row < 0 || row >= albumModel.contents.size() || row == albumModel.lb || listQuiet_ > 0)
        return;
    fw::guardMessage(QStringLiteral("Pellivo encountered an error  in the orderbox single click routine"), [this, row] {
        commitEditPanel();
        albumModel.lb = row;
        GetInfo();
    });
}

bool Main::OrderBox_DragReorderRows(int newPosition)
{
    const bool ok = fw::guardMessage(QStringLiteral("Error in OrderBox DragReOrderRows"), [this, newPosition] {
        const int r = OrderBox->ListIndex();
        const int a = newPosition;
        OrderBox->setCell(r, 4, at(vars.rotation, r));
        QStringList* arrays[] = {&albumModel.contents, &albumModel.desc, &albumModel.sdesc, &albumModel.paths, &albumModel.options, &vars.rotation};
        for (QStringList* list : arrays)
            at(*list, r);
        if (a < 0 || a > albumModel.contents.size())
            throw fw::Failure("drop position out of range");
        for (QStringList* list : arrays) {
            const QString value = list->at(r);
            list->insert(a, value);
        }
        if (a <= r) {
            Vars::ArrayRemove(r + 1);
            albumModel.lb = a;
        } else {
            Vars::ArrayRemove(r);
            albumModel.lb = a - 1;
        }
        if (a != r && a != r + 1)
            albumChanged();
        // The rows follow the arrays; while the dragged row is out of the
        // list its neighbour is current for a moment, which is no selection.
        const QuietList quiet(*this);
        OrderBox->moveRow(r, a);
        OrderBox->setListIndex(albumModel.lb);
    });
    // The rows were moved here; after a failure the list stays as it was.
    (void)ok;
    return true;
}

bool Main::OrderBox_SortColumn(int column)
{
    const bool ok = fw::guardMessage(QStringLiteral("Error Sorting Columns"), [this, column] {
        if (albumModel.lb < 0)
            albumModel.lb = 0;
        // What was typed is stored into its own image before the rows move,
        // and the selection follows that image to its new row.
        commitEditPanel();
        QTreeWidgetItem* shown = nullptr;
        if (albumModel.lb < albumModel.contents.size() && albumModel.lb < OrderBox->ListCount())
            shown = OrderBox->topLevelItem(albumModel.lb);
        const QStringList order = albumModel.paths;
        const QuietList quiet(*this);
        OrderBox->sortItems(column, Qt::AscendingOrder);
        updateOrderBox();
        if (albumModel.paths != order)
            albumChanged();
        if (shown) {
            albumModel.lb = OrderBox->indexOfTopLevelItem(shown);
            OrderBox->setListIndex(albumModel.lb);
        }
    });
    return !ok;
}

void Main::OrderBox_LostFocus()
{
    fw::guardMessage(QStringLiteral("Pellivo encoutered an error in the orderbox lost focus routine"), [this] {
        if (albumModel.lb < 0)
            albumModel.lb = 0;
        refreshOrderBox();
    });
}
