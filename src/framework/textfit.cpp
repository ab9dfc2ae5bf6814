#include "framework/textfit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "framework/locks.h"
#include "framework/textmeasure.h"

namespace fw {
namespace {

using namespace measure;

// Grows `window` to `need` (never shrinking it), only as far as its screen
// has room; edge locks count from the larger design, so the controls keep
// their places.
void growWindow(QWidget* window, QSize need)
{
    const QSize now = window->size();
    need = need.boundedTo(roomOnScreen(window).expandedTo(now)).expandedTo(now);
    if (need == now)
        return;
    EdgeLocks::growDesign(window, need - now);
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(need);
    else
        window->resize(need);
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
    // controls keep their places.
    if (parent && parent->isWindow())
        growWindow(parent, parent->size().expandedTo(QSize(now.right() + 1 + 2, now.bottom() + 1 + 2)));
}

const char* const kFitWhenShown = "fw_fitWhenShown";

// Fits a window each time it is shown, and a control that was hidden when
// its window was fitted each time it is shown itself: a text set while it
// was hidden gets its room then, and a control never shown never grows the
// window.
class FitOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow())
            fitTexts(w);
        else if (w->isVisibleTo(w->window()))
            fitText(w);
        return false;
    }
};

const char* const kFitOnShowName = "fw_fitOnShow";

// The window's one fitting filter.
QObject* fitOnShowOf(QWidget* window)
{
    if (QObject* filter = window->findChild<QObject*>(QLatin1String(kFitOnShowName), Qt::FindDirectChildrenOnly))
        return filter;
    auto* filter = new FitOnShow(window);
    filter->setObjectName(QLatin1String(kFitOnShowName));
    return filter;
}

// Makes `control` fitted when it is shown, when it is of a kind that has
// a text to fit.
void fitWhenShown(QWidget* control)
{
    const bool hasText = qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control) ||
                         qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                         qobject_cast<QAbstractItemView*>(control);
    if (!hasText || control->property(kFitWhenShown).toBool())
        return;
    control->installEventFilter(fitOnShowOf(control->window()));
    control->setProperty(kFitWhenShown, true);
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

// The room on `text`'s row, right of it, before the next input control or
// the parent's edge, less the gap a text keeps.
int roomRightOf(const QWidget* label, const QRect& text)
{
    int right = parentRoom(label) - 1;
    for (const QWidget* s : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect o = s->geometry();
        if (s != label && isInputControl(s) && !s->isHidden() && o.left() > text.right() && o.top() <= text.bottom() &&
            o.bottom() >= text.top())
            right = std::min(right, o.left() - 1 - kGap);
    }
    return right - text.right();
}

// A caption that grew into (or up to) a field beside it: the field right of
// it moves its left edge right of the text, a text area or list under it its
// top edge below the text, while the field keeps most of its size. A caption
// that grew leftwards up to the field before it moves right, as far as its
// row has room, or that field's right edge moves back.
void keepClearOfFields(QLabel* label)
{
    // Controls hidden apart (the pages of a form that shows one at a time)
    // never stand together.
    QWidget* parent = label->parentWidget();
    if (!parent || label->isHidden())
        return;
    QRect text = textBox(label).translated(label->pos()) & label->geometry();
    if (text.isEmpty())
        return;
    for (QWidget* s : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect near = text.adjusted(-kGap, -kGap, kGap, kGap);
        if (!isInputControl(s) || s->isHidden() || !s->geometry().intersects(near))
            continue;
        QRect g = s->geometry();
        if (g.right() < text.left() && g.bottom() >= text.top() && g.top() <= text.bottom()) {
            const int need = g.right() + 1 + kGap - text.left();
            if (roomRightOf(label, text) >= need) {
                regrow(label, label->geometry().translated(need, 0));
                text.translate(need, 0);
                continue;
            }
            g.setRight(text.left() - 1 - kGap);
            if (g.width() * 3 >= s->width() * 2)
                regrow(s, g);
        } else if (s->x() > label->x()) {
            g.setLeft(text.right() + 1 + kGap);
            if (g.width() * 3 >= s->width() * 2)
                regrow(s, g);
        } else if (s->y() > label->y() && qobject_cast<QAbstractScrollArea*>(s)) {
            g.setTop(text.bottom() + 1 + kGap);
            if (g.height() * 3 >= s->height() * 2)
                regrow(s, g);
        }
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
    if (parent->isWindow())
        growWindow(parent, QSize(parent->width() + missing, parent->height()));
}

} // namespace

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
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isWindow())
            continue;
        if (w->isVisibleTo(w->window()))
            fitText(w);
        else
            fitWhenShown(w);
    }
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
        growWindow(window, QSize(window->width(), window->height() + grown));
    }
}

void keepTextsFitted(QWidget* window)
{
    window->installEventFilter(fitOnShowOf(window));
    fitTexts(window);
}

QSize roomOnScreen(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The frame the window manager puts round the window (none known before
    // the first show).
    const QSize frame = window->frameGeometry().size() - window->size();
    return screen->availableGeometry().size() - frame;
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

} // namespace fw
