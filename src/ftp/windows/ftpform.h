// The FTP windows' forms as data: each control's name, place, size and the
// window edges it keeps its distance to. Controls are created in code under
// their names; one call places them all.
#pragma once
#include <QFont>
#include <QString>
#include <functional>
#include <initializer_list>

class QPlainTextEdit;
class QWidget;

namespace ftpform {

struct Place {
    const char* name;
    int left, top, width, height;
    const char* locks; // "LTRB" letters; "" keeps no edge (moves with nothing)
};

// Places every control of `form` that `window` has a child of that name for.
void apply(QWidget* window, std::initializer_list<Place> form);

QFont systemFont(int points = 12);
QFont monoFont(int points = 12);

// Lines a transcript keeps: the oldest go as new ones come.
constexpr int kLogLines = 20000;
// Characters a transcript lays out in one turn of the event loop (a line
// begun is finished); what comes faster waits, in order, for the next turns.
constexpr qsizetype kLogTurnChars = 4096;
// A longer line goes on in the next line of the transcript.
constexpr qsizetype kLogLineChars = 1024;

// `text` with its control characters (NUL, ESC, BEL and the others but tab
// and line breaks) shown as \xNN, so what a server sends cannot act on the
// display or hide itself.
QString escapeControls(const QString& text);

// Appends `text` to a log in the colour (r, g, b), as plain text, each line
// ending in a line break, control characters escaped. Server text never
// becomes markup here.
void appendLog(QPlainTextEdit* log, const QString& text, int r, int g, int b);
// The most characters `log` laid out in one turn of the event loop.
qsizetype largestLogTurn(QPlainTextEdit* log);
// Characters appended to `log` still waiting for a turn.
qsizetype logWaiting(QPlainTextEdit* log);

// While `busy()` holds, `window` is painted at most once a tick of
// kPaintTickMs: what its controls show changes at once (texts, values), the
// screen catches up at the next tick, so a transfer that changes the status,
// bar and transcript many times a tick costs one painting, not one per turn
// of the event loop. Whatever changed last is painted within a tick.
constexpr int kPaintTickMs = 50;
void pacePainting(QWidget* window, std::function<bool()> busy);
// Paintings of `window` held back for the next tick so far (0 unpaced).
int heldPaintings(QWidget* window);

} // namespace ftpform
