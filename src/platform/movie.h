// Movies: which files are movies, and through FFmpeg a movie's display size
// and the picture of its first frame. Only local files are opened, and only in the usual movie containers,
// so a file dressed up as a movie (a playlist, a concat list) cannot make the
// library read other files or the network.
#pragma once
#include <QImage>
#include <QSize>
#include <QString>

#include "platform/folderitem.h"

namespace movie {

// True when the movie library can be used.
bool available();

// Width and height the movie is shown at (pixel aspect and display rotation
// applied); an invalid size when the file is not a readable movie.
QSize displaySize(const QString& path);

// The frame at time 0, scaled to the display size and turned as the movie's
// display rotation says; a null image when the file is not a readable movie.
QImage firstFrame(const QString& path);

} // namespace movie

// The text after the last "." of a name, in its own letter case; the whole
// name when it has no dot.
QString CheckAVI(const QString& name);

// True when the file is to be treated as a movie: its extension is AVI or MP4
// (any letter case), or its file type is one of the movie types. Only the
// name and the type are looked at, never the content.
bool IsaMovie(const FolderItem& file);
