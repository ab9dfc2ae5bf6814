// The text of an album entry's own image page.
#pragma once
#include <QString>

#include "platform/folderitem.h"

// The whole text of the image page of entry `index`, before the entity
// conversion: template pieces, head block, bars, the image (or the movie
// code) with its description, the visitor comments (block and form) and the
// footer. Cleans vars.JSRightClickMsg when right-click protection is on.
QString imagePageText(int index, const QString& name, const QString& description,
                      const FolderItem& source, const FolderItem& outputFolder);
