#include "framework/textfit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <cmath>
#include <functional>
#include <QToolButton>

#include "framework/locks.h"

namespace fw {
namespace {

bool isRich(const QLabel* l)
{
    return l->textFormat() == Qt::RichText ||
           (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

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
    QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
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

QRect labelText(const QLabel* l)
{
    const QRect room = labelRoom(l);
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    if (isRich(l)) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        doc.setTextWidth(l->wordWrap() ? room.width() : -1);
        const QSize size(qCeil(l->wordWrap() ? doc.size().width() : doc.idealWidth()), qCeil(doc.size().height()));
        return QStyle::alignedRect(l->layoutDirection(), a, size, room);
    }
    const int flags = int(a) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    return l->fontMetrics().boundingRect(room, flags, l->text());
}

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
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
        return fm.boundingRect(room, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextShowMnemonic, b->text());
    QRect text = fm.boundingRect(room, int(Qt::AlignCenter) | Qt::TextShowMnemonic, b->text());
    if (!b->icon().isNull()) {
        // The icon stands left of the text, both centred together.
        const int extra = b->iconSize().width() + 4;
        text.adjust(-extra / 2, 0, extra - extra / 2, 0);
    }
    return text;
}

// What the user sees of the control, in its own coordinates: the whole push
// button, the box and text of a check box, the drawn text of a label.
QRect visiblePart(const QWidget* w)
{
    const QRect text = textBox(w) & w->rect();
    if (qobject_cast<const QPushButton*>(w))
        return w->rect();
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return QRect(QPoint(0, std::min(text.top(), w->height() / 2 - 6)),
                     QPoint(std::max(text.right(), 12), std::max(text.bottom(), w->height() / 2 + 6))) &
               w->rect();
    return text;
}

QString nameOf(const QWidget* w)
{
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    text = text.simplified();
    if (text.size() > 48)
        text = text.left(45) + QStringLiteral("...");
    QString kind = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        kind += QLatin1Char(' ') + w->objectName();
    return QStringLiteral("%1 \"%2\"").arg(kind, text);
}

// Controls that take input and draw their own frame: a text beside them must
// keep clear of it.
bool isInputControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) ||
           (qobject_cast<const QAbstractItemView*>(w) && !qobject_cast<const QHeaderView*>(w));
}

// True when `w` is a part of an input control below `root` (a combo box's
// line edit, a list's viewport and what it holds).
bool insideInputControl(const QWidget* w, const QWidget* root)
{
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (isInputControl(p))
            return true;
    return false;
}

QString inputName(const QWidget* w)
{
    QString kind = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        kind += QLatin1Char(' ') + w->objectName();
    return kind;
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Sets the control's geometry and, when edge locks place it, its designed
// rectangle by the same change, so a resize keeps the new size.
void regrow(QWidget* w, const QRect& now)
{
    const QRect before = w->geometry();
    if (now == before)
        return;
    QWidget* parent = w->parentWidget();
    if (parent)
        EdgeLocks::reshape(parent, w, now.x() - before.x(), now.y() - before.y(), now.width() - before.width(),
                           now.height() - before.height());
    w->setGeometry(now);
    // A control at the window's edge takes the window with it; the other
    // controls keep their places (their locks count from the larger design).
    if (parent && parent->isWindow()) {
        const QSize need = parent->size().expandedTo(QSize(now.right() + 1 + 2, now.bottom() + 1 + 2));
        if (need != parent->size()) {
            EdgeLocks::growDesign(parent, need - parent->size());
            if (parent->minimumSize() == parent->maximumSize())
                parent->setFixedSize(need);
            else
                parent->resize(need);
        }
    }
}

class FitOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            fitTexts(static_cast<QWidget*>(watched));
        return false;
    }
};

// Fields narrower than this hold one word, shown whole.
constexpr int kWordField = 100;

// The room a line edit's text has: its contents less the margins Qt keeps
// free (two pixels on each side).
QRect fieldRoom(const QLineEdit* e)
{
    QStyleOptionFrame panel;
    panel.initFrom(e);
    panel.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, e) : 0;
    panel.features = QStyleOptionFrame::None;
    return e->style()->subElementRect(QStyle::SE_LineEditContents, &panel, e)
        .marginsRemoved(e->textMargins())
        .adjusted(2, 0, -2, 0);
}

// The shown text of a line edit (also the one inside a spin box or an
// editable combo box) fits its field: a default text that starts cut reads
// as another word.
void lineEditProblems(const QLineEdit* e, const QRect& clip, QStringList& problems)
{
    const QString text = e->displayText();
    if (text.isEmpty())
        return;
    const QRect room = fieldRoom(e) & clip;
    const int need = e->fontMetrics().horizontalAdvance(text);
    // A field for a phrase scrolls a long text, as the user typed it, but
    // shows its start; a short field for a word shows it whole.
    if (need > room.width() && (e->width() < kWordField || e->cursorPosition() > 0))
        problems << QStringLiteral("%1 \"%2\": text needs %3 px, field shows %4")
                        .arg(inputName(e), text)
                        .arg(need)
                        .arg(room.width());
    if (e->fontMetrics().height() > room.height())
        problems << QStringLiteral("%1 \"%2\": text needs %3 px in height, field shows %4")
                        .arg(inputName(e), text)
                        .arg(e->fontMetrics().height())
                        .arg(room.height());
}

// The widest item of a non-editable pop-up and how much wider it is than
// the field that shows the chosen one.
int comboShortfall(const QComboBox* c, QString* longest)
{
    if (c->isEditable() || c->count() == 0)
        return 0;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    opt.iconSize = c->iconSize();
    opt.currentText = c->currentText();
    opt.subControls = QStyle::SC_All;
    const QRect field =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).adjusted(1, 0, -1, 0);
    const QFontMetrics fm = c->fontMetrics();
    int need = 0;
    for (int i = 0; i < c->count(); ++i) {
        int w = fm.horizontalAdvance(c->itemText(i));
        if (!c->itemIcon(i).isNull())
            w += c->iconSize().width() + 4;
        if (w > need) {
            need = w;
            if (longest)
                *longest = c->itemText(i);
        }
    }
    return need - field.width();
}

// Each item of a pop-up fits its field: Qt cuts the chosen one at the field's
// edge, and the user may choose any.
void comboProblems(const QComboBox* c, QStringList& problems)
{
    QString longest;
    const int missing = comboShortfall(c, &longest);
    if (missing > 0)
        problems << QStringLiteral("%1: item \"%2\" needs %3 px more")
                        .arg(inputName(c), longest)
                        .arg(missing);
}

// The rows a list shows are whole: an item text that Qt elides (or that runs
// past the visible part of the list) is cut.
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
    const auto* header = qobject_cast<const QTreeView*>(view) ? static_cast<const QTreeView*>(view)->header()
                                                               : nullptr;
    int budget = 2000; // the walk looks at the rows in sight, not a whole album
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent) && budget > 0; ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                if (header && header->isSectionHidden(column))
                    continue;
                const QModelIndex index = model->index(row, column, parent);
                --budget;
                const QRect r = view->visualRect(index);
                if (r.isEmpty() || !r.intersects(viewport))
                    continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                QStyleOptionViewItem opt;
                opt.initFrom(view);
                opt.rect = r;
                opt.font = index.data(Qt::FontRole).isValid() ? qvariant_cast<QFont>(index.data(Qt::FontRole))
                                                               : view->font();
                opt.fontMetrics = QFontMetrics(opt.font);
                opt.text = text;
                opt.features = QStyleOptionViewItem::HasDisplay;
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
                room.setRight(std::min(r.right(), viewport.right()));
                room = room.adjusted(margin, 0, -margin, 0) & viewport;
                const QStringList lines = text.split(QLatin1Char('\n'));
                int wide = 0;
                // Qt lays the text out in fractions of a pixel and elides
                // what passes the room by any of them.
                const QFontMetricsF exact(opt.font);
                for (const QString& line : lines)
                    wide = std::max(wide, int(std::ceil(exact.horizontalAdvance(line))) + 1);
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
            const QModelIndex first = model->index(row, 0, parent);
            if (model->hasChildren(first) && !view->visualRect(model->index(0, 0, first)).isEmpty())
                walk(first);
        }
    };
    walk(view->rootIndex());
}

// The width `control` may use in its parent: a page of a page panel has its
// size only once it is turned to, so the panel's width counts.
int parentRoom(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    if (!parent)
        return QWIDGETSIZE_MAX;
    if (qobject_cast<const QStackedWidget*>(parent->parentWidget()))
        return parent->parentWidget()->width();
    return parent->width();
}

// Moves the controls that stand right of `control` on its row `dx` pixels
// further right, so `control` can grow by as much; false (nothing moved)
// when the row would leave its parent.
bool pushRowRight(QWidget* control, int dx)
{
    QWidget* parent = control->parentWidget();
    if (!parent)
        return false;
    const QRect g = control->geometry();
    QList<QWidget*> row;
    int right = g.right() + dx;
    for (QWidget* s : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect o = s->geometry();
        if (s == control || s->isWindow() || s->isHidden() || o.left() <= g.left() || o.top() > g.bottom() ||
            o.bottom() < g.top())
            continue;
        row << s;
        right = std::max(right, o.right() + dx);
    }
    if (right >= parentRoom(control))
        return false;
    for (QWidget* s : row)
        regrow(s, s->geometry().translated(dx, 0));
    return true;
}

// A line edit as tall as its font needs, and a short field for one word
// as wide as its word; the fields beside it on its row move over.
void fitField(QLineEdit* e)
{
    if (insideInputControl(e, e->window()) || e->displayText().isEmpty())
        return;
    if (!e->hasFocus())
        e->setCursorPosition(0);
    const QFontMetrics fm = e->fontMetrics();
    const int taller = fm.height() - fieldRoom(e).height();
    if (taller > 0)
        regrow(e, e->geometry().adjusted(0, -(taller / 2), 0, taller - taller / 2));
    const int wider = fm.horizontalAdvance(e->displayText()) - fieldRoom(e).width();
    if (wider > 0 && e->width() < kWordField && pushRowRight(e, wider))
        regrow(e, e->geometry().adjusted(0, 0, wider, 0));
}

// True when nothing stands on `control`'s row within `dx` pixels left of it.
bool rowFreeOnLeft(const QWidget* control, int dx)
{
    const QRect g = control->geometry();
    if (g.left() - dx < 0)
        return false;
    for (const QWidget* s : control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect o = s->geometry();
        if (s != control && !s->isWindow() && !s->isHidden() && o.left() < g.left() && o.right() >= g.left() - dx - 4 &&
            o.top() <= g.bottom() && o.bottom() >= g.top())
            return false;
    }
    return true;
}

// A pop-up as wide as its widest item: rightwards when its row has the room,
// else leftwards into free space.
void fitCombo(QComboBox* c)
{
    if (insideInputControl(c, c->window()) || !c->parentWidget())
        return;
    const int wider = comboShortfall(c, nullptr);
    if (wider <= 0)
        return;
    if (pushRowRight(c, wider))
        regrow(c, c->geometry().adjusted(0, 0, wider, 0));
    else if (rowFreeOnLeft(c, wider))
        regrow(c, c->geometry().adjusted(-wider, 0, 0, 0));
}

// A caption that grew into the field right of it: the field's left edge
// moves right of the text (its right edge stays), while the field keeps
// most of its width.
void keepClearOfFields(QLabel* label)
{
    // Controls hidden apart (the pages of a form that shows one at a time)
    // never stand together.
    QWidget* parent = label->parentWidget();
    if (!parent || label->isHidden())
        return;
    const QRect text = textBox(label).translated(label->pos()) & label->geometry();
    for (QWidget* s : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!isInputControl(s) || s->isHidden() || s->x() <= label->x() || !s->geometry().intersects(text))
            continue;
        QRect g = s->geometry();
        g.setLeft(text.right() + 4);
        if (g.width() * 3 >= s->width() * 2)
            regrow(s, g);
    }
}

const char* const kWidenToShowRows = "fw_widenToShowRows";

void widenList(QAbstractItemView* list)
{
    int missing = 0;
    listProblems(list, nullptr, &missing);
    QWidget* parent = list->parentWidget();
    if (missing <= 0 || !parent)
        return;
    const QRect g = list->geometry();
    for (QWidget* s : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (s == list || s->isWindow() || s->x() <= g.right())
            continue;
        EdgeLocks::reshape(parent, s, missing, 0, 0, 0);
        s->move(s->x() + missing, s->y());
    }
    EdgeLocks::reshape(parent, list, 0, 0, missing, 0);
    list->resize(g.width() + missing, g.height());
    if (parent->isWindow()) {
        EdgeLocks::growDesign(parent, QSize(missing, 0));
        const QSize need(parent->width() + missing, parent->height());
        if (parent->minimumSize() == parent->maximumSize())
            parent->setFixedSize(need);
        else
            parent->resize(need);
    }
}

} // namespace

bool hasMeasuredText(const QWidget* control)
{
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
    return buttonText(static_cast<const QAbstractButton*>(control));
}

QRect textRoom(const QWidget* control)
{
    if (!hasMeasuredText(control))
        return {};
    if (qobject_cast<const QPushButton*>(control)) {
        // The text may use the bevel's inside across, the whole height.
        const QRect room = buttonRoom(static_cast<const QAbstractButton*>(control));
        return QRect(room.left(), 0, room.width(), control->height());
    }
    return control->rect();
}

void fitText(QWidget* control)
{
    if (auto* e = qobject_cast<QLineEdit*>(control))
        return fitField(e);
    if (auto* c = qobject_cast<QComboBox*>(control))
        return fitCombo(c);
    if (auto* v = qobject_cast<QAbstractItemView*>(control); v && v->property(kWidenToShowRows).toBool())
        return widenList(v);
    if (!hasMeasuredText(control))
        return;
    const QRect room = textRoom(control);
    QRect text = textBox(control);
    if (room.contains(text)) {
        if (auto* label = qobject_cast<QLabel*>(control))
            keepClearOfFields(label);
        return;
    }
    QRect g = control->geometry();
    const QWidget* parent = control->parentWidget();
    const int parentWidth = parentRoom(control);
    auto* label = qobject_cast<QLabel*>(control);

    const int wider = std::max(0, room.left() - text.left()) + std::max(0, text.right() - room.right());
    if (wider > 0) {
        const bool rightAligned = label ? bool(QStyle::visualAlignment(label->layoutDirection(), label->alignment()) &
                                               Qt::AlignRight)
                                        : false;
        const bool centred = qobject_cast<QPushButton*>(control) ||
                             (label && (label->alignment() & Qt::AlignHCenter));
        QRect grown = g;
        if (rightAligned)
            grown.setLeft(g.left() - wider);
        else if (centred)
            grown.adjust(-(wider / 2), 0, wider - wider / 2, 0);
        else
            grown.setRight(g.right() + wider);
        const bool leaves = grown.left() < 0 || grown.right() >= parentWidth;
        if (label && (label->wordWrap() || leaves) && !isRich(label)) {
            // Wrap within the width the control has; it grows in height below.
            label->setWordWrap(true);
        } else if (leaves && !label && !qobject_cast<QPushButton*>(control) && parent && parent->isWindow() &&
                   grown.left() >= 0) {
            // A check box or radio button keeps the left edge it shares with
            // the ones above and below it; the window widens with it.
            g = grown;
        } else if (leaves && !label) {
            // A button at its parent's edge grows inwards.
            const int inside = std::clamp(grown.left(), 0, std::max(0, parentWidth - grown.width()));
            grown.moveLeft(inside);
            g = grown;
        } else {
            g = grown;
        }
        regrow(control, g);
        text = textBox(control);
    }
    const QRect roomNow = textRoom(control);
    const int taller = std::max(0, roomNow.top() - text.top()) + std::max(0, text.bottom() - roomNow.bottom());
    if (taller > 0) {
        g = control->geometry();
        const bool fromTop = label && (label->wordWrap() || (label->alignment() & Qt::AlignTop));
        if (fromTop)
            g.setBottom(g.bottom() + taller);
        else
            g.adjust(0, -(taller / 2), 0, taller - taller / 2);
        regrow(control, g);
    }
    if (label)
        keepClearOfFields(label);
}

int widthToShowItems(const QComboBox* popup)
{
    return popup->width() + comboShortfall(popup, nullptr);
}

void widenToShowRows(QAbstractItemView* list)
{
    list->setProperty(kWidenToShowRows, true);
}

void fitTexts(QWidget* root)
{
    for (QWidget* w : root->findChildren<QWidget*>())
        fitText(w);
}

void fitTextsPushingDown(QWidget* window)
{
    const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : controls) {
        const QRect before = w->geometry();
        fitText(w);
        const int grown = w->geometry().bottom() - before.bottom();
        if (grown <= 0)
            continue;
        for (QWidget* other : controls)
            if (other != w && other->y() >= before.bottom() - 2)
                other->move(other->x(), other->y() + grown);
        const QSize need(window->width(), window->height() + grown);
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(need);
        else
            window->resize(need);
    }
}

void keepTextsFitted(QWidget* window)
{
    window->installEventFilter(new FitOnShow(window));
    fitTexts(window);
}

void makeRoomFor(QLabel* label, const QStringList& texts)
{
    const QString shown = label->text();
    label->setWordWrap(true);
    for (const QString& text : texts) {
        label->setText(text);
        fitText(label);
    }
    label->setText(shown);
}

QStringList textFitProblems(QWidget* root)
{
    struct Seen {
        const QWidget* control;
        QRect part; // in root coordinates
    };
    QStringList problems;
    std::vector<Seen> seen;
    std::vector<Seen> inputs;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->width() <= 0 || w->height() <= 0)
            continue;
        // What the containers leave visible of the control.
        QRect clip = w->rect();
        for (const QWidget* p = w->parentWidget(); p && p != root->parentWidget(); p = p->parentWidget())
            clip &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
        if (clip.isEmpty())
            continue;
        if (auto* e = qobject_cast<const QLineEdit*>(w))
            lineEditProblems(e, clip, problems);
        if (auto* c = qobject_cast<const QComboBox*>(w))
            comboProblems(c, problems);
        if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && !insideInputControl(w, root))
            listProblems(v, &problems, nullptr);
        if (isInputControl(w) && !insideInputControl(w, root)) {
            inputs.push_back({w, QRect(w->mapTo(root, clip.topLeft()), clip.size())});
            continue;
        }
        if (!hasMeasuredText(w))
            continue;
        const QRect text = textBox(w);
        const QRect room = textRoom(w);
        if (!room.contains(text))
            problems << QStringLiteral("%1: text needs %2, control has %3")
                            .arg(nameOf(w), rectText(text), rectText(room));
        else if (!clip.contains(text))
            problems << QStringLiteral("%1: text %2 cut by its container (visible %3)")
                            .arg(nameOf(w), rectText(text), rectText(clip));
        if (insideInputControl(w, root))
            continue;
        const QRect part = visiblePart(w) & clip;
        if (!part.isEmpty())
            seen.push_back({w, QRect(w->mapTo(root, part.topLeft()), part.size())});
    }
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j)
            if (seen[i].part.intersects(seen[j].part))
                problems << QStringLiteral("%1 at %2 overlaps %3 at %4")
                                .arg(nameOf(seen[i].control), rectText(seen[i].part), nameOf(seen[j].control),
                                     rectText(seen[j].part));
    for (const Seen& text : seen)
        for (const Seen& input : inputs)
            if (text.part.intersects(input.part))
                problems << QStringLiteral("%1 at %2 overlaps %3 at %4")
                                .arg(nameOf(text.control), rectText(text.part), inputName(input.control),
                                     rectText(input.part));
    return problems;
}

} // namespace fw
