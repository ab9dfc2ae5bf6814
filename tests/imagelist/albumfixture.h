// Small albums for the image list tests: entries whose six values all name
// the image, so a test can see that they moved together.
#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

class Main;

namespace albumfixture {

// Fills the album with one entry per name ("A", "B", ...) and rebuilds the list.
void load(Main& m, const QStringList& names);
// The rotation code the fixture gives an image.
QString rotationOf(const QString& name);
// The output names in album order, joined without separator ("ABCDE").
QString order(const Main& m);
// Empty when all six arrays and the rows agree with the names; otherwise what differs.
QString outOfStep(const Main& m);

// The advanced page's descriptions as the user leaves them after typing:
// the next commit of the edit panel stores them.
void typeDescriptions(Main& m, const QString& longText, const QString& shortText);

// Writes a JPEG of w x h whose four quadrants are red, green, blue and white
// (top-left, top-right, bottom-left, bottom-right).
bool writeQuadrants(const QString& path, int w, int h);

} // namespace albumfixture
