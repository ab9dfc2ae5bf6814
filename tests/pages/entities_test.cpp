/*
 * Tests the text helpers behind the pages. These are entity conversion with ReplaceUmlate, dot and
 * character stripping for names, HTML escaping, URL encoding with the link helpers, pageBytes in
 * both charsets, and the check on settings addresses. The table test pins the table's shape: 74
 * distinct entries, the first 58 being lower- and upper-case pairs. literalConversion depends on
 * that shape to replay the conversion step by step. The random test then requires ReplaceUmlate to
 * match that replay on each text and to leave its own output unchanged.
 */
#include <QRandomGenerator>

#include "pages/entities.h"
#include "settings/vars.h"
#include "support/fixture.h"

using EntitiesTest = PellivoTest;

namespace {

// The conversion read literally: for each letter pair, find the first
// character that is either letter, replace that one place by the entity of
// its case and search again from the start; then replace every occurrence of
// each single character.
QString literalConversion(QString text)
{
    // The count is written through the pointer, and entries from 0 to count-1 are valid.
    int count = 0;
    const NamedEntity* table = namedEntityTable(&count);
    // The 29 letter pairs are handled one pair at a time. The earliest character of either case is
    // replaced by the entity of its own case, and the scan starts again from the beginning. It
    // stops once neither case is left in the text.
    for (int i = 0; i < 58; i += 2) {
        const QChar lower(table[i].character), upper(table[i + 1].character);
        for (;;) {
            qsizetype at = -1;
            for (qsizetype k = 0; k < text.size(); ++k)
                if (text[k] == lower || text[k] == upper) {
                    at = k;
                    break;
                }
            if (at < 0)
                break;
            text.replace(at, 1, QLatin1String(text[at] == lower ? table[i].entity : table[i + 1].entity));
        }
    }
    // Entries from 58 onward are single characters, and QString::replace swaps every occurrence of
    // each one in one call.
    for (int i = 58; i < count; ++i)
        text.replace(QChar(table[i].character), QLatin1String(table[i].entity));
    return text;
}

} // namespace

TEST_F(EntitiesTest, TableHasTheSeventyFourCharactersOnce)
{
    int count = 0;
    const NamedEntity* table = namedEntityTable(&count);
    // The pairing loop below and literalConversion both assume this exact size and the 58-entry
    // pair block.
    ASSERT_EQ(count, 74);
    QSet<char16_t> seen;
    for (int i = 0; i < count; ++i) {
        EXPECT_FALSE(seen.contains(table[i].character)) << table[i].entity;
        seen.insert(table[i].character);
        // Every entity must start with '&' to be an entity reference at all.
        EXPECT_EQ(table[i].entity[0], '&');
    }
    // Each pair is a lower-case letter and its upper-case partner.
    for (int i = 0; i < 58; i += 2)
        EXPECT_EQ(QChar(table[i].character).toUpper(), QChar(table[i + 1].character)) << table[i].entity;
}

TEST_F(EntitiesTest, ConvertsTableCharactersAndNothingElse)
{
    // Each case gives an input and the exact output, covering both cases of a pair, ß with plain
    // "SS", symbols, characters that are not in the table, and text that is already markup.
    const struct {
        QString in, out;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("À la à"), QStringLiteral("&Agrave; la &agrave;")},
        {QStringLiteral("ÿŸ Œuvre œ"), QStringLiteral("&yuml;&Yuml; &OElig;uvre &oelig;")},
        {QStringLiteral("Straße SS"), QStringLiteral("Stra&szlig;e SS")},
        {QStringLiteral("20°C ±1 µm © ® § ¶ ¥ ¿¡ ´¨ˆ˜¸"),
         QStringLiteral("20&deg;C &plusmn;1 &micro;m &copy; &reg; &sect; &para; &yen; &iquest;&iexcl; "
                        "&acute;&uml;&circ;&tilde;&cedil;")},
        // Outside the table: passes through.
        {QStringLiteral("ý Ý € £ “q” – — ™ \u00A0 ✓ 😀"), QStringLiteral("ý Ý € £ “q” – — ™ \u00A0 ✓ 😀")},
        // Markup and existing entities are left alone; conversion reaches
        // into attributes and scripts alike.
        {QStringLiteral("&amp; &nbsp; &eacute; <a title=\"é\">x</a><script>alert('ü')</script>"),
         QStringLiteral("&amp; &nbsp; &eacute; <a title=\"&eacute;\">x</a><script>alert('&uuml;')</script>")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceUmlate(c.in), c.out) << c.in.toStdString();
}

TEST_F(EntitiesTest, OnePassMatchesTheLiteralAlgorithmAndIsIdempotent)
{
    int count = 0;
    const NamedEntity* table = namedEntityTable(&count);
    QList<QChar> alphabet;
    for (int i = 0; i < count; ++i)
        alphabet << QChar(table[i].character);
    // Table characters are mixed with ASCII letters, '&', ';', quotes, markup signs, line breaks
    // and characters outside the table. That way random texts can look like entities or markup, as
    // the output does.
    for (QChar c : QStringLiteral("aAeE sS&;<>\"'\r\n0ýÝ€\u00A0"))
        alphabet << c;

    // A fixed seed makes every run use the same 500 texts, so a failing input can be reproduced
    // from its printed text.
    QRandomGenerator rng(20261213);
    for (int round = 0; round < 500; ++round) {
        QString text;
        // The length can be zero, so the empty text is among the inputs.
        const int length = rng.bounded(0, 60);
        for (int k = 0; k < length; ++k)
            text += alphabet[rng.bounded(alphabet.size())];
        const QString once = ReplaceUmlate(text);
        ASSERT_EQ(once, literalConversion(text)) << text.toStdString();
        // Converting the output again must change nothing, so text that has already been converted
        // can pass through the conversion twice without its entities being doubled.
        ASSERT_EQ(ReplaceUmlate(once), once) << text.toStdString();
    }
}

TEST_F(EntitiesTest, FixNameKeepsOnlyTheLastDot)
{
    // FixName removes every dot except the last one. For example, "..x" becomes ".x", and
    // ".hidden" is untouched because its only dot is already the last.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},           {"a.b.c", "ab.c"},   {"photo.jpg.html", "photojpg.html"},
        {"photo.html", "photo.html"}, {"photo", "photo"}, {"a.b.", "ab."},
        {"..x", ".x"},      {".hidden", ".hidden"}, {"Été 2009.jpg.html", "Été 2009jpg.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(EntitiesTest, RemoveAllCharacterMakesASafeWindowName)
{
    // Blanks, the punctuation shown, quotes and the backslash are removed. Letters, accented
    // letters included, and & # ! + = are kept.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"My Photo (1).jpg", "MyPhoto1jpg"},
        {"_ ./?,`~@$%^;:-()", ""},
        {"a&b#c!d+e=f", "a&b#c!d+e=f"},
        {"Crème brûlée.jpg", "Crèmebrûléejpg"},
        // Characters that would end the name's string or attribute early.
        {"Ann's \"best\" \\shot", "Annsbestshot"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveAllCharacter(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(EntitiesTest, HtmlEscapeCoversMarkupAndQuotes)
{
    // Five characters are escaped, the apostrophe as "&#39;". Non-ASCII text such as "é" is left
    // as it is.
    EXPECT_EQ(htmlEscape(QStringLiteral("<script>alert(\"x\" & 'y')</script> é")),
              QStringLiteral("&lt;script&gt;alert(&quot;x&quot; &amp; &#39;y&#39;)&lt;/script&gt; é"));
    EXPECT_EQ(htmlEscape(QString()), QString());
}

TEST_F(EntitiesTest, UrlEncoding)
{
    // Blanks, markup signs, brackets, tabs and "%" are percent-encoded, while "/", parentheses,
    // "+", ",", ";", apostrophes and UTF-8 letters pass through. Encoding "%" keeps a name that
    // contains "%20" pointing at itself.
    const std::pair<const char*, const char*> cases[] = {
        // Blanks at the ends are part of the name and are encoded too.
        {"  Trip #2 {Rome & Paris}.html ", "%20%20Trip%20%232%20%7BRome%20%26%20Paris%7D.html%20"},
        {"a=b?c|d^e<f>\"g\" [x]", "a%3Db%3Fc%7Cd%5Ee%3Cf%3E%22g%22%20%5Bx%5D"},
        {"", ""},
        {"   ", "%20%20%20"},
        {"a\tb", "a%09b"},
        // "%" is encoded, so a name holding "%20" links to itself
        {"100%.html", "100%25.html"},
        {"a%20b.jpg", "a%2520b.jpg"},
        // A browser reads a backslash as "/".
        {"back\\slash.jpg", "back%5Cslash.jpg"},
        {"caf\xc3\xa9/(x)+y,z;w'v_u-t.jpg", "caf\xc3\xa9/(x)+y,z;w'v_u-t.jpg"},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(UrlEncode(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(EntitiesTest, NoLinkReadsAsAUrlScheme)
{
    // Each colon becomes "%3A", so no part before it can be read as a URL scheme. All three
    // helpers give the same result for these names.
    const std::pair<const char*, const char*> cases[] = {
        {"javascript:alert(1);x.jpg", "javascript%3Aalert(1);x.jpg"},
        {"mailto:a@b.jpg", "mailto%3Aa@b.jpg"},
        {"a:b:c.jpg", "a%3Ab%3Ac.jpg"},
        {"plain.jpg", "plain.jpg"},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(linkPath(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
        EXPECT_EQ(UrlEncode(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
        EXPECT_EQ(linkAttribute(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    }
}

TEST_F(EntitiesTest, PageBytesAreWhatThePageDeclares)
{
    // The text mixes characters inside Latin-1 (ý, U+0085) with characters outside it (€, curly
    // quotes, an emoji outside the Basic Multilingual Plane) and plain markup.
    const QString text = QStringLiteral("5\u20AC, \u00FD, \u201Ccurly\u201D \U0001F30A \u0085<b>");
    vars.metaISO = false;
    // When the page does not declare ISO-8859-1, its bytes are plain UTF-8.
    EXPECT_EQ(pageBytes(text), text.toUtf8());
    vars.metaISO = true;
    // When ISO-8859-1 is declared, printable Latin-1 characters become single bytes and everything
    // else becomes a decimal character reference. U+0085 is written as &#133;, and the emoji as
    // one reference to its code point (127754), not two surrogates. Markup is left alone.
    EXPECT_EQ(pageBytes(text), QByteArray("5&#8364;, \xFD, &#8220;curly&#8221; &#127754; &#133;<b>"));
    EXPECT_EQ(pageBytes(QString()), QByteArray());
}

// Addresses from the settings: only web and mail addresses and links that stay
// on the site may stand in an href or src, however a browser would read them.
TEST_F(EntitiesTest, OnlyWebMailAndRelativeAddressesAreSafe)
{
    // Leading or trailing blanks, and tabs or line breaks inside the scheme, do not hide it.
    // Addresses that begin with two slashes or backslashes in any mix are refused, while relative,
    // root, fragment and empty addresses pass.
    const struct {
        const char* address;
        bool safe;
    } cases[] = {
        {"javascript:alert(1)", false},
        {" JaVaScRiPt:x", false},
        {"\t\njavascript:x", false},
        {"java\tscript:x", false},
        {"java\nscript:x", false},
        {"java\rscript:x", false},
        {"javascript:x ", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"vbscript:msgbox", false},
        {"jar:http://x/y!/z", false},
        {"//evil.example", false},
        {"\\\\evil.example", false},
        {"/\\evil.example", false},
        {" //evil.example", false},
        {"\xc2\xa0javascript:x", false}, // a no-break space is no blank to a browser: no scheme either
        {"http://ok", true},
        {"https://ok", true},
        {"HTTPS://ok/page?x=1#top", true},
        {" http://ok ", true},
        {"mailto:a@b", true},
        {"page.html", true},
        {"../up.html", true},
        {"/index.html", true},
        {"folder/page.html?q=a:b#c:d", true},
        {"#top", true},
        {"", true},
    };
    for (const auto& c : cases) {
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(isSafeAddress(address), c.safe) << c.address;
        // addressAttribute gives the HTML-escaped address when it is safe and an empty string when
        // it is not.
        EXPECT_EQ(addressAttribute(address), c.safe ? htmlEscape(address) : QString()) << c.address;
    }
    EXPECT_EQ(addressAttribute(QStringLiteral("http://ok/?a=1&b=\"2\"")),
              QStringLiteral("http://ok/?a=1&amp;b=&quot;2&quot;"));
}
