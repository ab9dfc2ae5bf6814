// Controls whose change handler runs also when code sets their value, as a
// user's change would. Qt signals only a real change and cannot tell code from
// the user; here the value is set with signals blocked and the bound handler
// is then called directly, once, before the setting code goes on.
#pragma once
#include <QString>
#include <functional>

class QAbstractButton;
class QObject;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace fw {

using Handler = std::function<void()>;

// Binds the control's action or change handler: it runs on the user's click,
// choice or edit, and on every set through the functions below. A second
// bind replaces the first.
void bindHandler(QAbstractButton* button, Handler handler);
void bindHandler(QComboBox* popup, Handler handler);
void bindHandler(QLineEdit* field, Handler handler);
void bindHandler(QPlainTextEdit* area, Handler handler);

// Check boxes, radio buttons and toggle buttons: the handler always runs. A
// radio button of an exclusive group can be cleared, leaving none selected.
void setState(QAbstractButton* button, bool on);
// Pop-ups: selects `index` (-1 selects nothing); the handler always runs.
void setIndex(QComboBox* popup, int index);
// Text fields and areas: the handler runs only when the text changes.
void setText(QLineEdit* field, const QString& text);
void setText(QPlainTextEdit* area, const QString& text);

// Runs the bound handler of `control` as a user's change would; nothing when
// it has none.
void runHandler(QObject* control);

} // namespace fw
