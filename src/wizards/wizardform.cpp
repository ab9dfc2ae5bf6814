#include "wizards/wizardform.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

#include "framework/textfit.h"

namespace wizardform {

HoverHelp::HoverHelp(QLabel* line, QObject* parent) : QObject(parent), line_(line) {}

void HoverHelp::add(QWidget* control, const QString& sentence)
{
    sentences_.insert(control, sentence);
    // The line has room for each of its sentences, kept clear of the field
    // under it.
    fw::makeRoomFor(line_, {sentence});
    control->setAttribute(Qt::WA_Hover);
    control->installEventFilter(this);
}

bool HoverHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter)
        line_->setText(sentences_.value(watched));
    else if (event->type() == QEvent::Leave)
        line_->clear();
    return QObject::eventFilter(watched, event);
}

} // namespace wizardform
