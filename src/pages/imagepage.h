// The per-image step of the album build: the full-size image, the thumbnail
// and the image's own page, each appended to the upload list as written.
#pragma once
#include <QString>

#include "platform/folderitem.h"

// Makes album entry `index` under its output `name`. `description` comes in as
// the index cell's text and goes out as the page's description text (left as
// it came when no page is written). `pageNumber` is the 0-based index page
// holding the thumbnail. Failures go through the build's error limit.
void imgCreate(int index, QString& description, const QString& name, int pageNumber);

// The whole text of the image page of entry `index`, before the entity
// conversion: template pieces, head block, bars, the image (or the movie
// code) with its description, the visitor comments (block and form) and the
// footer. Cleans vars.JSRightClickMsg when right-click protection is on.
QString imagePageText(int index, const QString& name, const QString& description,
                      const FolderItem& source, const FolderItem& outputFolder);
