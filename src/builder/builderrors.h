// The build's limit on error messages: every routine of a build that meets a
// failure reports it here, and at most three messages appear per build. The
// album entries that could not be made are counted for the build's end.
#pragma once
#include <QString>
#include <functional>

namespace builder {

// Counts one failure in vars.TooManyErrors and shows `message` while fewer
// than three have been shown; the third is preceded by the notice that
// further messages are suppressed.
void reportError(const QString& message);

// Where the build learns that its output folder takes no more files (a full
// or read-only disk): `failure` answers why, empty while it does. Once it
// answers, the next failure reported shows the one message naming the folder
// and why, and every failure after it is dropped: they all have that cause.
// Cleared by startFailureCount.
void watchFolderFailure(std::function<QString()> failure, const QString& folder);
// True once the folder failed: its message is shown then, once, and the
// build stops.
bool checkFolderFailure();

// A fresh count for a new build: no message shown, no entry failed; the
// lower layers' failures (fw::reportFailure) go into the limit from here on.
void startFailureCount();

// Album entry `index` (its image, thumbnail or page) could not be made;
// `message` goes through reportError. An entry is counted once however many
// of its files failed.
void entryFailed(int index, const QString& message);
int failedEntryCount();

// The build's closing word when entries could not be made: the count, shown
// whatever the limit says; nothing when every entry was made.
void reportFailedEntries(int entries);

} // namespace builder
