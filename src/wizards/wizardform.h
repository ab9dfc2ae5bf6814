// What the three wizard windows share: the help line that explains the
// control under the pointer.
#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>

class QLabel;

namespace wizardform {

// Writes a control's sentence into a help label when the pointer enters the
// control, and empties the label when it leaves.
class HoverHelp : public QObject {
public:
    HoverHelp(QLabel* line, QObject* parent);
    void add(QWidget* control, const QString& sentence);
    QString sentenceOf(const QWidget* control) const { return sentences_.value(control); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* line_;
    QHash<const QObject*, QString> sentences_;
};

} // namespace wizardform
