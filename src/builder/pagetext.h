// Small text helpers of the pages the build writes: names put into links and pop-up calls, and writing a page file.
// HTML escaping and link encoding are pages' (pages/entities.h).
#pragma once
#include <QString>

#include "platform/folderitem.h"

namespace builder {

// Text inside a single-quoted JavaScript string in a double-quoted attribute.
QString jsArg(const QString& text);

// Writes `text` as UTF-8 through the file writer, replacing an older file;
// false (the older file untouched) when it could not.
bool writeTextFile(const FolderItem& file, const QString& text);

} // namespace builder
