// The slide-show page "slideshow" + page suffix: every picture of the album
// (movies are left out), full size, one after the other for the album's
// duration setting (five seconds without one), written last in a build.
#pragma once
#include <QString>

namespace builder {

// Writes the slide-show page into the output folder and appends it to the
// upload list; failures go through the build's error limit.
void CreateSlideShow();

// The page's body tag, whose onload attribute starts the show, followed by
// CR. Copies the background picture like the other pages' body tags.
QString CreateBodySS();

// The whole text of the slide-show page before the entity conversion.
// Throws when the album holds no pictures.
QString slideShowText();

// Whether the album holds a picture the show can show (a movie is none).
bool slideShowHasPicture();

// An output name as an entry of the page's picture list: a JavaScript string
// that holds only ASCII, with "%", "#", "?" and ":" percent-encoded so that
// the picture's address reaches the file.
QString slideShowListName(const QString& name);

} // namespace builder
