// Reads the Exif directories and IPTC datasets of a JPEG file into the
// metadata dictionary, and the Exif orientation alone for the rotation code.
// Every caller makes a fresh object for one file, calls one operation and
// drops it. Depends on Qt Core only; the file is never written.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

#include "metadata/metadictionary.h"

class QIODevice;

class IPTCpicture {
public:
    // The value of one directory entry as it reaches FormatData.
    struct FieldValue {
        QByteArray field;      // the entry's 4-byte value field, in file order
        QByteArray data;       // the value's bytes: the first bytes of `field`, or
                               // those read at the offset it holds
        bool atOffset = false; // the value was longer than 4 bytes
    };

    // The metadata dictionary of the file at `path`, or nullopt when `path` is
    // empty (no file), when IFD0 has no ExifOffset field, or when a directory
    // declares more than 1000 entries. Throws std::runtime_error when the file
    // cannot be opened or read.
    std::optional<MetaDictionary> Parse(const QString& path);
    // The same on an open, seekable device (a file or bytes in memory).
    std::optional<MetaDictionary> Parse(QIODevice& device);

    // The trimmed display text of IFD0's first Orientation entry, or "" when
    // there is none. Never throws: a file that cannot be read gives "" and
    // leaves the failure's message in `failure`.
    QString ProcessHeader_orienation(const QString& path);
    QString ProcessHeader_orienation(QIODevice& device);

    // --- the building blocks of the walk ---
    // Display text of one entry. `type` is a type name (see LookUpType).
    QString FormatData(const QString& type, const QString& tag, bool intel,
                       const FieldValue& value) const;
    // A byte as at least two upper-case hex digits ("0A", "FF", "100").
    static QString Hex2(int value);
    // Reverses the order of the two-character groups of a hex text.
    static QString intel2Moto(const QString& text);
    // Field name of an Exif/TIFF tag given as four hex digits; "unknown tag".
    static QString LookupTag(const QString& tag);
    // Size of one component of a TIFF type given as four hex digits (0 for an
    // unknown type); leaves the type's name in JType.
    int LookUpType(const QString& type);
    // Field name of an IPTC dataset number given as two hex digits, or "".
    static QString LookupIPTCTag(const QString& number);

    QString JType;                         // type name of the entry being read
    std::optional<MetaDictionary> imgEXIF; // the dictionary of the last Parse
    QString EXIFOverview;                  // diagnostic text of the last call
    QString failure;                       // why ProcessHeader_orienation gave up

private:
    class Walk;
    friend class Walk;
};
