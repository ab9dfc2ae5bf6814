/*
 * Escapes names for JavaScript strings inside HTML attributes, and writes page text through the
 * file writer.
 */
#include "builder/pagetext.h"

#include "platform/filewriter.h"

#include "pages/entities.h"

namespace builder {

QString jsArg(const QString& text)
{
    QString t = text;
    // Backslashes go first, so the escapes added after them are not doubled.
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'\'', QStringLiteral("\\'"));
    t.replace(u'\r', QStringLiteral("\\r"));
    t.replace(u'\n', QStringLiteral("\\n"));
    return htmlEscape(t);
}

bool writeTextFile(const FolderItem& file, const QString& text)
{
    return !file.isNull() && filewriter::write(file.path(), pageBytes(text)).ok;
}

} // namespace builder
