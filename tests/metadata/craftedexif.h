// A crafted Exif segment of about 64 KB whose IFD0 holds hundreds of SHORT
// arrays that all point at the same 40 KB of values, with the orientation
// last: what a hostile file can ask of the metadata reader. Shared by the
// cost test and the crafted-Exif benchmark.
#pragma once
#include "jpegbuilder.h"

namespace jpegfix {

inline QByteArray craftedExif(int entries = 1000 - 2)
{
    const quint32 count = 20000; // shorts: 40 000 bytes
    Tiff t;
    t.intel = true;
    // IFD0 (the entries, the orientation, the sub-directory link), the empty
    // sub-directory, then the values.
    const quint32 dataAt = 8 + (2 + 12 * (entries + 2) + 4) + (2 + 4);
    for (int i = 0; i < entries; ++i)
        t.ifd0.append(rawEntry(quint16(0xC000 + i), SHORT, count, u32(dataAt, true)));
    t.ifd0.append(shortEntry(0x0112, 6, true)); // not in tag order: the last entry
    t.tail = QByteArray(qsizetype(count) * 2, '\x7F');
    return jpeg(app1(t.build()));
}

} // namespace jpegfix
