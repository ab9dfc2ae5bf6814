#include "ftp/listing.h"

#include <QLocale>
#include <QRegularExpression>
#include <limits>

#include "framework/numbers.h"

namespace ftplisting {

namespace {

// The quoted path of a PWD reply, with "" read as one quote; nothing when the
// reply holds no complete quoted text.
std::optional<QString> quotedPath(const QString& reply)
{
    const qsizetype open = reply.indexOf(QLatin1Char('"'));
    if (open < 0)
        return std::nullopt;
    QString path;
    for (qsizetype i = open + 1; i < reply.size(); ++i) {
        if (reply[i] != QLatin1Char('"')) {
            path += reply[i];
            continue;
        }
        if (i + 1 < reply.size() && reply[i + 1] == QLatin1Char('"')) {
            path += QLatin1Char('"');
            ++i;
            continue;
        }
        return path;
    }
    return std::nullopt;
}

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool isMonth(const QString& word)
{
    for (const char* m : kMonths)
        if (word == QLatin1String(m))
            return true;
    return false;
}

bool allDigits(const QString& word)
{
    if (word.isEmpty())
        return false;
    for (QChar c : word)
        if (!c.isDigit())
            return false;
    return true;
}

struct Field {
    qsizetype start, end; // end is one past the field
};

// The first `n` blank-separated fields of `line`, with their positions.
QList<Field> fields(const QString& line, int n)
{
    QList<Field> out;
    qsizetype i = 0;
    while (out.size() < n) {
        while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
            ++i;
        if (i >= line.size())
            break;
        const qsizetype start = i;
        while (i < line.size() && line[i] != QLatin1Char(' ') && line[i] != QLatin1Char('\t'))
            ++i;
        out.append({start, i});
    }
    return out;
}

// The nine-field layout: type and rights, links, owner, group, size, month,
// day, time or year, then the name (which may hold blanks) after one blank.
std::optional<Entry> byFields(const QString& line)
{
    const QList<Field> f = fields(line, 8);
    if (f.size() < 8)
        return std::nullopt;
    auto word = [&](int k) { return line.mid(f[k].start, f[k].end - f[k].start); };
    if (!allDigits(word(4)) || !isMonth(word(5)) || !allDigits(word(6)))
        return std::nullopt;
    if (f[7].end + 1 >= line.size())
        return std::nullopt;
    Entry e;
    e.name = line.mid(f[7].end + 1);
    const QChar type = line[0];
    if (type == QLatin1Char('l')) {
        const qsizetype arrow = e.name.indexOf(QLatin1String(" -> "));
        if (arrow >= 0)
            e.name.truncate(arrow);
    }
    e.folder = type == QLatin1Char('d');
    e.size = e.folder ? 0 : word(4).toLongLong();
    return e;
}

// The column rule of older servers: the month token sets the date's place, the
// name starts four characters behind the time's ":" or 13 behind the month,
// and the size is the first word from character 32 on. `month` carries the
// month's place over from line to line. A line with no date (no month of its
// own, nor a time behind a carried one) has none of an entry's fields, such as
// a long "total" line or a bare name, and gives no row.
std::optional<Entry> byPositions(const QString& line, qsizetype& month)
{
    qsizetype m = -1;
    for (const char* name : kMonths) {
        const qsizetype at = line.indexOf(QLatin1Char(' ') + QLatin1String(name) + QLatin1Char(' '));
        if (at >= 0) {
            m = at + 1; // positions count from 1
            break;
        }
    }
    if (m > 0)
        month = m;
    const qsizetype colon = line.indexOf(QLatin1Char(':'), month > 0 ? month - 1 : 0);
    if (m <= 0 && (month <= 0 || colon < 0))
        return std::nullopt;
    QString name = colon >= 0 ? line.mid(colon + 4) : line.mid(month + 12);
    while (name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    Entry e;
    e.name = name;
    e.folder = line.startsWith(QLatin1Char('d'));
    if (!e.folder) {
        const QString rest = line.mid(31).trimmed();
        e.size = fw::intAtStart(rest.section(QLatin1Char(' '), 0, 0));
    }
    return e;
}

std::optional<Entry> parseLineFrom(const QString& raw, qsizetype& month)
{
    QString line = raw;
    while (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    if (line.trimmed().isEmpty() || line.size() <= 10)
        return std::nullopt;
    std::optional<Entry> e = byFields(line);
    if (!e)
        e = byPositions(line.trimmed(), month);
    if (!e || e->name.isEmpty() || e->name.startsWith(QLatin1Char('.')))
        return std::nullopt;
    return e;
}

} // namespace

QStringList pathItems(const QString& reply)
{
    QStringList items{QStringLiteral("/")};
    if (const std::optional<QString> path = quotedPath(reply))
        items += path->split(QLatin1Char('/')).mid(1);
    return items;
}

bool hasQuotedPath(const QString& reply)
{
    return quotedPath(reply).has_value();
}

QString pathOfItem(const QStringList& items, int k)
{
    if (k <= 0)
        return QStringLiteral("/");
    QString path;
    for (int i = 1; i <= k && i < items.size(); ++i)
        path += QLatin1Char('/') + items[i];
    return path;
}

std::optional<Entry> parseLine(const QString& line)
{
    qsizetype month = 0;
    return parseLineFrom(line, month);
}

QList<Entry> parseListing(const QString& text)
{
    QList<Entry> out;
    ListingReader reader(text);
    while (!reader.atEnd())
        reader.read(out, std::numeric_limits<qsizetype>::max());
    return out;
}

qsizetype ListingReader::read(QList<Entry>& out, qsizetype maxLines, qsizetype maxBytes)
{
    qsizetype lines = 0;
    const qsizetype start = pos_;
    while (lines < maxLines && pos_ <= bytes_.size() && (maxBytes < 0 || pos_ - start < maxBytes)) {
        qsizetype end = bytes_.indexOf('\n', pos_);
        if (end < 0)
            end = bytes_.size();
        const QByteArrayView raw(bytes_.constData() + pos_, end - pos_);
        if (raw.size() <= kMaxLineBytes) {
            const QString line = QString::fromUtf8(raw);
            converted_ += raw.size();
            if (std::optional<Entry> e = parseLineFrom(line, month_))
                out.append(*e);
        }
        ++read_;
        if (!raw.isEmpty() && raw != "\r")
            lines_ = read_;
        pos_ = end + 1;
        ++lines;
    }
    return lines;
}

QString grouped(qint64 n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

QString sizeText(qint64 bytes)
{
    return grouped((bytes + 512) / 1024) + QStringLiteral(" k");
}

} // namespace ftplisting
