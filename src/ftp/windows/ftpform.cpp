#include "ftp/windows/ftpform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontDatabase>
#include <QList>
#include <QScrollBar>
#include <QTextCursor>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>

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

namespace {

// A transcript's writer: what comes faster than a few kilobytes a turn of
// the event loop waits, in order, for the next turns, so a host that sends a
// flood of text costs the window a bounded layout per turn and never a
// freeze. Lines longer than kLogLineChars go on in the next line, as each
// line is laid out whole whenever it changes.
class LogWriter : public QObject {
public:
    explicit LogWriter(QPlainTextEdit* log) : QObject(log), log_(log)
    {
        setObjectName(QStringLiteral("ftpformLogWriter"));
        nextTurn_.setSingleShot(true);
        nextTurn_.setInterval(0);
        connect(&nextTurn_, &QTimer::timeout, this, [this] {
            turn_ = 0;
            write();
        });
    }

    void add(const QString& text, const QColor& colour)
    {
        QString plain = text;
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        plain += QLatin1Char('\n');
        // Cut into lines of a bounded length, each ending in its line break.
        qsizetype at = 0;
        while (at < plain.size()) {
            const qsizetype end = plain.indexOf(QLatin1Char('\n'), at);
            const qsizetype cut = std::min(end - at + 1, kLogLineChars);
            QString line = plain.mid(at, cut);
            if (!line.endsWith(QLatin1Char('\n')))
                line += QLatin1Char('\n');
            waiting_.append({std::move(line), colour});
            waitingChars_ += waiting_.last().text.size();
            at += cut;
        }
        write();
    }

    // Lays out waiting lines up to the turn's share, the first of a turn always.
    void write()
    {
        if (waiting_.isEmpty() || turn_ >= kLogTurnChars) {
            if (!waiting_.isEmpty() && !nextTurn_.isActive())
                nextTurn_.start();
            return;
        }
        QTextCursor cursor(log_->document());
        cursor.movePosition(QTextCursor::End);
        qsizetype taken = 0;
        while (taken < waiting_.size() && turn_ < kLogTurnChars) {
            // Lines of one colour go in together.
            const QColor colour = waiting_[taken].colour;
            QString run;
            while (taken < waiting_.size() && waiting_[taken].colour == colour && turn_ < kLogTurnChars) {
                turn_ += waiting_[taken].text.size();
                waitingChars_ -= waiting_[taken].text.size();
                run += waiting_[taken].text;
                ++taken;
            }
            QTextCharFormat format;
            format.setForeground(colour);
            cursor.insertText(run, format);
        }
        waiting_.remove(0, taken);
        largest_ = std::max(largest_, turn_);
        log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
        if (!nextTurn_.isActive())
            nextTurn_.start();
    }

    qsizetype largest() const { return largest_; }
    qsizetype waitingChars() const { return waitingChars_; }

private:
    struct Line {
        QString text;
        QColor colour;
    };
    QPlainTextEdit* log_;
    QList<Line> waiting_;
    qsizetype waitingChars_ = 0;
    QTimer nextTurn_;        // the next turn of the event loop: a new share
    qsizetype turn_ = 0;     // characters laid out in this turn
    qsizetype largest_ = 0;  // the most of any turn
};

LogWriter* writerOf(QPlainTextEdit* log)
{
    auto* w = log->findChild<LogWriter*>(QStringLiteral("ftpformLogWriter"), Qt::FindDirectChildrenOnly);
    return w ? w : new LogWriter(log);
}

// Holds a window's update requests back while its owner is busy, so that
// it is painted once a tick. A request held leaves Qt's own "request sent"
// mark on the window, so no more come until the tick posts one.
class PaintPacer : public QObject {
public:
    PaintPacer(QWidget* window, std::function<bool()> busy) : QObject(window), window_(window), busy_(std::move(busy))
    {
        setObjectName(QStringLiteral("ftpformPaintPacer"));
        tick_.setSingleShot(true);
        connect(&tick_, &QTimer::timeout, this, [this] {
            QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        });
        window->installEventFilter(this);
    }

    int held() const { return held_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::UpdateRequest)
            return false;
        if (tick_.isActive())
            return true; // the tick posts it
        if (sincePaint_.isValid() && sincePaint_.elapsed() < kPaintTickMs && busy_()) {
            ++held_;
            tick_.start(int(kPaintTickMs - sincePaint_.elapsed()));
            return true;
        }
        sincePaint_.start();
        return false;
    }

private:
    QWidget* window_;
    std::function<bool()> busy_;
    QTimer tick_;
    QElapsedTimer sincePaint_;
    int held_ = 0;
};

} // namespace

void pacePainting(QWidget* window, std::function<bool()> busy)
{
    if (!window->findChild<PaintPacer*>(QStringLiteral("ftpformPaintPacer"), Qt::FindDirectChildrenOnly))
        new PaintPacer(window, std::move(busy));
}

int heldPaintings(QWidget* window)
{
    auto* p = window->findChild<PaintPacer*>(QStringLiteral("ftpformPaintPacer"), Qt::FindDirectChildrenOnly);
    return p ? p->held() : 0;
}

QString escapeControls(const QString& text)
{
    const auto control = [](QChar c) {
        const ushort u = c.unicode();
        return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7f;
    };
    if (std::none_of(text.begin(), text.end(), control))
        return text;
    QString shown;
    shown.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (control(c))
            shown += QStringLiteral("\\x") + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}

void appendLog(QPlainTextEdit* log, const QString& text, int r, int g, int b)
{
    writerOf(log)->add(escapeControls(text), QColor(r, g, b));
}

qsizetype largestLogTurn(QPlainTextEdit* log)
{
    return writerOf(log)->largest();
}

qsizetype logWaiting(QPlainTextEdit* log)
{
    return writerOf(log)->waitingChars();
}

} // namespace ftpform
