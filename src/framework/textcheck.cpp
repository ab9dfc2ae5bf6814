// The check the tests walk every window with: what a reader would find cut,
// covered or run together.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "framework/textfit.h"
#include "framework/textmeasure.h"

namespace fw {
namespace {

using namespace measure;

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
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    text = text.simplified();
    if (text.size() > 48)
        text = text.left(45) + QStringLiteral("...");
    QString kind = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        kind += QLatin1Char(' ') + w->objectName();
    return QStringLiteral("%1 \"%2\"").arg(kind, text);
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

} // namespace

QStringList textFitProblems(QWidget* root)
{
    struct Seen {
        const QWidget* control;
        QRect part; // in root coordinates
    };
    QStringList problems;
    std::vector<Seen> seen;
    std::vector<Seen> inputs;
    std::vector<Seen> pictures;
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
        if (const QRect picture = picturePart(w); !picture.isEmpty()) {
            if (!clip.contains(picture))
                problems << QStringLiteral("%1: picture %2 cut by its container (visible %3)")
                                .arg(inputName(w), rectText(picture), rectText(clip));
            if (const QRect shown = picture & clip; !shown.isEmpty())
                pictures.push_back({w, QRect(w->mapTo(root, shown.topLeft()), shown.size())});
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
        if (const QWidget* group = groupAround(w); group && textBox(w).translated(w->pos()).right() >= parentRoom(w))
            problems << QStringLiteral("%1: text runs past the frame of %2").arg(nameOf(w), nameOf(group));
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
    // A text keeps a gap from the field beside it, and no picture covers it.
    for (const Seen& text : seen) {
        const QRect near = text.part.adjusted(-kGap, -kGap, kGap, kGap);
        for (const Seen& input : inputs) {
            if (text.part.intersects(input.part))
                problems << QStringLiteral("%1 at %2 overlaps %3 at %4")
                                .arg(nameOf(text.control), rectText(text.part), inputName(input.control),
                                     rectText(input.part));
            else if (near.intersects(input.part))
                problems << QStringLiteral("%1 at %2 touches %3 at %4 (less than %5 px apart)")
                                .arg(nameOf(text.control), rectText(text.part), inputName(input.control),
                                     rectText(input.part))
                                .arg(kGap);
        }
        for (const Seen& picture : pictures)
            if (text.part.intersects(picture.part))
                problems << QStringLiteral("%1 at %2 is covered by the picture of %3 at %4")
                                .arg(nameOf(text.control), rectText(text.part), inputName(picture.control),
                                     rectText(picture.part));
    }
    return problems;
}

} // namespace fw
