// The batch import's walk of a folder tree: passes over a worklist that
// expand each folder in place, so a folder's own image files come before
// those of its sub-folders. Reads only the file system, so it may run on a
// worker thread.
#pragma once
#include <QStringList>
#include <atomic>

namespace folderscan {

// The seventeen type names an item must have to be taken.
const QStringList& acceptedTypes();

// The image files below `folder`, in the order of the passes. Dot-hidden
// items are skipped, links are followed, and each folder is expanded once
// (by its canonical path), so a link loop ends. `visited` counts the items
// looked at.
QStringList scan(const QString& folder, std::atomic<long long>* visited = nullptr);

} // namespace folderscan
