// The server browser's list of the remote folder's entries: a view on a
// plain vector of rows, so a folder of a hundred thousand entries is filled
// by appending to the vector, never by making a widget item per row. Its
// calls are those of the program's other lists (row count, selected row,
// cells), with one more to append a listing's rows in a batch.
#pragma once
#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QTreeView>
#include <vector>

#include "ftp/listing.h"

class RemoteListModel : public QAbstractTableModel {
public:
    explicit RemoteListModel(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void append(const QList<ftplisting::Entry>& rows);
    void clear();
    // The text of a cell: the name, "D" or "F", the size in kilobytes (files only).
    QString cell(int row, int column) const;
    void setHeadings(const QStringList& headings) { headings_ = headings; }

private:
    // The entries themselves; their texts are made only for the rows drawn.
    std::vector<ftplisting::Entry> rows_;
    QStringList headings_;
    QIcon folderIcon_, fileIcon_;
};

class RemoteList : public QTreeView {
public:
    explicit RemoteList(QWidget* parent = nullptr);

    int ListCount() const { return model_->rowCount(); }
    int ListIndex() const; // -1 when no row is selected
    void setListIndex(int row);
    // A listing's rows at the end, in the listing's order.
    void appendEntries(const QList<ftplisting::Entry>& entries);
    void DeleteAllRows() { model_->clear(); }
    QString Cell(int row, int column) const { return model_->cell(row, column); }
    void setHeading(const QStringList& headings);
    // The whole row's rectangle in the viewport.
    QRect rowRect(int row) const;

private:
    RemoteListModel* model_;
};
