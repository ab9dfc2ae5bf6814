// What an album document's text is, looked at before anything of it is
// read: the old value list, an element document, or one cut short.
#pragma once
#include <QString>

namespace albumdoc {

// A file that holds the old value list and is not an element document.
bool isVersion2Album(const QString& text);
// True when the text begins like an album document: after white space, the
// opening tag of the first image or of an element of the settings part.
bool isAlbumDocument(const QString& text);
// True when the text stops inside an element, as a document cut short by a
// failed copy or download does; false for a whole document, one cut exactly
// between two elements, and one ending with elements of a later version.
bool endsInsideElement(const QString& text);

} // namespace albumdoc
