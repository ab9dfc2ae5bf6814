// What the server browser reads from the server's words: the current folder
// from the reply to PWD, the entries of a Unix long listing, and the counts it
// shows. Pure functions, so every layout a server sends can be tested alone.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace ftplisting {

// The items of the folder pop-up for a PWD reply text: "/" first, then each
// part of the quoted path after its leading "/" (empty parts kept). Without a
// quoted path only "/". A doubled quote inside the path is one quote.
QStringList pathItems(const QString& reply);
// True when the reply holds a quoted path (then the last item is selected).
bool hasQuotedPath(const QString& reply);
// The path that item `k` of the pop-up stands for: "/" for 0, else "/" and
// items 1..k joined by "/".
QString pathOfItem(const QStringList& items, int k);

struct Entry {
    QString name;
    bool folder = false;
    qint64 size = 0;
    bool operator==(const Entry&) const = default;
};

// One listing line: nothing for a line that gives no row (blank, too short,
// a name beginning with "."). Lines in the usual nine-field layout are read
// field by field; anything else by the column positions older servers use.
std::optional<Entry> parseLine(const QString& line);
// Every row of a listing whose lines end in CR LF or LF alone.
QList<Entry> parseListing(const QString& text);

// Reads a listing a slice of lines at a time, so a caller on the event loop
// can hand the loop back between slices. It keeps the bytes as received and
// turns into text only the lines of the slice being read, so no step copies
// or converts the whole listing. Reads what parseListing reads.
class ListingReader {
public:
    // A line longer than this names no entry any server lists (a name and a
    // link's target): it gives no row and is passed over unread.
    static constexpr qsizetype kMaxLineBytes = 16 * 1024;
    explicit ListingReader(QByteArray bytes) : bytes_(std::move(bytes)) {}
    explicit ListingReader(const QString& text) : bytes_(text.toUtf8()) {}
    // Parses up to `maxLines` more lines, but stops after the line that
    // reaches `maxBytes` of the listing, appending their rows to `out`;
    // returns the lines read.
    qsizetype read(QList<Entry>& out, qsizetype maxLines, qsizetype maxBytes = -1);
    bool atEnd() const { return pos_ > bytes_.size(); }
    // Bytes of the listing read so far.
    qsizetype bytesRead() const { return std::min(pos_, bytes_.size()); }
    // Lines read so far, up to the last that holds more than a line end.
    qsizetype lines() const { return lines_; }
    // Bytes of the listing turned into text so far.
    qsizetype bytesConverted() const { return converted_; }

private:
    QByteArray bytes_;
    qsizetype pos_ = 0;   // start of the next line; past the end once the last is read
    qsizetype month_ = 0; // the older servers' month column, carried from line to line
    qsizetype read_ = 0;  // lines read
    qsizetype lines_ = 0; // lines read up to the last that is not empty
    qsizetype converted_ = 0;
};

// A count with thousands separators: 1234567 -> "1,234,567".
QString grouped(qint64 n);
// A file size in whole kilobytes: 2097152 -> "2,048 k".
QString sizeText(qint64 bytes);

} // namespace ftplisting
