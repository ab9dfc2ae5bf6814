// Control kinds that need more than a plain Qt widget: the canvas, the bevel
// button and the multi-column list.
#pragma once
#include <QImage>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

namespace fw {

// A drawing surface with an optional backdrop picture and paint and mouse events.
class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent = nullptr);
    void setBackdrop(const QImage& picture);
    const QImage& backdrop() const { return backdrop_; }

    std::function<void(QPainter&)> onPaint;     // after the backdrop is drawn
    std::function<bool(QPoint)> onMouseDown;     // true: the press is handled
    std::function<void(QPoint)> onMouseUp;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QImage backdrop_;
};

// An icon-only tool button.
class BevelButton : public QToolButton {
public:
    explicit BevelButton(QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
};

// A multi-column list: hidden columns, a heading row, one selected row, cell
// clicks, and rows dragged into a new order (moved here, not by Qt's own
// drop, which can overwrite cells).
class ListBox : public QTreeWidget {
public:
    ListBox(int columnCount, QWidget* parent = nullptr);

    int ListCount() const { return topLevelItemCount(); }
    int ListIndex() const; // -1 when no row is selected
    void setListIndex(int row);
    void AddRow(const QStringList& cells);
    void InsertRow(int row, const QStringList& cells);
    void RemoveRow(int row);
    void DeleteAllRows() { clear(); }
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void setHeading(const QStringList& headings); // empty hides the heading row
    void setColumnShown(int column, bool shown) { setColumnHidden(column, !shown); }
    void setDragReorderRows(bool on);

    // Called with the dragged row and the gap it was dropped into (0 is above
    // the first row, ListCount() below the last). Return true when the handler
    // has rearranged the rows itself; otherwise the row is moved here.
    std::function<bool(int row, int gap)> onDragReorder;
    std::function<void(int row, int column)> onCellClick;

    // The drop path, callable from tests without a drag.
    void dropRowAt(int row, int gap);
    // Moves row `row` into `gap`, keeping every cell.
    void moveRow(int row, int gap);

protected:
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace fw
