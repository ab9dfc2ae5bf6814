// Small text helpers of the pages the build writes: numbers read from
// settings, the escaped title, names put into links, attributes and pop-up
// calls, and writing a page file.
#pragma once
#include <QString>

#include "platform/folderitem.h"

namespace builder {

// The leading decimal number of a text, 0 when there is none ("none" gives 0).
double val(const QString& text);

// The title with "&", the double quote, "<" and ">" written as entities.
QString escapedTitle(const QString& title);

// A file name as a fully encoded link target (vars.UrlEncode, which also
// encodes "%").
QString encodedLink(const QString& name);
// Text inside a double-quoted attribute value.
QString attr(const QString& text);
// Text inside a single-quoted JavaScript string in a double-quoted attribute.
QString jsArg(const QString& text);

// Writes `text` as UTF-8 through the file writer, replacing an older file;
// false (the older file untouched) when it could not.
bool writeTextFile(const FolderItem& file, const QString& text);

} // namespace builder
