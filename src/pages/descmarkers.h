// Description markers: placeholders in descriptions and watermark texts that
// stand for data of an image's source file (name, size, type, date, pixel
// size, Exif and IPTC fields), and the size numbers of an automatic
// description brought up to date for the output image.
#pragma once
#include <QString>

#include "platform/folderitem.h"

// A byte count in kilobytes with the number pattern "#.##" and " kb":
// 2560 gives "2.5 kb", 2048 "2. kb", 512 ".5 kb".
QString fileSizeText(quint64 bytes);

// The automatic description's size text, "Size: " + kilobytes rounded up + "k".
QString sizeText(qint64 bytes);

// The markers of `text` filled from the source file of album entry `index`,
// for a page: values read from the file are HTML-escaped and line breaks
// become "<BR>". Failures count against the build's error limit and give "".
QString CreateNewDesc(int index, const QString& text);

namespace prefs {
// The markers of `text` filled from `file`, as plain text for a watermark;
// line breaks are left alone. Failures show a message and give "".
QString CreateNewDesc(const FolderItem& file, const QString& text);
} // namespace prefs

// The long description of album entry `index`, with the size texts of its
// automatic description ("Size: Nk" and "W Pixels by H Pixels") changed from
// the source file's numbers to those of `outputImage`.
QString InOption2(const FolderItem& outputImage, int index, int newWidth, int newHeight, int oldWidth,
                  int oldHeight);
