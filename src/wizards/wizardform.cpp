#include "wizards/wizardform.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace wizardform {

HoverHelp::HoverHelp(QLabel* line, QObject* parent) : QObject(parent), line_(line) {}

void HoverHelp::add(QWidget* control, const QString& sentence)
{
    sentences_.insert(control, sentence);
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
