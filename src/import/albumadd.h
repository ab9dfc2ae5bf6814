// What the import windows do to the album when they add an image: the six
// values of an entry appended together, the empty-album test, the unsaved
// mark, and the main list brought up to date.
#pragma once
#include <QString>

namespace importing {

struct Entry {
    QString contents, desc, sdesc, paths, options, rotation;
};

// Appends one entry to each of the six arrays, all values computed first.
void append(const Entry& entry);
// No entry, or only the placeholder entry the arrays are created with.
bool albumHoldsNoImage();
// Marks the album as changed since it was saved.
void markModified();
// Rebuilds the main list and selects (and sets Main.lb to) the last entry.
void selectLast();

} // namespace importing
