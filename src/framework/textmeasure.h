// How the fitting and its check measure controls: where a control's text and
// picture are drawn, which controls take input, what a field, a pop-up or a
// list lacks to show its texts. Used by textfit.cpp and textcheck.cpp only;
// the windows use `framework/textfit.h`.
#pragma once
#include <QRect>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace fw::measure {

// Fields narrower than this hold one word, shown whole.
constexpr int kWordField = 100;
// The least room, in pixels, between a text and a field beside it: closer,
// the two read as one.
constexpr int kGap = 3;

bool isRich(const QLabel* label);

// Controls that take input and draw their own frame: a text beside them must
// keep clear of it.
bool isInputControl(const QWidget* w);
// True when `w` is a part of an input control below `root` (a combo box's
// line edit, a list's viewport and what it holds).
bool insideInputControl(const QWidget* w, const QWidget* root);
// The control's class and object name, for a problem's line.
QString inputName(const QWidget* w);
QString rectText(const QRect& r);

// The room a line edit's text has: its contents less the margins Qt keeps
// free (two pixels on each side).
QRect fieldRoom(const QLineEdit* e);
// How much wider than its field a non-editable pop-up's widest item is
// (`longest` gets that item).
int comboShortfall(const QComboBox* c, QString* longest);
// The rows of a list that are cut: a text Qt elides or that runs past the
// list's visible part, a row below a list that cannot scroll. Each is a line
// in `problems` (when given); `shortfall` (when given) gets the most width a
// row lacks.
void listProblems(const QAbstractItemView* view, QStringList* problems, int* shortfall);

// Where a picture control (a canvas with a backdrop, a label showing a
// picture) draws its picture, see-through margins left out, in its own
// coordinates; empty for any other.
QRect picturePart(const QWidget* w);

// The width `control` may use in its parent: a page of a page panel has its
// size only once it is turned to, so the panel's width counts; a control
// standing in a group box (its sibling) stays inside the box's frame.
int parentRoom(const QWidget* control);
// The group box, a sibling of `control`, whose frame `control` stands in.
const QWidget* groupAround(const QWidget* control);

} // namespace fw::measure
