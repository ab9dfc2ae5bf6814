// Texts that fit their controls. Forms give each control a place and a size
// measured for other fonts; at ours many captions are wider or taller. After a
// form is built, `fitTexts` grows every label, button, check box and radio
// button whose text does not fit (or lets a label's text wrap), keeping its
// place. `textFitProblems` lists what still does not fit or overlaps.
#pragma once
#include <QRect>
#include <QString>
#include <QStringList>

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
// fitText for every measured control inside `root`.
void fitTexts(QWidget* root);
// fitText for the controls of a small fixed form whose rows stand one under
// the other: a text that grows in height pushes the rows below it down, and
// the window grows by as much.
void fitTextsPushingDown(QWidget* window);
// fitTexts for `window` now and each time it is shown (texts set while it
// was hidden get their room too).
void keepTextsFitted(QWidget* window);
// Makes room in `label`, whose text changes while the window is open (a
// hover line, a progress line), for the longest of `texts`: it wraps and
// grows downwards, its window with it when it reaches the window's edge.
void makeRoomFor(QLabel* label, const QStringList& texts);

// Every measured, visible control inside `root` whose text does not fit its
// control (or is cut by a container), and every pair of such controls whose
// texts overlap, one line each, naming the controls by their texts.
QStringList textFitProblems(QWidget* root);

} // namespace fw
