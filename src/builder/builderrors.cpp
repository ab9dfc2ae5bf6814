/*
 * Keeps one build's failure state in file-level variables: the failed entries, the watched output
 * folder and whether it stopped taking files. startFailureCount resets it, and every report passes
 * through checkFolderFailure first.
 */
#include "builder/builderrors.h"

#include <QSet>

#include "framework/dialogs.h"
#include "builder/outputfolder.h"
#include "framework/guard.h"
#include "settings/vars.h"

namespace builder {
namespace {
QSet<int> failedEntries;
std::function<QString()> folderFailure;
QString failingFolder;
bool folderStopped = false;
} // namespace

bool checkFolderFailure()
{
    // The watcher is asked only until it first answers, so its message appears once.
    if (!folderStopped && folderFailure) {
        if (const QString why = folderFailure(); !why.isEmpty()) {
            folderStopped = true;
            fw::Dialogs::get().message(builder::unwritableMessage(failingFolder, why));
        }
    }
    return folderStopped;
}

void reportError(const QString& message)
{
    if (checkFolderFailure())
        return;
    if (vars.TooManyErrors >= 3)
        return;
    // The counter goes 1, 2, 3: the first two messages show alone, the third after the notice, and
    // from the fourth on nothing shows.
    vars.TooManyErrors += 1;
    if (vars.TooManyErrors == 3)
        fw::Dialogs::get().message(QStringLiteral("TooManyErrors additional messages supressed"));
    fw::Dialogs::get().message(message);
}

void watchFolderFailure(std::function<QString()> failure, const QString& folder)
{
    folderFailure = std::move(failure);
    failingFolder = folder;
}

void startFailureCount()
{
    folderFailure = nullptr;
    folderStopped = false;
    // Failures of the page texts and movies count towards the same limit.
    fw::setFailureReporter(&reportError);
    vars.TooManyErrors = 0;
    failedEntries.clear();
}

void entryFailed(int index, const QString& message)
{
    // A set, so an entry that fails twice still counts as one.
    failedEntries.insert(index);
    reportError(message);
}

int failedEntryCount()
{
    return int(failedEntries.size());
}

void reportFailedEntries(int entries)
{
    const int failed = failedEntryCount();
    // A folder that took no more files was named already: every entry after
    // it failed for that one reason.
    if (failed == 0 || folderStopped)
        return;
    // Two failures out of ten read "2 of 10 images could not be made completely. The album is not
    // finished."
    fw::Dialogs::get().message(QString::number(failed) + QStringLiteral(" of ") + QString::number(entries)
                               + (entries == 1 ? QStringLiteral(" image") : QStringLiteral(" images"))
                               + QStringLiteral(" could not be made completely. The album is not finished."));
}

} // namespace builder
