#include "framework/textfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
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
    if (!hasMeasuredText(control))
        return;
    const QRect room = textRoom(control);
    QRect text = textBox(control);
    if (room.contains(text))
        return;
    QRect g = control->geometry();
    const QWidget* parent = control->parentWidget();
    int parentWidth = parent ? parent->width() : QWIDGETSIZE_MAX;
    // A page of a page panel has its size only once it is turned to.
    if (parent && qobject_cast<const QStackedWidget*>(parent->parentWidget()))
        parentWidth = parent->parentWidget()->width();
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
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!hasMeasuredText(w) || !w->isVisibleTo(root) || w->width() <= 0 || w->height() <= 0)
            continue;
        const QRect text = textBox(w);
        const QRect room = textRoom(w);
        // What the containers leave visible of the control.
        QRect clip = w->rect();
        for (const QWidget* p = w->parentWidget(); p && p != root->parentWidget(); p = p->parentWidget())
            clip &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
        if (!room.contains(text))
            problems << QStringLiteral("%1: text needs %2, control has %3")
                            .arg(nameOf(w), rectText(text), rectText(room));
        else if (!clip.contains(text))
            problems << QStringLiteral("%1: text %2 cut by its container (visible %3)")
                            .arg(nameOf(w), rectText(text), rectText(clip));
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
    return problems;
}

} // namespace fw
