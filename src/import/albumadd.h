// What the import windows do to the album when they add an image (the entry
// itself goes in through Vars::ArrayAppend): the preparation, the entry a
// file starts as, the unsaved mark, and the main list brought up to date.
#pragma once
#include <QString>

#include "settings/vars.h"

class FolderItem;
class OptionsPanel;

namespace importing {

// Before a window adds: what is typed in the main window's edit panel is
// stored, an album of only the placeholder entry is emptied, and the
// description order is composed from `panel`. False when the panel refused
// the order (it has said why): nothing is to be added.
bool prepareToAdd(OptionsPanel& panel);
// The entry an added `file` starts as under `outputName`: its path, the
// current description order and the rotation its picture asks for.
AlbumEntry entryFor(const FolderItem& file, const QString& outputName);
// After adding: the last entry selected and shown, step 1 ticked, the album
// marked as changed.
void finishAdding();

// No entry, or only the placeholder entry the arrays are created with.
bool albumHoldsNoImage();
// Marks the album as changed since it was saved.
void markModified();
// Rebuilds the main list and selects (and sets Main.lb to) the last entry.
void selectLast();

} // namespace importing
