/*
 * Reads the maker's update reply. field cuts text at a delimiter without regard to case, and
 * StripTags gets an element's value from two field calls. Version reads three dotted numbers and
 * an optional alpha or beta suffix so isNewer can compare them, and isWebAddress checks the
 * addresses a reply names.
 */
#include "help/updatereply.h"

#include <QUrl>
#include <tuple>

#include "framework/numbers.h"

namespace update {

QString field(const QString& text, const QString& delimiter, int k)
{
    if (k < 1 || delimiter.isEmpty())
        return {};
    qsizetype start = 0;
    // Skips k − 1 delimiters: field("5.2.1 Beta 3", ".", 3) skips two and returns "1 Beta 3".
    for (int i = 1; i < k; ++i) {
        const qsizetype at = text.indexOf(delimiter, start, Qt::CaseInsensitive);
        if (at < 0)
            return {};
        start = at + delimiter.size();
    }
    const qsizetype end = text.indexOf(delimiter, start, Qt::CaseInsensitive);
    return text.mid(start, end < 0 ? -1 : end - start);
}

QString StripTags(const QString& page, const QString& name)
{
    // Field 2 is what follows the first opening tag, up to the next opening tag of the same name.
    const QString afterOpening = field(page, QLatin1Char('<') + name + QLatin1Char('>'), 2);
    return field(afterOpening, QStringLiteral("</") + name + QLatin1Char('>'), 1).trimmed();
}

namespace {

bool startsWithDigit(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t.at(0).isDigit();
}

} // namespace

Version Version::parse(const QString& text)
{
    Version v;
    const QString p1 = field(text, QStringLiteral("."), 1);
    const QString p2 = field(text, QStringLiteral("."), 2);
    const QString p3 = field(text, QStringLiteral("."), 3);
    if (!startsWithDigit(p1) || !startsWithDigit(p2) || !startsWithDigit(p3))
        return v;
    v.valid = true;
    v.major = fw::intAtStart(p1);
    v.minor = fw::intAtStart(p2);
    v.third = fw::intAtStart(p3);
    // What follows the third number names the stage and its number.
    qsizetype i = 0;
    const QString t = p3.trimmed();
    while (i < t.size() && t.at(i).isDigit())
        ++i;
    const QString rest = t.mid(i).trimmed();
    // "1beta4" leaves the rest "beta4", giving stage Beta and the number read from "4". A rest
    // that starts with neither word keeps Release, which is 2, so 5.2.1 Beta 3 is less than 5.2.1.
    for (const auto& [word, stage] : {std::pair{QStringLiteral("alpha"), Alpha}, std::pair{QStringLiteral("beta"), Beta}}) {
        if (rest.startsWith(word, Qt::CaseInsensitive)) {
            v.stage = stage;
            v.stageNumber = fw::intAtStart(rest.mid(word.size()));
        }
    }
    return v;
}

bool Version::operator<(const Version& o) const
{
    return std::tie(major, minor, third, stage, stageNumber)
        < std::tie(o.major, o.minor, o.third, o.stage, o.stageNumber);
}

bool isNewer(const QString& offered, const QString& running)
{
    const Version a = Version::parse(offered);
    const Version b = Version::parse(running);
    return a.valid && b.valid && b < a;
}

bool isWebAddress(const QString& address)
{
    // Addresses such as mailto: or file: fail on the scheme, and one with no host fails too.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace update
