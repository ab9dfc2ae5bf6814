/*
 * Measures where labels and buttons draw their texts and pictures, and how much room input
 * controls lack to show theirs, always by asking the control's own style. The unnamed-namespace
 * helpers build style options and lay out label and button texts. The `measure` functions hold the
 * checks the fitting and its check share: which controls take input, a field's room, what a pop-up
 * or list lacks, where a picture is drawn, and the width a control may use. `textBox` and
 * `textRoom` give the drawn text and the room it may use, for a caller to compare. Nothing is
 * cached, so each call measures the control's current font, size and text.
 */
#include "framework/textmeasure.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <cmath>
#include <functional>

#include "framework/controls.h"
#include "framework/textfit.h"

namespace fw {
namespace {

// Builds the option that the style's sub-element rectangles are asked with. Default, auto-default
// and flat features are set because the style receives them and may size a push button's contents
// by them.
QStyleOptionButton buttonOption(const QAbstractButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (auto* p = qobject_cast<const QPushButton*>(b)) {
        if (p->isDefault() || p->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (p->isFlat())
            opt.features |= QStyleOptionButton::Flat;
    }
    return opt;
}

// The label's area for text: its contents less its margin and indent.
QRect labelRoom(const QLabel* l)
{
    // The margin comes off all four sides: a 100x20 contents rectangle with margin 2 leaves 96x16.
    QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    // A negative indent asks for the automatic one. It is half the width of an 'x', and only for a
    // framed label; an unframed label gets none. An 'x' 7 pixels wide gives an indent of 3.
    if (indent < 0 && l->frameWidth() > 0)
        indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    // The indent comes off only the sides the alignment names, so a label centred on an axis keeps
    // its full room on that axis.
    if (indent > 0) {
        const Qt::Alignment a = l->alignment();
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        if (a & Qt::AlignRight)
            r.setRight(r.right() - indent);
        if (a & Qt::AlignTop)
            r.setTop(r.top() + indent);
        if (a & Qt::AlignBottom)
            r.setBottom(r.bottom() - indent);
    }
    return r;
}

// The returned rectangle is aligned in the label's room but may be larger than it; that excess is
// what a caller finds by comparing it with `textRoom`.
QRect labelText(const QLabel* l)
{
    const QRect room = labelRoom(l);
    // Turns leading and trailing into left and right for the layout direction, so a right-to-left
    // label is measured from its right side.
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    if (measure::isRich(l)) {
        // Rich text is laid out by a text document with no document margin, so its size is the
        // text's alone.
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        // With word wrap the width is the room's. Otherwise it is unlimited (-1), so `idealWidth`
        // gives the single-line width.
        doc.setTextWidth(l->wordWrap() ? room.width() : -1);
        // Fractions round up: a text 80.3 pixels wide needs 81.
        const QSize size(qCeil(l->wordWrap() ? doc.size().width() : doc.idealWidth()), qCeil(doc.size().height()));
        return QStyle::alignedRect(l->layoutDirection(), a, size, room);
    }
    // For plain text, the bounding rectangle within the room shows where the text lands; a text
    // wider than the room yields a rectangle reaching past it.
    const int flags = int(a) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    return l->fontMetrics().boundingRect(room, flags, l->text());
}

// Each button kind's contents rectangle comes from its own style sub-element; any other button
// uses its whole rectangle.
QRect buttonRoom(const QAbstractButton* b)
{
    const QStyleOptionButton opt = buttonOption(b);
    QStyle* s = b->style();
    if (qobject_cast<const QCheckBox*>(b))
        return s->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    if (qobject_cast<const QRadioButton*>(b))
        return s->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    if (qobject_cast<const QPushButton*>(b))
        return s->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    return b->rect();
}

QRect buttonText(const QAbstractButton* b)
{
    const QRect room = buttonRoom(b);
    const QFontMetrics fm = b->fontMetrics();
    // A check box or radio button text starts at the left of its contents, right of the indicator,
    // and is centred vertically. `TextShowMnemonic` keeps a shortcut '&' from counting as a
    // character.
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
        return fm.boundingRect(room, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextShowMnemonic, b->text());
    QRect text = fm.boundingRect(room, int(Qt::AlignCenter) | Qt::TextShowMnemonic, b->text());
    if (!b->icon().isNull()) {
        // The icon stands left of the text, both centred together.
        const int extra = b->iconSize().width() + 4;
        // The icon's width plus 4 pixels of spacing is split, with the odd pixel on the right. A
        // 16-pixel icon gives 20, adding 10 on each side; a 17-pixel icon gives 21, adding 10 left
        // and 11 right.
        text.adjust(-extra / 2, 0, extra - extra / 2, 0);
    }
    return text;
}

// The part of `picture` that is drawn: its pixels less the see-through
// margins round them, in device-independent pixels.
QRect opaquePart(const QImage& picture)
{
    // The size is device-independent, so a 64-pixel picture at ratio 2 counts as 32.
    const QRect whole(QPoint(0, 0), picture.deviceIndependentSize().toSize());
    if (!picture.hasAlphaChannel())
        return whole;
    // Converting to ARGB32 lets each scan line be read as `QRgb` values.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // The bounds start inverted so the first opaque pixel sets them; `right` stays -1 when no
    // pixel is opaque.
    int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // A picture with no opaque pixel gives an empty rectangle.
    if (right < 0)
        return {};
    const qreal ratio = picture.devicePixelRatio();
    // Dividing by the ratio and rounding outwards maps opaque pixels 3 to 6 at ratio 2 (1.5 to
    // 3.5) onto a rectangle from 1 with width 3.
    return QRectF(left / ratio, top / ratio, (right - left + 1) / ratio, (bottom - top + 1) / ratio).toAlignedRect();
}

} // namespace

namespace measure {

bool isRich(const QLabel* l)
{
    // With `AutoText`, `Qt::mightBeRichText` decides whether the text counts as rich.
    return l->textFormat() == Qt::RichText ||
           (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

bool isInputControl(const QWidget* w)
{
    // A header view is an item view but is not counted as an input control.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) ||
           (qobject_cast<const QAbstractItemView*>(w) && !qobject_cast<const QHeaderView*>(w));
}

bool insideInputControl(const QWidget* w, const QWidget* root)
{
    // Only the ancestors strictly between `w` and `root` are tested; `root` itself is not.
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (isInputControl(p))
            return true;
    return false;
}

QString inputName(const QWidget* w)
{
    // For example, a combo box named "units" gives "QComboBox units".
    QString kind = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        kind += QLatin1Char(' ') + w->objectName();
    return kind;
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect fieldRoom(const QLineEdit* e)
{
    QStyleOptionFrame panel;
    panel.initFrom(e);
    // The frame width is asked of the style only for a framed edit; a frameless edit gets none.
    panel.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, e) : 0;
    panel.features = QStyleOptionFrame::None;
    return e->style()->subElementRect(QStyle::SE_LineEditContents, &panel, e)
        .marginsRemoved(e->textMargins())
        .adjusted(2, 0, -2, 0);
}

int comboShortfall(const QComboBox* c, QString* longest)
{
    // An editable or empty pop-up reports no shortfall.
    if (c->isEditable() || c->count() == 0)
        return 0;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    opt.iconSize = c->iconSize();
    opt.currentText = c->currentText();
    opt.subControls = QStyle::SC_All;
    // The edit field loses one pixel on each side.
    const QRect field =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).adjusted(1, 0, -1, 0);
    const QFontMetrics fm = c->fontMetrics();
    int need = 0;
    for (int i = 0; i < c->count(); ++i) {
        int w = fm.horizontalAdvance(c->itemText(i));
        // An item's icon adds its width plus 4 pixels of spacing, as a button's does.
        if (!c->itemIcon(i).isNull())
            w += c->iconSize().width() + 4;
        // The strict comparison keeps the first of several equally wide items in `longest`.
        if (w > need) {
            need = w;
            if (longest)
                *longest = c->itemText(i);
        }
    }
    // The result is negative when the field is wide enough: a widest item of 120 in a field of 100
    // gives 20.
    return need - field.width();
}

void listProblems(const QAbstractItemView* view, QStringList* problems, int* shortfall)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QRect viewport = view->viewport()->rect();
    QStyle* style = view->style();
    // With no eliding the text may run to the item's edge (Qt draws it on,
    // clipped); otherwise it is elided inside a margin.
    const int margin = view->textElideMode() == Qt::ElideNone
                           ? 0
                           : style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // Only a tree view has a header here, and it is used to skip hidden columns.
    const auto* header = qobject_cast<const QTreeView*>(view) ? static_cast<const QTreeView*>(view)->header()
                                                               : nullptr;
    // A list whose vertical scroll bar is always off cannot scroll.
    const bool fixed = view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    // Remembers the last row reported below the end, so a row is reported once, not once per
    // column.
    int cutRow = -1;
    // The walk stops after 2000 indexes; rows beyond that are not looked at.
    int budget = 2000; // the walk looks at the rows in sight, not a whole album
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent) && budget > 0; ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                if (header && header->isSectionHidden(column))
                    continue;
                const QModelIndex index = model->index(row, column, parent);
                --budget;
                const QRect r = view->visualRect(index);
                const QString text = index.data(Qt::DisplayRole).toString();
                // An empty visual rectangle means the item is not laid out, and a row with no text
                // has nothing to cut.
                if (r.isEmpty() || text.isEmpty())
                    continue;
                // A list that cannot scroll never shows a row below its end.
                if (fixed && r.bottom() > viewport.bottom()) {
                    if (problems && cutRow != row)
                        *problems << QStringLiteral("%1: row \"%2\" lies below the end of a list that does not scroll")
                                         .arg(inputName(view), text.simplified());
                    cutRow = row;
                    continue;
                }
                // Rows outside the viewport in a list that scrolls are not in sight and are
                // skipped.
                if (!r.intersects(viewport))
                    continue;
                QStyleOptionViewItem opt;
                opt.initFrom(view);
                opt.rect = r;
                // The item's own font from the model counts when it gives one; otherwise the
                // list's font is used.
                opt.font = index.data(Qt::FontRole).isValid() ? qvariant_cast<QFont>(index.data(Qt::FontRole))
                                                               : view->font();
                opt.fontMetrics = QFontMetrics(opt.font);
                opt.text = text;
                opt.features = QStyleOptionViewItem::HasDisplay;
                // With a decoration, the style places the text right of the icon, so the room
                // starts later.
                if (!index.data(Qt::DecorationRole).isNull()) {
                    opt.features |= QStyleOptionViewItem::HasDecoration;
                    opt.decorationSize = view->iconSize().isValid()
                                             ? view->iconSize()
                                             : QSize(style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view),
                                                     style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view));
                }
                // The text starts where the style puts it and may run to the
                // item's end (less the margin), within what the list shows.
                QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, view);
                // The room runs to the item's end or the viewport's end, whichever comes first.
                room.setRight(std::min(r.right(), viewport.right()));
                room = room.adjusted(margin, 0, -margin, 0) & viewport;
                const QStringList lines = text.split(QLatin1Char('\n'));
                int wide = 0;
                // Qt lays the text out in fractions of a pixel and elides
                // what passes the room by any of them.
                const QFontMetricsF exact(opt.font);
                for (const QString& line : lines)
                    wide = std::max(wide, int(std::ceil(exact.horizontalAdvance(line))) + 1);
                // The height is the line count times the font's height: three lines of a 15-pixel
                // font need 45.
                const int tall = int(lines.size()) * opt.fontMetrics.height();
                // How much wider the list must be: the text's start stays
                // where it is, its end and margin must come inside.
                if (shortfall)
                    *shortfall = std::max({*shortfall, wide - room.width(), room.left() + wide + margin - viewport.width()});
                if (problems && (wide > room.width() || tall > room.height()))
                    *problems << QStringLiteral("%1: row \"%2\" needs %3x%4, shows %5")
                                    .arg(inputName(view), text.simplified())
                                    .arg(wide)
                                    .arg(tall)
                                    .arg(rectText(room));
            }
            // Children are walked only when the first child has a visual rectangle, which leaves
            // collapsed branches out.
            const QModelIndex first = model->index(row, 0, parent);
            if (model->hasChildren(first) && !view->visualRect(model->index(0, 0, first)).isEmpty())
                walk(first);
        }
    };
    walk(view->rootIndex());
}

QRect picturePart(const QWidget* w)
{
    QRect picture;
    // A canvas's backdrop is measured when it has one; otherwise a label's picture is.
    if (auto* c = dynamic_cast<const Canvas*>(w); c && !c->backdrop().isNull())
        picture = opaquePart(c->backdrop());
    else if (auto* l = qobject_cast<const QLabel*>(w); l && !l->pixmap().isNull())
        picture = opaquePart(l->pixmap().toImage())
                      .translated(QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                                      l->pixmap().deviceIndependentSize().toSize(), l->contentsRect())
                                      .topLeft());
    // The result is clipped to the control, so the part drawn outside it does not count.
    return picture & w->rect();
}

const QWidget* groupAround(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return nullptr;
    // The first visible sibling group box, in `findChildren` order, whose rectangle holds the
    // control's top-left corner is taken.
    for (const QWidget* s : parent->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        if (s != control && !s->isHidden() && s->geometry().contains(control->geometry().topLeft()))
            return s;
    return nullptr;
}

int parentRoom(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    // A control without a parent is not limited in width.
    if (!parent)
        return QWIDGETSIZE_MAX;
    if (auto* group = qobject_cast<const QGroupBox*>(groupAround(control))) {
        QStyleOptionGroupBox opt;
        opt.initFrom(group);
        opt.text = group->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect frame =
            group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, group);
        // Returns the right edge of the group's contents in the parent's coordinates, one past its
        // last pixel.
        return group->x() + frame.right() + 1;
    }
    // The width of a page's stacked panel counts, not the page's own.
    if (qobject_cast<const QStackedWidget*>(parent->parentWidget()))
        return parent->parentWidget()->width();
    return parent->width();
}

} // namespace measure

bool hasMeasuredText(const QWidget* control)
{
    // A label showing a picture is not measured as text.
    if (auto* l = qobject_cast<const QLabel*>(control))
        return !l->text().isEmpty() && l->pixmap().isNull();
    if (auto* b = qobject_cast<const QAbstractButton*>(control))
        return !b->text().isEmpty() && !qobject_cast<const QToolButton*>(control);
    return false;
}

QRect textBox(const QWidget* control)
{
    if (!hasMeasuredText(control))
        return {};
    if (auto* l = qobject_cast<const QLabel*>(control))
        return labelText(l);
    // `hasMeasuredText` has passed, so a control that is not a label here is an abstract button.
    return buttonText(static_cast<const QAbstractButton*>(control));
}

QRect textRoom(const QWidget* control)
{
    if (!hasMeasuredText(control))
        return {};
    if (qobject_cast<const QPushButton*>(control)) {
        // The text may use the bevel's inside across, the whole height.
        const QRect room = buttonRoom(static_cast<const QAbstractButton*>(control));
        // A push button's room is the inside of its bevel across and its whole height.
        return QRect(room.left(), 0, room.width(), control->height());
    }
    // Labels, check boxes and radio buttons may use their whole rectangle.
    return control->rect();
}

} // namespace fw
