#include "ftp/windows/ftpform.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include "framework/locks.h"

namespace ftpform {

void apply(QWidget* window, std::initializer_list<Place> form)
{
    for (const Place& p : form) {
        QWidget* control = window->findChild<QWidget*>(QLatin1String(p.name), Qt::FindDirectChildrenOnly);
        if (!control)
            continue;
        // No letter at all keeps the designed place: the control then stays
        // where it is drawn, which the lock table reads as left and top.
        fw::place(control, window, p.left, p.top, p.width, p.height, QString::fromLatin1(p.locks));
    }
}

QFont systemFont(int points)
{
    QFont f = QApplication::font();
    f.setPixelSize(points);
    return f;
}

QFont monoFont(int points)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(points);
    return f;
}

void appendLog(QTextEdit* log, const QString& text, int r, int g, int b)
{
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(QColor(r, g, b));
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    cursor.insertText(plain + QLatin1Char('\n'), format);
    log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
}

} // namespace ftpform
