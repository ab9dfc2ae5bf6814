#include "settings/doccursor.h"
#include "settings/textcodec.h"

#include <QRandomGenerator>
#include <algorithm>
#include <limits>
#include <vector>

namespace albumdoc {

namespace {

constexpr quint64 kModulus = (quint64(1) << 61) - 1;

quint64 mulMod(quint64 a, quint64 b)
{
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    const quint64 folded = quint64(p & kModulus) + quint64(p >> 61);
    return folded >= kModulus ? folded - kModulus : folded;
}

quint64 addMod(quint64 a, quint64 b)
{
    const quint64 s = a + b;
    return s >= kModulus ? s - kModulus : s;
}

QString asciiLower(QString t)
{
    for (QChar& c : t)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return t;
}

// The key of a tag from the hash and the length of its text.
quint32 keyFrom(quint64 hash, qsizetype length)
{
    const quint64 mixed = hash + quint64(length) * 0x9E3779B97F4A7C15ull;
    return quint32(mixed ^ (mixed >> 32));
}

} // namespace

Cursor::Cursor(const QString& text) : text_(text), folded_(asciiLower(text))
{
    // A base chosen per read, so no document can be made to collide.
    base_ = 256 + QRandomGenerator::global()->bounded(quint64(1) << 40);
    index();
}

quint32 Cursor::keyOf(const QString& folded, qsizetype from, qsizetype length) const
{
    // Built from the back, the way the index meets the characters.
    quint64 h = 0;
    for (qsizetype i = from + length - 1; i >= from; --i)
        h = addMod(quint64(folded[i].unicode()) + 1, mulMod(h, base_));
    return keyFrom(h, length);
}

void Cursor::index()
{
    // Each ">" closes the "<"s since the ">" before it. Walking back from the
    // ">" to the first of them, the hash of the text after each "<" grows by
    // one character at a time, so every character is hashed once.
    const qsizetype n = folded_.size();
    if (n > qsizetype(std::numeric_limits<quint32>::max()))
        return;
    indexed_ = true;
    tags_.reserve(size_t(folded_.count(QLatin1Char('<'))));
    qsizetype firstOpen = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = folded_[i];
        if (c == QLatin1Char('<') && firstOpen < 0) {
            firstOpen = i;
        } else if (c == QLatin1Char('>') && firstOpen >= 0) {
            const size_t groupStart = tags_.size();
            quint64 h = 0;
            for (qsizetype j = i - 1; j >= firstOpen; --j) {
                const QChar d = folded_[j];
                if (d == QLatin1Char('<'))
                    tags_.push_back({keyFrom(h, i - j - 1), quint32(j)});
                h = addMod(quint64(d.unicode()) + 1, mulMod(h, base_));
            }
            work_ += i - firstOpen;
            std::reverse(tags_.begin() + qsizetype(groupStart), tags_.end());
            firstOpen = -1;
        }
    }
    work_ += n;
    // Ordered by key, positions rising within a key: a stable radix sort of
    // two 16-bit digits, each pass a count and a move of every record, so
    // the order costs a fixed number of steps per "<" whatever the text.
    std::vector<Tag> moved(tags_.size());
    std::vector<qsizetype> start(65537);
    for (int shift = 0; shift < 32; shift += 16) {
        std::fill(start.begin(), start.end(), 0);
        for (const Tag& t : tags_)
            ++start[((t.key >> shift) & 0xFFFF) + 1];
        for (size_t d = 1; d < start.size(); ++d)
            start[d] += start[d - 1];
        for (const Tag& t : tags_)
            moved[size_t(start[(t.key >> shift) & 0xFFFF]++)] = t;
        tags_.swap(moved);
        work_ += 2 * qint64(tags_.size());
    }
}

qsizetype Cursor::findChar(QChar c) const
{
    qsizetype& memo = c == QLatin1Char('<') ? nextLt_ : nextGt_;
    if (memo == -1 || memo >= pos_)
        return memo;
    const qsizetype at = folded_.indexOf(c, pos_);
    work_ += (at < 0 ? folded_.size() : at + 1) - pos_;
    memo = at;
    return at;
}

qsizetype Cursor::findTag(const QString& folded) const
{
    if (!indexed_) {
        const qsizetype at = folded_.indexOf(folded, pos_);
        work_ += (at < 0 ? folded_.size() : at + folded.size()) - pos_;
        return at;
    }
    const qsizetype length = folded.size() - 2;
    work_ += folded.size();
    const quint32 key = keyOf(folded, 1, length);
    auto p = std::lower_bound(tags_.begin(), tags_.end(), Tag{key, quint32(pos_)}, [](const Tag& a, const Tag& b) {
        return a.key != b.key ? a.key < b.key : a.at < b.at;
    });
    // The binary search: a step for each halving.
    for (size_t m = tags_.size(); m > 0; m >>= 1)
        ++work_;
    for (; p != tags_.end() && p->key == key; ++p) {
        work_ += folded.size();
        if (QStringView(folded_).mid(p->at, folded.size()) == folded)
            return p->at;
    }
    return -1;
}

qsizetype Cursor::find(const QString& t) const
{
    qsizetype at = -1;
    if (t.size() == 1 && (t[0] == QLatin1Char('<') || t[0] == QLatin1Char('>'))) {
        at = findChar(t[0]);
    } else if (t.size() >= 2 && t.startsWith(QLatin1Char('<')) && t.endsWith(QLatin1Char('>'))
               && t.indexOf(QLatin1Char('>')) == t.size() - 1) {
        at = findTag(asciiLower(t));
    } else {
        at = folded_.indexOf(asciiLower(t), pos_);
        work_ += (at < 0 ? folded_.size() : at + t.size()) - pos_;
    }
    return at < 0 ? 0 : at - pos_ + 1;
}

void Cursor::trimFront()
{
    while (pos_ < text_.size() && text_[pos_].isSpace())
        ++pos_;
}

bool Cursor::nextTagIs(const QString& tag) const
{
    const qsizetype b = find(QStringLiteral(">"));
    return b > 0 && b >= tag.size() && QStringView(folded_).mid(pos_ + b - tag.size(), tag.size()) == asciiLower(tag);
}

QString Cursor::field(const QString& openTag, const QString& closeTag)
{
    drop(find(QStringLiteral(">")));
    const QString value = take(find(closeTag) - 1);
    drop(openTag.size() + value.size() + 1);
    return albumdoc::unescapeValue(value);
}

namespace {
qint64 g_lastReadWork = 0;
}

qint64 lastReadWork()
{
    return g_lastReadWork;
}

void setLastReadWork(qint64 work)
{
    g_lastReadWork = work;
}

} // namespace albumdoc
