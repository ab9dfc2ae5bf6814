// Text utilities every page writer shares: named HTML entities for accented
// letters and signs, page-name and pop-up window-name cleaning, and escaping
// of outside text (file names, picture metadata) before it goes into a page.
#pragma once
#include <QByteArray>
#include <QString>

// One entry of the named-entity table.
struct NamedEntity {
    char16_t character;
    const char* entity;
};

// The 74 characters that pages carry as named entities, in conversion order:
// the 29 letter pairs (lower case first), then the 16 single characters.
const NamedEntity* namedEntityTable(int* count);

// Every character of the table becomes its named entity; all other text,
// entities already present included, stays as it is. Converting twice gives
// the same text as converting once.
QString ReplaceUmlate(const QString& text);

// Deletes every dot of a name but the last ("photo.jpg.html" -> "photojpg.html").
QString FixName(const QString& name);

// Deletes the punctuation that cannot stand in a pop-up window name, which the
// index pages write between apostrophes inside a double-quoted attribute.
QString RemoveAllCharacter(const QString& name);

// Escapes "&", "<", ">" and both quotes, for outside text put into a
// page or into an attribute value.
QString htmlEscape(const QString& text);

// The two link encodings of the pages, both here. UrlEncode percent-encodes
// every character that is not safe in a link, "%" and blanks included; the
// index pages' links to image pages and thumbnails use it. linkPath writes a
// file name as a relative link almost unencoded: only "%", "#", "?" and ":"
// are percent-encoded, so the link still reaches the file; the image pages' src
// and the movie code use it. Neither leaves a ":", so no link they give can
// read as a URL scheme ("javascript:").
QString UrlEncode(const QString& text);

QString linkPath(const QString& name);
// The same, escaped for a double-quoted src or href attribute.
QString linkAttribute(const QString& name);

// Addresses taken from the settings or a received album (the home button's
// link, the logo's link, the style sheet, the button pictures given by
// address) stand in an href or src only when a browser cannot read them as
// script or data: an http, https or mailto address (letter case and the
// blanks and controls a browser drops ignored), or a link with no scheme that
// stays on the album's site (not "//host", which leaves it). Anything else,
// "javascript:", "data:" and "vbscript:" among them, is left out.
bool isSafeAddress(const QString& address);
// The address escaped for a double-quoted attribute, or "" when it is not safe.
QString addressAttribute(const QString& address);
// The message about an address the pages do not take: `what`, the address
// in quotes (shortened, its control characters shown as blanks), `outcome`
// ("can not be saved."), and on a line of its own the rule of which
// addresses they take (safeAddressRule).
QString unsafeAddressMessage(const QString& what, const QString& address, const QString& outcome);
QString unsafeAddressLine(const QString& what, const QString& address, const QString& outcome);
QString safeAddressRule();

// The bytes a page is written as. Pages are UTF-8; with the ISO-8859-1
// declaration on (vars.metaISO) they are written in ISO-8859-1 as declared,
// every character outside it as a numeric character reference ("&#8364;").
QByteArray pageBytes(const QString& page);
