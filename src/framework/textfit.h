// Texts that fit their controls. Forms give each control a place and a size
// measured for other fonts; at ours many captions are wider or taller. After a
// form is built, `fitTexts` grows every label, button, check box and radio
// button whose text does not fit (or lets a label's text wrap), keeping its
// place. `textFitProblems` lists what still does not fit or overlaps.
#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QComboBox;
class QLabel;
class QWidget;

namespace fw {

// True for the controls whose text is measured: labels and buttons of every
// kind (push buttons, check boxes, radio buttons) with a text.
bool hasMeasuredText(const QWidget* control);

// Where `control` draws its text, laid out as the control lays it out, in the
// control's own coordinates (may stick out of the control); null when it has
// no measured text.
QRect textBox(const QWidget* control);
// The part of the control the text may use without being cut.
QRect textRoom(const QWidget* control);

// Grows `control` (and its designed rectangle, when edge locks place it) until
// its text fits: a single-line label, button or check box grows in width, to
// the left when its text is right-aligned; a label that would leave its parent
// wraps and grows in height instead.
void fitText(QWidget* control);
// A line edit grows to the height of its font, and a short one (for one
// word) to the width of its text; a pop-up grows to its widest item; the
// controls right of them on their row move over when the row has the room.
// A caption that grew into the field right of it pushes the field's left
// edge over. `fitText` does all of this for the kind of control it is given.
//
// The least width at which `popup` shows its widest item whole.
int widthToShowItems(const QComboBox* popup);
//
// Marks a list (a sidebar of program texts, not of the user's data) to grow
// in width, when its window is fitted, until its rows show whole; what stands
// right of it moves over and the window widens by as much.
void widenToShowRows(QAbstractItemView* list);
// fitText for every measured control inside `root` that shows with its
// window; one hidden then is fitted each time it is shown.
void fitTexts(QWidget* root);
// fitText for the controls of a small fixed form whose rows stand one under
// the other: a text that grows in height pushes the rows below it down, and
// the window grows by as much.
void fitTextsPushingDown(QWidget* window);
// fitTexts for `window` now and each time it is shown (texts set while it
// was hidden get their room too).
void keepTextsFitted(QWidget* window);
// The largest size `window` grows to for its texts: its screen's available
// geometry less the window's frame. A window never grows past it.
QSize roomOnScreen(const QWidget* window);
// Makes room in `label`, whose text changes while the window is open (a
// hover line, a progress line), for the longest of `texts`: it wraps and
// grows downwards, its window with it when it reaches the window's edge.
void makeRoomFor(QLabel* label, const QStringList& texts);

// Every measured, visible control inside `root` whose text does not fit its
// control (or is cut by a container, or runs past the frame of the group box
// it stands in), every pair of such controls whose texts overlap, every such
// control that overlaps an input control (line edit, pop-up, spin box, text
// area, list) or comes closer to it than two pixels, every picture (a canvas's
// backdrop, a label's picture) cut by a container or over a text, and every
// cut text of an input: a field's shown text, a pop-up item, a list row in
// sight or below the end of a list that cannot scroll. One line each, naming
// the controls by their texts.
QStringList textFitProblems(QWidget* root);

} // namespace fw
