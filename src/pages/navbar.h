// The navigation bar of an image page (previous, index and next arrows with
// the optional slide-show and home buttons) and the created-with bar, with
// the names every page links an entry by: its image page and its published
// picture.
#pragma once
#include <QString>
#include "settings/albummodel.h"

// The page file name of the image with output name `outputName`: the name
// plus the page suffix, every dot but the last removed.
QString ImagePageName(const QString& outputName);

// The file name under which the picture of output name `outputName` stands in
// "images" and "thumbnails": a name ending as a picture browsers show (".jpg",
// ".jpeg", ".jpe", ".png", ".gif") is kept; any other picture (a TIFF, a
// name without an ending) is published as JPEG under its name with ".jpg"
// added. A movie is no picture: it keeps its name, its thumbnail that name
// with ".jpg" added.
QString publishedPictureName(const QString& outputName);

// Whether the build writes the slide-show page, so that pages link it: the
// slide show is on and the album has a picture for it.
bool slideShowLinked();

// Rebuilds albumModel.navHeader and navFooter for the image at album
// `position`, whose thumbnail is on index page `page` (from 0), and ends
// with CreatedBar.
void navBar(int position, int page);

// Rebuilds albumModel.create and appends it to navFooter when a logo
// is shown.
void CreatedBar();
