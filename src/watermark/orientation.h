// The first rotation of an image from its Exif orientation, the mirror that
// orientation asks for besides the turn, and quarter turns of a picture. A
// rotation code n turns the picture n quarter turns counter-clockwise (the
// album builder's sense, picture::rotate).
#pragma once
#include <QImage>
#include <QString>

// The rotation code (0 to 3) that stands the photo at `path` upright: 1 for
// "90 deg CW" (Exif 8) and "90 deg CCW Mirrored" (7), 2 for "Upsidedown" (3)
// and "Upsidedown Mirrored" (4), 3 for "90 deg CCW" (6) and "90 deg CW
// Mirrored" (5); codes 1 and 3 exchanged when `inverse`. A mirrored
// orientation's turn leaves the photo upright and mirrored left to right
// (exifMirror undoes that). Everything else, an empty path included, gives 0.
// A file that cannot be read shows "Error in ProcessHeader_orienation".
int GetOrientation(const QString& path, bool inverse = false);

// How the picture stored in a photo file is mirrored back so that, turned by
// its rotation code, it shows what the camera saw: left to right for Exif
// orientations 2 and 4, top to bottom for 5 and 7 (in the file's own picture,
// before any turn). The mirror belongs to the file, not to its rotation
// code: a photo the user turned further is the mirrored-back photo turned.
enum class ExifMirror { None, LeftRight, TopBottom };

// The mirror of the photo at `path`. Quiet and touching no globals, so the
// build's workers read it: a path that is no regular file, a file that cannot
// be read and one without an orientation give None.
ExifMirror exifMirror(const QString& path);

// Mirrors `picture` back in place, `picture` being the file's picture already
// turned `turned` degrees counter-clockwise (a quarter turn swaps the axis).
// The pixels stay in the memory they lie in.
void mirrorBack(QImage& picture, ExifMirror mirror, int turned = 0);

// A copy of `picture` turned counter-clockwise by 90, 180 or 270 degrees
// (other angles give an unturned copy). A null picture shows
// "Error in WaterVars.RotateImage" and gives a null picture.
QImage RotateImage(const QImage& picture, int degrees);
