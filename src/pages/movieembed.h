// The HTML that shows an album movie on its page: a <video> element that
// browsers play, around the form the album's movie setting chooses
// (QuickTime object, Windows Media object, plain embed) for older browsers.
#pragma once
#include <QString>

#include "platform/folderitem.h"

// The markup for the movie copied into "images" as `name`; "" for an unknown
// form or when the movie cannot be opened. `folder` is not read.
QString CreateIndMovieHTML(const FolderItem& source, const QString& name, const FolderItem& folder);
