#include "framework/setvalue.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace fw {
namespace {

// The handler lives in a child object of the control, so it goes with it.
class HandlerHolder : public QObject {
public:
    HandlerHolder(QObject* control, Handler h) : QObject(control), handler(std::move(h))
    {
        setObjectName(QStringLiteral("fw_handler"));
    }
    Handler handler;
};

HandlerHolder* holderOf(QObject* control)
{
    return control->findChild<HandlerHolder*>(QStringLiteral("fw_handler"), Qt::FindDirectChildrenOnly);
}

void store(QObject* control, Handler handler)
{
    if (HandlerHolder* old = holderOf(control)) {
        old->handler = std::move(handler);
        return;
    }
    new HandlerHolder(control, std::move(handler));
}

} // namespace

void runHandler(QObject* control)
{
    if (HandlerHolder* h = holderOf(control)) {
        const Handler copy = h->handler; // the handler may rebind or delete
        if (copy)
            copy();
    }
}

void bindHandler(QAbstractButton* button, Handler handler)
{
    const bool first = !holderOf(button);
    store(button, std::move(handler));
    // clicked comes from the user only (mouse or keyboard), after the state changed.
    if (first)
        QObject::connect(button, &QAbstractButton::clicked, button, [button] { runHandler(button); });
}

void bindHandler(QComboBox* popup, Handler handler)
{
    const bool first = !holderOf(popup);
    store(popup, std::move(handler));
    if (first)
        QObject::connect(popup, &QComboBox::activated, popup, [popup] { runHandler(popup); });
}

void bindHandler(QLineEdit* field, Handler handler)
{
    const bool first = !holderOf(field);
    store(field, std::move(handler));
    if (first)
        QObject::connect(field, &QLineEdit::textEdited, field, [field] { runHandler(field); });
}

void bindHandler(QPlainTextEdit* area, Handler handler)
{
    const bool first = !holderOf(area);
    store(area, std::move(handler));
    // Code sets the text through setText below, with signals blocked, so what
    // reaches this signal is the user's typing.
    if (first)
        QObject::connect(area, &QPlainTextEdit::textChanged, area, [area] { runHandler(area); });
}

void setState(QAbstractButton* button, bool on)
{
    {
        const QSignalBlocker block(button);
        if (!on && button->isChecked()) {
            // An exclusive group refuses to clear its checked button.
            QButtonGroup* group = button->group();
            const bool groupExclusive = group && group->exclusive();
            const bool autoExclusive = button->autoExclusive();
            if (groupExclusive)
                group->setExclusive(false);
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(autoExclusive);
            if (groupExclusive)
                group->setExclusive(true);
        } else {
            button->setChecked(on);
        }
    }
    runHandler(button);
}

void setIndex(QComboBox* popup, int index)
{
    {
        const QSignalBlocker block(popup);
        popup->setCurrentIndex(index < popup->count() ? index : -1);
    }
    runHandler(popup);
}

void setText(QLineEdit* field, const QString& text)
{
    if (field->text() == text)
        return;
    {
        const QSignalBlocker block(field);
        field->setText(text);
        // A text longer than the field shows its start, not its end.
        field->setCursorPosition(0);
    }
    runHandler(field);
}

void setText(QPlainTextEdit* area, const QString& text)
{
    if (area->toPlainText() == text)
        return;
    {
        const QSignalBlocker block(area);
        area->setPlainText(text);
    }
    runHandler(area);
}

} // namespace fw
