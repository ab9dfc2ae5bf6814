/*
 * Decides whether a name read back from an album's file list may be kept: length and character
 * checks first, then each slash-separated part, so "a//b" or "a/" fails on an empty part.
 */
#include "platform/albumnames.h"

#include <QStringList>

namespace albumnames {

namespace {
constexpr int kMaxAlbumNameLength = 4096;
} // namespace

bool listable(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxAlbumNameLength)
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar(0x2028) || c == QChar(0x2029))
            return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    // Only the first part is compared, so "photos/comments" passes while "Comments/x" is refused.
    if (parts.first().compare(QLatin1String("comments"), Qt::CaseInsensitive) == 0)
        return false;
    for (const QString& part : parts)
        if (part.isEmpty() || part.startsWith(QLatin1Char('.')))
            return false;
    return true;
}

} // namespace albumnames
