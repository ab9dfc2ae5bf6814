/*
 * Collects the accepted image files under a folder by repeated passes over one worklist, each pass
 * replacing every folder in it by its accepted items appended at the end, until a pass finds no
 * folder. A set of canonical paths lets each folder expand once, so looping links end. The
 * optional counter is bumped for every directory entry listed.
 */
#include "import/folderscan.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "platform/filetypes.h"
#include "platform/folderitem.h"

namespace folderscan {

const QStringList& acceptedTypes()
{
    static const QStringList names{
        "image/jpeg", "image/gif", "image/pict", "image/png", "special/folder", "image/svg",
        "image/tiff", "image/x-bmp", "image/x-macpaint", "image/x-photoshop", "image/x-pict",
        "image/x-png", "image/x-tiff", "image/x-targa", "image/x-sgi", "image/x-rgb",
        "image/x-quicktime"};
    return names;
}

namespace {

struct Item {
    QString path;
    bool folder;
};

// The accepted, visible items of a folder in the order it lists them, each
// link taken as the item it leads to.
QList<Item> acceptedItems(const QString& folder, std::atomic<long long>* visited)
{
    QList<Item> out;
    // Hidden and System list every entry; only names beginning with a dot are then dropped, and
    // entries come sorted by name.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : entries) {
        if (visited)
            ++*visited;
        if (info.fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString path = info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
        if (path.isEmpty())
            continue; // a link that leads nowhere
        const FolderItem item(path);
        const QString type = FileTypes::typeOf(item);
        if (!acceptedTypes().contains(type, Qt::CaseInsensitive))
            continue;
        out.append({path, type == QLatin1String("special/folder")});
    }
    return out;
}

} // namespace

QStringList scan(const QString& folder, std::atomic<long long>* visited)
{
    FileTypes::all(); // the table is built before anything reads it
    // Position 0 holds the placeholder, as the passes count from 1.
    QList<Item> work{{QString(), false}, {folder, true}};
    QSet<QString> expanded;
    bool expandedOne = true;
    while (expandedOne) {
        expandedOne = false;
        // Example: the root holds a.jpg, Sub (with b.jpg) and c.png. The root is replaced by a,
        // Sub, c; Sub, reached later in the same pass, by b; the result is a, c, b. Removing at i
        // shifts the next item into i, which ++i skips; another pass, forced by expandedOne,
        // reaches it.
        for (qsizetype i = 1; i < work.size(); ++i) {
            if (!work[i].folder)
                continue;
            expandedOne = true;
            const QString path = work[i].path;
            const QString canonical = QFileInfo(path).canonicalFilePath();
            // A folder that cannot be resolved, or was expanded already, is removed without adding
            // anything.
            if (!canonical.isEmpty() && !expanded.contains(canonical)) {
                expanded.insert(canonical);
                work.append(acceptedItems(path, visited));
            }
            work.remove(i);
        }
    }
    QStringList files;
    files.reserve(work.size() - 1);
    for (qsizetype i = 1; i < work.size(); ++i)
        files << work[i].path;
    return files;
}

} // namespace folderscan
