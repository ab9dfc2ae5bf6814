/*
 * Checks whether a build would write over one of the album's own source files. sourcePaths turns
 * colon paths into POSIX paths through the folder item lookup. sourceOverwrittenByOutput maps each
 * existing source's canonical path to its album position, lists every file the build may write,
 * canonicalizes each under the output folder, and returns the lowest matching position. A file
 * that does not exist canonicalizes to "", which is never a key, so only existing files can match.
 */
#include "builder/sourcecheck.h"

#include <QFileInfo>
#include <QHash>

#include "pages/navbar.h"
#include "settings/vars.h"

namespace builder {
namespace {

QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath(); // "" when it does not exist
}

} // namespace

QStringList sourcePaths(const QStringList& colonPaths)
{
    QStringList paths;
    paths.reserve(colonPaths.size());
    for (const QString& path : colonPaths)
        paths << GetFolderItemModule::GetFolderItemFromAbsolutePath(path).path();
    return paths;
}

int sourceOverwrittenByOutput(const QString& outFolder, const QStringList& names, const QStringList& sources,
                              const QString& indexName, const QString& suffix)
{
    QHash<QString, int> bySource;
    for (int i = 0; i < sources.size(); ++i) {
        const QString c = canonical(sources[i]);
        // When two entries reach the same file, for example through a link, the earlier position
        // is kept.
        if (!c.isEmpty() && !bySource.contains(c))
            bySource.insert(c, i);
    }
    // With no existing source nothing can match, so the output list is never built.
    if (bySource.isEmpty())
        return -1;

    QStringList outputs;
    for (const QString& name : names) {
        // A picture browsers cannot show is published under a name of its
        // own (a movie keeps its name, its thumbnail adds ".jpg").
        outputs << QStringLiteral("images/") + name << QStringLiteral("thumbnails/") + name
                << QStringLiteral("thumbnails/") + name + QStringLiteral(".jpg") << ImagePageName(name);
        if (const QString published = publishedPictureName(name); published != name)
            outputs << QStringLiteral("images/") + published;
    }
    for (const char* fixed : {"up.jpg", "left.jpg", "right.jpg", "pcreated.jpg", "ss.jpg", "sHome.jpg"})
        outputs << QLatin1String(fixed);
    outputs << indexName + suffix << QStringLiteral("slideshow") + suffix;
    // For 3 names this adds indexName + "1" through indexName + "4", each followed by suffix.
    for (int k = 1; k <= names.size() + 1; ++k)
        outputs << indexName + QString::number(k) + suffix;

    int first = -1;
    for (const QString& output : outputs) {
        const auto hit = bySource.constFind(canonical(outFolder + QLatin1Char('/') + output));
        // The outputs are not in album order, so the smallest hit is kept rather than the first
        // one found.
        if (hit != bySource.cend() && (first < 0 || hit.value() < first))
            first = hit.value();
    }
    return first;
}

} // namespace builder
