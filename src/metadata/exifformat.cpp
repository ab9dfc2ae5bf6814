// The tables of the metadata reader and the display form of an entry's value.
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "framework/numbers.h"
#include "metadata/iptcpicture.h"

namespace {

const QHash<QString, QString>& tagNames()
{
    // Built once, on first use. Keys are lower-cased, so upper-case rows such as "9C9B" match a
    // lookup in any case.
    static const QHash<QString, QString> table = [] {
        static const char* const rows[][2] = {
            {"0001", "InteroperabilityIndex"}, {"0002", "InteroperabilityVersion"},
            {"00fe", "NewSubfileType"}, {"00ff", "SubfileType"}, {"0100", "ImageWidth"},
            {"0101", "ImageLength"}, {"0102", "BitsPerSample"}, {"0103", "Compression"},
            {"0106", "PhotometricInterpreatation"}, {"010e", "ImageDescription"},
            {"010f", "Make"}, {"0110", "Model"}, {"0111", "StripOffsets"},
            {"0112", "Orientation"}, {"0115", "SamplesPerPixel"}, {"0116", "RowsPerStrip"},
            {"0117", "StripByteCounts"}, {"011a", "xResolution"}, {"011b", "yResolution"},
            {"011c", "PlanarConfiguration"}, {"0128", "ResultionUnit"},
            {"012d", "TransferFunction"}, {"0131", "Software"}, {"0132", "DateTime"},
            {"013b", "Artist"}, {"013d", "Predictor"}, {"013e", "WhitePoint"},
            {"013f", "PrimaryChromaticities"}, {"0142", "TileWidth"}, {"0143", "TileLength"},
            {"0144", "TileOffsets"}, {"0145", "TileByteCounts"}, {"014a", "SubIFDs"},
            {"015b", "JPEGTables"}, {"0201", "JPEGIFOffset"}, {"0202", "JPEGIFByteCount"},
            {"0211", "YCbCrCoefficients"}, {"0212", "YCbCrSubSampling"},
            {"0213", "YCbCrPositioning"}, {"0214", "ReferenceBlackWhite"},
            {"1000", "RelatedImageFileFormat"}, {"1001", "RelatedImageWidth"},
            {"1002", "RelatedImageLength"}, {"828d", "CFARepeatPatternDim"},
            {"828e", "CFAPattern"}, {"828f", "BatteryLevel"}, {"8298", "Copyright"},
            {"829a", "ExposureTime"}, {"829d", "FNumber"}, {"83bb", "IPTC/NAA"},
            {"8769", "ExifOffset"}, {"8773", "InterColorProfile"}, {"8822", "ExposureProgram"},
            {"8824", "SpectralSensitivity"}, {"8825", "GPSInfo"}, {"8827", "ISOSpeedRatings"},
            {"8828", "OECF"}, {"8829", "Interlace"}, {"882a", "TimeZoneOffset"},
            {"882b", "SelfTimerMode"}, {"9000", "ExifVersion"}, {"9003", "DateTimeOriginal"},
            {"9004", "DateTimeDigitized"}, {"9101", "ComponentsConfiguration"},
            {"9102", "CompressedBitsPerPixel"}, {"9201", "ShutterSpeedValue"},
            {"9202", "AperatureValue"}, {"9203", "BrightnessValue"},
            {"9204", "ExposureBiasValue"}, {"9205", "MaxApertureValue"},
            {"9206", "SubjectDistance"}, {"9207", "MeteringMode"}, {"9208", "LightSource"},
            {"9209", "Flash"}, {"920a", "FocalLength"}, {"920b", "FlashEnergy"},
            {"920c", "SpatialFrequencyResponse"}, {"920d", "Noise"}, {"9211", "ImageNumber"},
            {"9212", "SecurityClassification"}, {"9213", "ImageHistory"},
            {"9214", "SubjectLocation"}, {"9215", "ExposureIndex"},
            {"9216", "TIFF/EPStandardID"}, {"927c", "MakerNote"}, {"9286", "UserComment"},
            {"9290", "SubsecTime"}, {"9291", "SubSecTimeOriginal"},
            {"9292", "SubsecTimeDigitized"}, {"9C9B", "Title"}, {"9C9C", "Comments"},
            {"9C9D", "Author"}, {"9C9E", "Keywords"}, {"9C9F", "Subject"},
            {"a000", "FlashPixVersion"}, {"a001", "ColorSpace"}, {"a002", "ExifImageWidth"},
            {"a003", "ExifImageHeight"}, {"a004", "RelatedSoundFile"},
            {"a005", "ExifInteroperabilityOffset"}, {"a20b", "FlashEnergy"},
            {"a20c", "SpatialFrequencyResponse"}, {"a20e", "FocalPlaneXResolution"},
            {"a20f", "FocalPlaneYResolution"}, {"a210", "FocalPlaneResolutionUnit"},
            {"a214", "SubjectLocation"}, {"a215", "ExposureIndex"}, {"a217", "SensingMethod"},
            {"a300", "FileSource"}, {"a301", "SceneType"}, {"a302", "CFAPattern"},
        };
        // insert overwrites, so a later row with the same key would replace an earlier one.
        QHash<QString, QString> t;
        for (const auto& r : rows)
            t.insert(QString::fromLatin1(r[0]).toLower(), QString::fromLatin1(r[1]));
        return t;
    }();
    return table;
}

// name is the spelling FormatData compares against, and size is the number of bytes per value that
// LookUpType returns.
struct TypeRow {
    const char* name;
    int size;
};
// TIFF field types 1 to 12.
constexpr TypeRow kTypes[] = {
    {"UBYTE", 1}, {"ASCII", 1}, {"USHORT", 2}, {"ULONG", 4}, {"URATIONAL", 8},
    {"SBYTE", 1}, {"UNDEFINED", 1}, {"SSHORT", 2}, {"SLONG", 4}, {"SRATIONAL", 8},
    {"FLOAT", 4}, {"DOUBLE", 8},
};

struct EnumRow {
    int n;
    const char* text;
};
// integerText uses this for a tag whose value is one of a few codes: it shows the matching row's
// text, else otherwise followed by the hex digits when digits is set. A Motorola SHORT 9 under
// 9207 shows as "Unknown 0009".
struct EnumTable {
    const char* tag;
    std::initializer_list<EnumRow> rows;
    const char* otherwise; // prefix put before the digits; nullptr: the digits alone
    bool digits;           // whether the digits follow `otherwise`
};

// Searched by tag, compared in lower case; each tag appears in only one table.
const EnumTable kEnums[] = {
    {"0112", {{1, "Normal (0 deg)"}, {2, "Mirrored"}, {3, "Upsidedown"}, {4, "Upsidedown Mirrored"},
              {5, "90 deg CW Mirrored"}, {6, "90 deg CCW"}, {7, "90 deg CCW Mirrored"}, {8, "90 deg CW"}},
     nullptr, true},
    {"0128", {{1, "No Unit"}, {2, "Inch"}}, nullptr, true},
    {"0213", {{1, "Center of Pixel Array"}, {2, "Datum Point"}}, nullptr, true},
    {"8822", {{1, "Manual"}, {2, "Program"}, {3, "Aperature Priority"}, {4, "Shutter Priority"},
              {5, "Program Creative"}, {6, "Program Action"}, {7, "Portrait"}, {8, "Landscape"}},
     "Unknown", true},
    {"9207", {{1, "Average"}, {2, "Center Weighted Average"}, {3, "Spot"}, {4, "Multi-Spot"},
              {5, "Multi-Segment"}, {6, "Partial"}, {255, "Other"}},
     "Unknown ", true},
    {"9208", {{0, "Unknown or Auto"}, {1, "Daylight"}, {2, "Flourescent"}, {3, "Tungsten"},
              {10, "Flash"}, {17, "Standard Light A"}, {18, "Standard Light B"},
              {19, "Standard Light C"}, {20, "D55"}, {21, "D65"}, {22, "D75"}, {255, "Other"}},
     "Unknown ", true},
    {"9209", {{0, "No Flash"}, {1, "Flash"}, {5, "Flash but no strobe return light detected"},
              {7, "Flash and strobe return light detected"}, {9, "Flash"}, {16, "No Flash"},
              {89, "Red Eye"}},
     "Unknown ", true},
    {"a001", {{1, "sRGB"}}, "Uncalibrated ", false},
    {"0103", {{1, "No Compression"}, {6, "JPEG Compression"}}, "Unknown ", true},
    {"a217", {{2, "1 Chip Color Area Sensor"}}, "Unknown ", true},
    {"0106", {{1, "Monochrome"}, {2, "RGB"}, {6, "YCbCr"}}, "Unknown ", true},
};

bool same(const QString& a, const char* b)
{
    // Type names match whatever their case.
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Hex digits of `bytes` in the given order.
QString hexText(const QByteArray& bytes)
{
    // Two upper-case digits per byte, first byte first: the bytes 0x0A 0xFF give "0AFF".
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Raw bytes as text: UTF-8 when they are valid UTF-8, else one character per byte.
QString bytesText(const QByteArray& bytes)
{
    // A new decoder on each call means hasError reflects only these bytes. Invalid UTF-8 falls
    // back to Latin-1, which maps each byte to one character.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : s;
}

// Text up to the first NUL: the NUL ends an ASCII value, padding follows it.
QString asciiText(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return bytesText(nul < 0 ? bytes : bytes.left(nul));
}

quint32 number32(const QByteArray& b, qsizetype at, bool intel)
{
    // Reads four bytes from at, least significant first when intel is set. The caller must make
    // sure the four bytes are there, as rationalText does with its size check.
    const auto u = [&](qsizetype i) { return quint32(quint8(b.at(at + i))); };
    return intel ? (u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24)
                 : (u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3));
}

// Decimal text of a number: whole values without a decimal point.
QString decimalText(double v)
{
    // Whole values below 1e15 print through qint64 with no point: 2.0 shows as "2".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    // Seven significant digits. A result in exponent form is redone as fixed with ten places, then
    // trailing zeros and a bare point are trimmed, so 1e-5 shows as "0.00001" and 0.25 as "0.25".
    QString s = QString::number(v, 'g', 7);
    if (s.contains(u'e'))
        s = QString::number(v, 'f', 10);
    if (s.contains(u'.') && !s.contains(u'e')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

QString rationalText(const QString& tag, bool isSigned, bool intel, const QByteArray& data)
{
    // A rational is two 32-bit halves, numerator then denominator; fewer than eight bytes show
    // nothing.
    if (data.size() < 8)
        return {};
    const quint32 rawNum = number32(data, 0, intel);
    const quint32 rawDen = number32(data, 4, intel);
    // For SRATIONAL the raw halves are reinterpreted as signed, so 0xFFFFFFFF reads as -1.
    const qint64 num = isSigned ? qint64(qint32(rawNum)) : qint64(rawNum);
    const qint64 den = isSigned ? qint64(qint32(rawDen)) : qint64(rawDen);
    const QString fraction = QString::number(num) + u'/' + QString::number(den);
    QString general;
    // There is no division by a zero denominator: 0/0 shows "0", and any other numerator over zero
    // shows the raw fraction, such as "5/0".
    if (den != 0)
        general = decimalText(double(num) / double(den));
    else if (num == 0)
        general = QStringLiteral("0");
    else
        general = fraction;

    // Tags are compared lower-cased, so "829A" takes the same branch.
    const QString t = tag.toLower();
    if (t == u"829a") {
        // An exposure time as its reduced fraction: 10/1740 shows as 1/174.
        const qint64 g = std::gcd(num, den);
        // std::gcd(0, 0) is 0 and a zero denominator skips the reduction, so 0/0 shows "0/0 sec",
        // while 0/5 reduces to "0/1 sec".
        if (den != 0 && g > 1)
            return QString::number(num / g) + u'/' + QString::number(den / g) + QStringLiteral(" sec");
        return fraction + QStringLiteral(" sec");
    }
    // The f-number and aperture tags get an "f " prefix, shutter speed, exposure bias and focal
    // length get a unit suffix, and any other tag shows the plain decimal.
    if (t == u"829d" || t == u"9202" || t == u"9205")
        return QStringLiteral("f ") + general;
    if (t == u"9201")
        return general + QStringLiteral(" sec");
    if (t == u"9204")
        return general + QStringLiteral(" EV");
    if (t == u"920a")
        return general + QStringLiteral(" mm");
    return general;
}

// A SHORT (size 2) or LONG (size 4) value as decimal text, negative for the
// signed types.
QString integerDecimal(quint64 n, int size, bool isSigned)
{
    // A signed value keeps only its low 2 or 4 bytes and reinterprets them, so SSHORT 0xFFFF gives
    // "-1"; an unsigned value prints whole.
    if (!isSigned)
        return QString::number(n);
    return QString::number(size == 2 ? qint64(qint16(quint16(n))) : qint64(qint32(quint32(n))));
}

// SHORT, LONG, FLOAT and DOUBLE values.
QString integerText(const QString& type, const QString& tag, bool intel,
                    const IPTCpicture::FieldValue& value)
{
    // Only the type name decides the width: USHORT and SSHORT take 2 bytes, every other type here
    // takes 4, and the DOUBLE path takes 8.
    const bool isShort = same(type, "USHORT") || same(type, "SSHORT");
    const bool isSigned = same(type, "SSHORT") || same(type, "SLONG");
    const bool isFloat = same(type, "FLOAT");
    // In this branch the values are read from value.data rather than from the four-byte field.
    if (value.atOffset) {
        // Several values, or a DOUBLE: each shown as a single value would be.
        if (same(type, "DOUBLE")) {
            QByteArray b = value.data.left(8);
            if (b.size() < 8)
                return {};
            // Motorola bytes are reversed so the eight bytes are in Intel order before memcpy
            // fills the double; fewer than eight bytes show nothing.
            if (!intel)
                std::reverse(b.begin(), b.end());
            double d;
            memcpy(&d, b.constData(), 8);
            return decimalText(d);
        }
        const int size = isShort ? 2 : 4;
        QStringList parts;
        // Each whole chunk of size bytes is one value, and a trailing partial chunk is dropped.
        // Intel chunks are reversed so the hex reads most significant first: the Intel SHORT bytes
        // 10 00 20 00 show as "16 32". FLOAT chunks stay in hex.
        for (qsizetype at = 0; at + size <= value.data.size(); at += size) {
            QByteArray b = value.data.mid(at, size);
            if (intel)
                std::reverse(b.begin(), b.end());
            parts.append(isFloat ? hexText(b) : integerDecimal(fw::hexAtStart(hexText(b)), size, isSigned));
        }
        return parts.join(u' ');
    }

    // The field is padded with NULs, or cut, to exactly four bytes, which gives eight hex digits.
    // Intel order is then swapped pair by pair, so the field bytes 09 00 00 00 become "00000009".
    QString t = hexText(value.field.leftJustified(4, '\0', true));
    if (intel)
        t = IPTCpicture::intel2Moto(t);
    const QString lower = tag.toLower();
    if (lower == u"8769") {
        // The Exif sub-directory's offset, as the walk reads it back.
        const QString digits = (isShort && !intel) ? t.left(4) : t;
        return QString::number(fw::hexAtStart(digits));
    }
    // Every other Motorola SHORT is trimmed the same way; an Intel SHORT already ends in its
    // digits after the swap.
    if (isShort && !intel)
        t = t.left(4);
    const quint64 n = fw::hexAtStart(t);
    if (lower == u"a002" || lower == u"a003")
        return QString::number(n) + QStringLiteral(" pixels");
    // A tag with an enum table always returns here, matched or not, and any digits it appends are
    // the hex text t, not decimal.
    for (const EnumTable& e : kEnums) {
        if (lower != QLatin1String(e.tag))
            continue;
        for (const EnumRow& r : e.rows)
            if (quint64(r.n) == n)
                return QString::fromLatin1(r.text);
        QString other = e.otherwise ? QString::fromLatin1(e.otherwise) : QString();
        return e.digits ? other + t : other;
    }
    // Integers show in decimal, like FNumber and the image sizes: an ISO
    // speed of 100 reads "100", not "0064".
    return isFloat ? t : integerDecimal(n, isShort ? 2 : 4, isSigned);
}

// UNDEFINED values with a display form of their own; others show nothing.
QString undefinedText(const QString& tag, const QByteArray& data)
{
    const QString t = tag.toLower();
    // "0100" shows as "version 1", and anything toInt rejects shows nothing.
    if (t == u"9000" || t == u"a000" || t == u"0002") {
        // Four characters such as "0230": version 2.3.
        bool ok = false;
        const int v = QString::fromLatin1(data.left(4)).toInt(&ok);
        return ok ? QStringLiteral("version ") + decimalText(v / 100.0) : QString();
    }
    // Only the first byte counts. The one code with a text gets that text, any other byte shows as
    // its decimal, and empty data shows nothing.
    if (t == u"a300")
        return data.isEmpty() ? QString()
               : quint8(data.at(0)) == 3 ? QStringLiteral("Digital Still Camera")
                                         : QString::number(quint8(data.at(0)));
    if (t == u"a301")
        return data.isEmpty() ? QString()
               : quint8(data.at(0)) == 1 ? QStringLiteral("Directly Photographed")
                                         : QString::number(quint8(data.at(0)));
    if (t == u"9101") {
        static const char* const names[] = {"", "Y", "Cb", "Cr", "R", "G", "B"};
        QString out;
        // Each byte from 1 to 6 names one component, in order. Zero and any other byte are
        // skipped, so 01 02 03 00 gives "YCbCr".
        for (const char c : data) {
            const int k = quint8(c);
            if (k >= 1 && k <= 6)
                out += QLatin1String(names[k]);
        }
        return out;
    }
    return {};
}

} // namespace

// At least two upper-case hex digits: 10 gives "0A" and 300 gives "12C". A negative value is taken
// as unsigned, so -1 gives "FFFFFFFF".
QString IPTCpicture::Hex2(int value)
{
    const QString s = QString::number(uint(value), 16).toUpper();
    return s.size() < 2 ? QStringLiteral("0") + s : s;
}

// Reverses the order of two-character pairs, which turns Intel hex into Motorola order: "09000000"
// becomes "00000009". With an odd length the first character goes last, so "ABCDE" gives "DEBCA";
// empty text stays empty.
QString IPTCpicture::intel2Moto(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = text.size() - 2; i > -2; i -= 2)
        out += i < 0 ? text.left(1) : text.mid(i, 2);
    return out;
}

QString IPTCpicture::LookupTag(const QString& tag)
{
    // The lower-cased keys make the lookup case-insensitive; a tag not in the table reads "unknown
    // tag".
    return tagNames().value(tag.toLower(), QStringLiteral("unknown tag"));
}

int IPTCpicture::LookUpType(const QString& type)
{
    // Only four-character text is read. A code from 1 to 12 indexes kTypes, so "0005" sets JType
    // to URATIONAL and returns 8; any other code sets "UNKNOWN" and returns 0.
    const quint32 code = type.size() == 4 ? fw::hexAtStart(type) : 0;
    if (code >= 1 && code <= 12) {
        JType = QString::fromLatin1(kTypes[code - 1].name);
        return kTypes[code - 1].size;
    }
    JType = QStringLiteral("UNKNOWN");
    return 0;
}

QString IPTCpicture::LookupIPTCTag(const QString& number)
{
    static const QHash<QString, QString> table = {
        {"05", "ObjectName"}, {"0f", "Category"}, {"14", "SupplementalCategories"},
        {"19", "Keywords"}, {"28", "SpecialInstructions"}, {"37", "DateCreated"},
        {"50", "Byline"}, {"55", "BylineTitle"}, {"5a", "City"}, {"5f", "State"},
        {"65", "Country"}, {"67", "OriginalTransmissionReference"}, {"69", "Headline"},
        {"6e", "Credits"}, {"73", "Source"}, {"74", "CopyrightNotice"}, {"78", "Caption"},
        {"7a", "CaptionWriter"},
    };
    // Two-digit numbers match in any case, and an unknown number gives an empty string.
    return table.value(number.toLower());
}

QString IPTCpicture::FormatData(const QString& type, const QString& tag, bool intel,
                                const FieldValue& value) const
{
    // The type name, in any case, picks the branch; the tag only picks a display form inside the
    // rational, integer and UNDEFINED branches.
    if (same(type, "ASCII"))
        return asciiText(value.data);
    if (same(type, "URATIONAL") || same(type, "SRATIONAL"))
        return rationalText(tag, same(type, "SRATIONAL"), intel, value.data);
    if (same(type, "USHORT") || same(type, "SSHORT") || same(type, "ULONG") || same(type, "SLONG")
        || same(type, "FLOAT") || same(type, "DOUBLE"))
        return integerText(type, tag, intel, value);
    if (same(type, "UNDEFINED"))
        return undefinedText(tag, value.data);
    return {}; // UBYTE, SBYTE, UNKNOWN
}
