// Decoding the text of album files: UTF-8 where the bytes are valid UTF-8,
// otherwise Mac Roman, in which older albums were written.
#pragma once
#include <QByteArray>
#include <QString>

namespace albumdoc {
QString decodeAlbumText(const QByteArray& bytes);
QString fromMacRoman(const QByteArray& bytes);
}
