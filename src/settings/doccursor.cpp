#include "settings/doccursor.h"
#include "settings/textcodec.h"

#include <QRandomGenerator>
#include <algorithm>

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

quint64 powMod(quint64 base, qsizetype exponent)
{
    quint64 result = 1;
    while (exponent > 0) {
        if (exponent & 1)
            result = mulMod(result, base);
        base = mulMod(base, base);
        exponent >>= 1;
    }
    return result;
}

QString asciiLower(QString t)
{
    for (QChar& c : t)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return t;
}

} // namespace

Cursor::Cursor(const QString& text) : text_(text), folded_(asciiLower(text))
{
    // A base chosen per read, so no document can be made to collide.
    base_ = 256 + QRandomGenerator::global()->bounded(quint64(1) << 40);
    // One pass: the prefix hash up to each position, and for every "<" still
    // waiting for its ">" the prefix hash just after it.
    QList<std::pair<qsizetype, quint64>> open;
    quint64 prefix = 0;
    for (qsizetype i = 0; i < folded_.size(); ++i) {
        const QChar c = folded_[i];
        if (c == QLatin1Char('>')) {
            for (const auto& [at, before] : open) {
                const qsizetype length = i - at - 1;
                const quint64 h = addMod(prefix, kModulus - mulMod(before, powMod(base_, length)));
                tags_[{h, length}].append(at);
            }
            open.clear();
        }
        prefix = addMod(mulMod(prefix, base_), quint64(c.unicode()) + 1);
        if (c == QLatin1Char('<'))
            open.append({i, prefix});
    }
    work_ += folded_.size();
}

quint64 Cursor::hashOf(const QString& folded, qsizetype from, qsizetype length) const
{
    quint64 h = 0;
    for (qsizetype i = from; i < from + length; ++i)
        h = addMod(mulMod(h, base_), quint64(folded[i].unicode()) + 1);
    return h;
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
    const qsizetype length = folded.size() - 2;
    work_ += folded.size();
    const auto it = tags_.constFind({hashOf(folded, 1, length), length});
    if (it == tags_.constEnd())
        return -1;
    const QList<qsizetype>& at = it.value();
    for (auto p = std::lower_bound(at.begin(), at.end(), pos_); p != at.end(); ++p) {
        work_ += folded.size();
        if (QStringView(folded_).mid(*p, folded.size()) == folded)
            return *p;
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
