// The pieces of the version-2 album import that the version-1 layout import
// and the tests use as well.
#pragma once
#include <QString>

#include "settings/appstate.h"

struct AlbumModel;

namespace legacy {
// True for an album with no entry, or only the placeholder entry (no name,
// no path) the image arrays are created with.
bool holdsNoImage(const AlbumModel& m);
// How many fixed texts a value list of this highest index is padded with
// (the level for SetDefaultNewprefs; 0: none).
int paddingLevel(int highestIndex);
// Appends the fixed texts of `level` (1 to 5) to appState.prefs1.
void SetDefaultNewprefs(int level);
// Applies appState.prefs1 positions 1 to 105 to the settings; false when it
// failed part-way (a list that ends early, an arrow path naming no file).
bool LoadprefsCreate();
// Adds the records of a version-2 image list to the album image list; false
// when the user gave up a missing image or the list could not be read.
bool LoadPicList(const QString& text);
// The version-2 album import, without the keeping aside of the album that
// its callers do (albumdoc::AlbumRead): true only when a file was read whole.
// False when it did not complete (the file choice cancelled, a missing image
// given up, a failure of its own): the album must go back to what it was,
// also where the caller emptied it before asking for the file.
bool importVersion2(const QString& startAt = {});
} // namespace legacy
