// The first rotation of an image from its Exif orientation, and quarter turns
// of a picture. A rotation code n turns the picture n quarter turns
// counter-clockwise (the album builder's sense, picture::rotate).
#pragma once
#include <QImage>
#include <QString>

// The rotation code (0 to 3) that stands the photo at `path` upright: 1 for
// "90 deg CW" (Exif 8) and "90 deg CW Mirrored" (5), 2 for "Upsidedown" (3),
// 3 for "90 deg CCW" (6) and "90 deg CCW Mirrored" (7); codes 1 and 3
// exchanged when `inverse`. Mirrors are not undone. Everything else, an empty path included,
// gives 0. A file that cannot be read shows "Error in ProcessHeader_orienation".
int GetOrientation(const QString& path, bool inverse = false);

// A copy of `picture` turned counter-clockwise by 90, 180 or 270 degrees
// (other angles give an unturned copy). A null picture shows
// "Error in WaterVars.RotateImage" and gives a null picture.
QImage RotateImage(const QImage& picture, int degrees);
