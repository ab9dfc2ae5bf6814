#include "pages/entities.h"

#include <array>
#include <new>

#include "framework/dialogs.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

constexpr std::array<NamedEntity, 74> kEntities{{
    // letter pairs
    {u'\u00E0', "&agrave;"}, {u'\u00C0', "&Agrave;"},
    {u'\u00E1', "&aacute;"}, {u'\u00C1', "&Aacute;"},
    {u'\u00E2', "&acirc;"},  {u'\u00C2', "&Acirc;"},
    {u'\u00E3', "&atilde;"}, {u'\u00C3', "&Atilde;"},
    {u'\u00E4', "&auml;"},   {u'\u00C4', "&Auml;"},
    {u'\u00E5', "&aring;"},  {u'\u00C5', "&Aring;"},
    {u'\u00E6', "&aelig;"},  {u'\u00C6', "&AElig;"},
    {u'\u00E8', "&egrave;"}, {u'\u00C8', "&Egrave;"},
    {u'\u00E9', "&eacute;"}, {u'\u00C9', "&Eacute;"},
    {u'\u00EA', "&ecirc;"},  {u'\u00CA', "&Ecirc;"},
    {u'\u00EB', "&euml;"},   {u'\u00CB', "&Euml;"},
    {u'\u00E7', "&ccedil;"}, {u'\u00C7', "&Ccedil;"},
    {u'\u00EC', "&igrave;"}, {u'\u00CC', "&Igrave;"},
    {u'\u00ED', "&iacute;"}, {u'\u00CD', "&Iacute;"},
    {u'\u00EE', "&icirc;"},  {u'\u00CE', "&Icirc;"},
    {u'\u00EF', "&iuml;"},   {u'\u00CF', "&Iuml;"},
    {u'\u00F1', "&ntilde;"}, {u'\u00D1', "&Ntilde;"},
    {u'\u00F2', "&ograve;"}, {u'\u00D2', "&Ograve;"},
    {u'\u00F3', "&oacute;"}, {u'\u00D3', "&Oacute;"},
    {u'\u00F4', "&ocirc;"},  {u'\u00D4', "&Ocirc;"},
    {u'\u00F5', "&otilde;"}, {u'\u00D5', "&Otilde;"},
    {u'\u00F6', "&ouml;"},   {u'\u00D6', "&Ouml;"},
    {u'\u00F8', "&oslash;"}, {u'\u00D8', "&Oslash;"},
    {u'\u0153', "&oelig;"},  {u'\u0152', "&OElig;"},
    {u'\u00F9', "&ugrave;"}, {u'\u00D9', "&Ugrave;"},
    {u'\u00FA', "&uacute;"}, {u'\u00DA', "&Uacute;"},
    {u'\u00FB', "&ucirc;"},  {u'\u00DB', "&Ucirc;"},
    {u'\u00FC', "&uuml;"},   {u'\u00DC', "&Uuml;"},
    {u'\u00FF', "&yuml;"},   {u'\u0178', "&Yuml;"},
    // single characters
    {u'\u00DF', "&szlig;"},
    {u'\u00B4', "&acute;"},
    {u'\u00A8', "&uml;"},
    {u'\u02C6', "&circ;"},
    {u'\u02DC', "&tilde;"},
    {u'\u00B8', "&cedil;"},
    {u'\u00B0', "&deg;"},
    {u'\u00A7', "&sect;"},
    {u'\u00B6', "&para;"},
    {u'\u00AE', "&reg;"},
    {u'\u00A9', "&copy;"},
    {u'\u00B1', "&plusmn;"},
    {u'\u00A5', "&yen;"},
    {u'\u00B5', "&micro;"},
    {u'\u00BF', "&iquest;"},
    {u'\u00A1', "&iexcl;"},
}};

// Entity of a character, or nullptr. Every table character but four lies in
// U+00A0..U+00FF, so that range is a direct lookup.
struct EntityLookup {
    std::array<const char*, 96> latin{};
    const char* lookup(char16_t c) const
    {
        if (c >= 0xA0 && c <= 0xFF)
            return latin[c - 0xA0];
        switch (c) {
        case 0x0152: return "&OElig;";
        case 0x0153: return "&oelig;";
        case 0x0178: return "&Yuml;";
        case 0x02C6: return "&circ;";
        case 0x02DC: return "&tilde;";
        default: return nullptr;
        }
    }
    EntityLookup()
    {
        for (const NamedEntity& e : kEntities)
            if (e.character >= 0xA0 && e.character <= 0xFF)
                latin[e.character - 0xA0] = e.entity;
    }
};

// Characters that pop-up window names must not hold: the listed punctuation,
// then the three that would end the JavaScript string or the attribute early.
constexpr char16_t kWindowNameRemovals[] = u"_ ./?,`~@$%^;:-()'\"\\";

} // namespace

const NamedEntity* namedEntityTable(int* count)
{
    if (count)
        *count = int(kEntities.size());
    return kEntities.data();
}

QString ReplaceUmlate(const QString& text)
{
    static const EntityLookup table;
    try {
        QString out;
        out.reserve(text.size() + text.size() / 8);
        for (QChar ch : text) {
            if (const char* entity = table.lookup(ch.unicode()))
                out += QLatin1String(entity);
            else
                out += ch;
        }
        return out;
    } catch (const std::bad_alloc&) {
        fw::Dialogs::get().message(QStringLiteral("Error in Umlate Converssion"));
        return {};
    }
}

QString FixName(const QString& name)
{
    const qsizetype last = name.lastIndexOf(QLatin1Char('.'));
    if (last <= 0)
        return name;
    QString out = name.left(last);
    out.remove(QLatin1Char('.'));
    return out + name.mid(last);
}

QString RemoveAllCharacter(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar ch : name) {
        bool drop = false;
        for (const char16_t* r = kWindowNameRemovals; *r; ++r)
            if (ch.unicode() == *r) {
                drop = true;
                break;
            }
        if (!drop)
            out += ch;
    }
    return out;
}

QString linkPath(const QString& name)
{
    QString t = name;
    t.replace(QLatin1Char('%'), QLatin1String("%25"));
    t.replace(QLatin1Char('#'), QLatin1String("%23"));
    t.replace(QLatin1Char('?'), QLatin1String("%3F"));
    // A ":" would let a name such as "javascript:x.jpg" read as a scheme.
    t.replace(QLatin1Char(':'), QLatin1String("%3A"));
    // Browsers read a backslash in a web or file address as "/".
    t.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return t;
}

QString UrlEncode(const QString& text)
{
    // "%" is encoded too, so that a name which already holds "%20" links to
    // itself and not to a name with a blank.
    // The name is encoded as it is: a blank at either end is part of the
    // file's name, and a link without it leads nowhere.
    const QString& t = text;
    QString out;
    out.reserve(t.size() + 16);
    for (QChar c : t) {
        switch (c.unicode()) {
        case '%': out += QStringLiteral("%25"); break;
        case '#': out += QStringLiteral("%23"); break;
        case '?': out += QStringLiteral("%3F"); break;
        case '=': out += QStringLiteral("%3D"); break;
        case '&': out += QStringLiteral("%26"); break;
        case '\t': out += QStringLiteral("%09"); break;
        case ' ': out += QStringLiteral("%20"); break;
        case '"': out += QStringLiteral("%22"); break;
        case '<': out += QStringLiteral("%3C"); break;
        case '>': out += QStringLiteral("%3E"); break;
        case '^': out += QStringLiteral("%5E"); break;
        case '{': out += QStringLiteral("%7B"); break;
        case '}': out += QStringLiteral("%7D"); break;
        case '[': out += QStringLiteral("%5B"); break;
        case ']': out += QStringLiteral("%5D"); break;
        case '|': out += QStringLiteral("%7C"); break;
        // A ":" would let a name such as "javascript:x.jpg" read as a scheme.
        case ':': out += QStringLiteral("%3A"); break;
        // Browsers read a backslash in a web or file address as "/".
        case '\\': out += QStringLiteral("%5C"); break;
        default: out += c;
        }
    }
    return out;
}

QString linkAttribute(const QString& name)
{
    return htmlEscape(linkPath(name));
}

QString htmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        switch (ch.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        case u'\'': out += QLatin1String("&#39;"); break;
        default: out += ch;
        }
    }
    return out;
}

bool isSafeAddress(const QString& address)
{
    // What a browser's address parser reads: controls and blanks at either
    // end dropped, tabs and line breaks inside removed.
    qsizetype begin = 0, end = address.size();
    while (begin < end && address[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && address[end - 1].unicode() <= 0x20)
        --end;
    QString read;
    read.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = address[i].unicode();
        if (c != u'\t' && c != u'\n' && c != u'\r')
            read += address[i];
    }
    // A ":" before any "/", "?" or "#" ends a scheme, or what some browser
    // may take for one: only the three kinds of address pass.
    const qsizetype colon = read.indexOf(QLatin1Char(':'));
    qsizetype pathStart = read.size();
    for (const QLatin1Char c : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')})
        if (const qsizetype at = read.indexOf(c); at >= 0 && at < pathStart)
            pathStart = at;
    if (colon >= 0 && colon < pathStart) {
        const QString scheme = read.left(colon).toLower();
        return scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("mailto");
    }
    // No scheme: a relative link, unless it names another host ("//host",
    // which browsers also read from backslashes).
    read.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return !read.startsWith(QLatin1String("//"));
}

QString addressAttribute(const QString& address)
{
    return isSafeAddress(address) ? htmlEscape(address) : QString();
}

QString unsafeAddressLine(const QString& what, const QString& address, const QString& outcome)
{
    constexpr qsizetype kShown = 200;
    QString shown = address.left(kShown);
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    if (address.size() > kShown)
        shown += QStringLiteral("...");
    return what + QStringLiteral(" \"") + shown + QStringLiteral("\" ") + outcome;
}

QString safeAddressRule()
{
    return QStringLiteral("The pages link only to http, https and mailto addresses and to relative links without a "
                          "scheme; an address such as \"javascript:\" or \"data:\" could run a script in the "
                          "visitor's browser.");
}

QString unsafeAddressMessage(const QString& what, const QString& address, const QString& outcome)
{
    return unsafeAddressLine(what, address, outcome) + appState.KCr + safeAddressRule();
}

QByteArray pageBytes(const QString& page)
{
    if (!vars.metaISO)
        return page.toUtf8();
    QByteArray out;
    out.reserve(page.size());
    for (const char32_t c : page.toUcs4()) {
        // 0x80 to 0x9F are left to references too: browsers read those
        // bytes of an ISO-8859-1 page as windows-1252 signs.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            out += char(c);
        else
            out += "&#" + QByteArray::number(uint(c)) + ';';
    }
    return out;
}
