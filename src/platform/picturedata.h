// The picture of a JPEG, PNG or GIF file without what else the file carries:
// camera and editing metadata (Exif with its GPS position and thumbnail, XMP,
// IPTC), comments, text chunks and bytes behind the picture's end. What shows
// the picture is kept byte for byte, so nothing is decoded or encoded again.
// The file is outside input: every length is checked against its bytes.
#pragma once
#include <QByteArray>

namespace picturedata {

// `file` with only what shows its picture, or an empty array when `file` is
// none of the three formats. Kept:
// - JPEG: the frame, tables, scans and restart markers up to the end marker,
//   the JFIF header (without a thumbnail), an Adobe colour-transform marker
//   and an ICC profile;
// - PNG: the critical chunks and those that change how it shows
//   (transparency, gamma, chromaticities, sRGB, ICC profile, significant
//   bits, background, pixel size, colour coding, animation), up to IEND;
// - GIF: the images with their colour tables, graphic controls, the loop
//   count and an ICC profile, up to the trailer.
// An Exif orientation other than 1 stays, in an Exif block holding it alone,
// so the picture stands as it did. A file that breaks off gives what stood
// before the break; whether that still shows the picture is the caller's to
// check.
QByteArray withoutMetadata(const QByteArray& file);

// True when `head`, a file's first eight bytes or more, starts as one of the
// three formats does.
bool isWebFormat(const QByteArray& head);

} // namespace picturedata
