// What the import windows do to the album when they add an image (the entry
// itself goes in through Vars::ArrayAppend): the empty-album test, the
// unsaved mark, and the main list brought up to date.
#pragma once
#include <QString>

namespace importing {

// No entry, or only the placeholder entry the arrays are created with.
bool albumHoldsNoImage();
// Marks the album as changed since it was saved.
void markModified();
// Rebuilds the main list and selects (and sets Main.lb to) the last entry.
void selectLast();

} // namespace importing
