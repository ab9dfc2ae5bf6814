// The build's movie step: the still of a movie's first frame that stands in
// for its picture (thumbnail, page size). Which files are movies is
// platform/movie.h's IsaMovie.
#pragma once
#include <QImage>
#include <QString>

#include "platform/folderitem.h"

// The picture of the movie's frame at time 0, turned as the movie asks to be
// shown; a null image in JPEG-only mode (appState.quick 0). A file that cannot be
// read as a movie reports "Error on the createIndMovie1stFrame" through the
// build's error limit. `name` and `folder` do not change the result.
QImage CreateIndMovie1stFrame(const FolderItem& movie, const QString& name, const FolderItem& folder);
