// Movies in the album: which files are movies, and the still of a movie's
// first frame that stands in for its picture (thumbnail, page size).
#pragma once
#include <QImage>
#include <QString>

#include "platform/folderitem.h"
#include "settings/appstate.h"

// The text after the last "." of a name, in its own letter case; the whole
// name when it has no dot.
QString CheckAVI(const QString& name);

// True when the file is to be treated as a movie: its extension is AVI or MP4
// (any letter case), or its file type is one of the movie types. Only the
// name and the type are looked at, never the content.
bool IsaMovie(const FolderItem& file);

// The picture of the movie's frame at time 0, turned as the movie asks to be
// shown; a null image in JPEG-only mode (appState.quick 0). A file that cannot be
// read as a movie reports "Error on the createIndMovie1stFrame" through the
// build's error limit. `name` and `folder` do not change the result.
QImage CreateIndMovie1stFrame(const FolderItem& movie, const QString& name, const FolderItem& folder);
