// Decoding the text of album files: UTF-8 where the bytes are valid UTF-8,
// otherwise Mac Roman, in which older albums were written.
#pragma once
#include <QByteArray>
#include <QString>

namespace albumdoc {
QString decodeAlbumText(const QByteArray& bytes);
QString fromMacRoman(const QByteArray& bytes);

// One element of an album document: "<key>value</key>". A value holding its
// own closing tag (which would end it early on reading) is escaped: a U+E000
// goes after every "<" that precedes "/" or U+E000. Every other value is
// written as it is; no earlier document holds that escape.
QString element(const QString& key, const QString& value);
// Undoes the escape of element(); a value without it comes back unchanged.
QString unescapeValue(const QString& value);
}
