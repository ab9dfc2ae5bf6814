// Tag names, type sizes and the display text of directory entry values.
#include <gtest/gtest.h>

#include "metadata/iptcpicture.h"

namespace {

// Each int is cut to its low 8 bits by the char conversion, so bytes 128-255 can be written as
// plain numbers such as 0xFF.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(v));
    return b;
}

// An inline value: the 4-byte field, and the value's own bytes from it.
IPTCpicture::FieldValue inlineValue(const QByteArray& field, int length = 4)
{
    // A length of 2 models a SHORT held in the first two bytes of the field, and the default of 4
    // takes the whole field. The flag is false here and true in offsetValue.
    return {field, field.left(length), false};
}
// A string literal's bytes, NULs written in it included.
template <std::size_t N>
QByteArray raw(const char (&s)[N])
{
    // N - 1 drops only the literal's terminating NUL and keeps any NULs written inside it, so
    // raw("Canon\0") is 6 bytes.
    return QByteArray(s, N - 1);
}

IPTCpicture::FieldValue offsetValue(const QByteArray& data)
{
    // The field is four zero bytes and `data` is the whole value, as if it had been read from
    // behind the directory.
    return {QByteArray(4, '\0'), data, true};
}

} // namespace

TEST(ExifFormat, HexDigitsAndByteOrder)
{
    // Hex2 writes uppercase hex with at least two digits and does not cut wider values: 256 gives
    // "100".
    EXPECT_EQ(IPTCpicture::Hex2(0), "00");
    EXPECT_EQ(IPTCpicture::Hex2(10), "0A");
    EXPECT_EQ(IPTCpicture::Hex2(171), "AB");
    EXPECT_EQ(IPTCpicture::Hex2(256), "100");
    EXPECT_EQ(IPTCpicture::intel2Moto(""), "");
    // intel2Moto reverses the order of two-digit byte pairs: "A1B2C3D4" becomes "D4C3B2A1". A
    // single pair, or an empty string, comes back unchanged.
    EXPECT_EQ(IPTCpicture::intel2Moto("0F01"), "010F");
    EXPECT_EQ(IPTCpicture::intel2Moto("A1B2C3D4"), "D4C3B2A1");
    EXPECT_EQ(IPTCpicture::intel2Moto("AB"), "AB");
}

TEST(ExifFormat, TagAndTypeTables)
{
    // LookupTag accepts hex in either case. An unknown tag gives the text "unknown tag", unlike
    // LookupIPTCTag, which gives an empty string.
    EXPECT_EQ(IPTCpicture::LookupTag("010F"), "Make");
    EXPECT_EQ(IPTCpicture::LookupTag("010f"), "Make");
    EXPECT_EQ(IPTCpicture::LookupTag("9c9b"), "Title");
    EXPECT_EQ(IPTCpicture::LookupTag("920b"), "FlashEnergy");
    EXPECT_EQ(IPTCpicture::LookupTag("A20B"), "FlashEnergy");
    // Names come back spelled as the table holds them. Dictionary keys such as ResultionUnit
    // depend on these exact spellings.
    EXPECT_EQ(IPTCpicture::LookupTag("0128"), "ResultionUnit");
    EXPECT_EQ(IPTCpicture::LookupTag("9202"), "AperatureValue");
    EXPECT_EQ(IPTCpicture::LookupTag("FFFF"), "unknown tag");

    IPTCpicture p;
    // LookUpType returns the size of one component in bytes and sets JType as a side effect, so
    // JType has to be read right after each call. SRATIONAL gives 8, USHORT gives 2, and an
    // unlisted code gives 0 with "UNKNOWN".
    EXPECT_EQ(p.LookUpType("000A"), 8);
    EXPECT_EQ(p.JType, "SRATIONAL");
    EXPECT_EQ(p.LookUpType("0003"), 2);
    EXPECT_EQ(p.JType, "USHORT");
    EXPECT_EQ(p.LookUpType("000D"), 0);
    EXPECT_EQ(p.JType, "UNKNOWN");
    EXPECT_EQ(p.LookUpType("0000"), 0);

    EXPECT_EQ(IPTCpicture::LookupIPTCTag("5A"), "City");
    EXPECT_EQ(IPTCpicture::LookupIPTCTag("5a"), "City");
    EXPECT_EQ(IPTCpicture::LookupIPTCTag("78"), "Caption");
    EXPECT_EQ(IPTCpicture::LookupIPTCTag("00"), "");
}

TEST(ExifFormat, DisplayTexts)
{
    // The type is passed by name, in the form JType takes. The tag is the hex text that LookupTag
    // accepts, and intel selects little-endian reading.
    struct Case {
        const char* what;
        const char* type;
        const char* tag;
        bool intel;
        IPTCpicture::FieldValue value;
        const char* expected;
    };
    // The numbers are traced through the bytes: 0x06CC is 1740, so 10/1740 reduces to "1/174 sec".
    // 0x012C/2 is 300/2, giving "150". Signed 0xFFFFFFFA is -6, and -6/3 gives "-2 EV". Intel
    // bytes D9 01 are 473, giving "47.3 mm". Intel bytes 80 02 are 640 pixels. Fallback texts
    // differ in form between tags ("000A", "Unknown000A", "Unknown 000C", "Uncalibrated " with a
    // trailing space), and these cases pin each form exactly.
    const Case cases[] = {
        {"orientation motorola", "USHORT", "0112", false, inlineValue(bytes({0, 6, 0, 0}), 2), "90 deg CCW"},
        {"orientation intel", "USHORT", "0112", true, inlineValue(bytes({6, 0, 0, 0}), 2), "90 deg CCW"},
        {"orientation 8", "USHORT", "0112", true, inlineValue(bytes({8, 0, 0, 0}), 2), "90 deg CW"},
        {"orientation off table", "USHORT", "0112", false, inlineValue(bytes({0, 10, 0, 0}), 2), "000A"},
        {"orientation 0 intel", "USHORT", "0112", true, inlineValue(bytes({0, 0, 0, 0}), 2), "00000000"},
        {"orientation 0 motorola", "USHORT", "0112", false, inlineValue(bytes({0, 0, 0, 0}), 2), "0000"},
        {"orientation as LONG", "ULONG", "0112", false, inlineValue(bytes({0, 0, 0, 3})), "Upsidedown"},
        {"light source", "USHORT", "9208", false, inlineValue(bytes({0, 17, 0, 0}), 2), "Standard Light A"},
        {"light source other", "USHORT", "9208", false, inlineValue(bytes({0, 255, 0, 0}), 2), "Other"},
        {"flash red eye", "USHORT", "9209", true, inlineValue(bytes({0x59, 0, 0, 0}), 2), "Red Eye"},
        {"flash 16", "USHORT", "9209", true, inlineValue(bytes({0x10, 0, 0, 0}), 2), "No Flash"},
        {"exposure program", "USHORT", "8822", false, inlineValue(bytes({0, 4, 0, 0}), 2), "Shutter Priority"},
        {"exposure program unknown", "USHORT", "8822", false, inlineValue(bytes({0, 10, 0, 0}), 2), "Unknown000A"},
        {"metering unknown", "USHORT", "9207", false, inlineValue(bytes({0, 12, 0, 0}), 2), "Unknown 000C"},
        {"colour space", "USHORT", "a001", false, inlineValue(bytes({0xFF, 0xFF, 0, 0}), 2), "Uncalibrated "},
        {"resolution unit", "USHORT", "0128", true, inlineValue(bytes({2, 0, 0, 0}), 2), "Inch"},
        {"image width", "ULONG", "a002", true, inlineValue(bytes({0x80, 2, 0, 0})), "640 pixels"},
        {"image width short", "USHORT", "a002", false, inlineValue(bytes({2, 0x80, 0, 0}), 2), "640 pixels"},
        {"exif offset intel", "ULONG", "8769", true, inlineValue(bytes({0x26, 0, 0, 0})), "38"},
        {"exif offset motorola", "ULONG", "8769", false, inlineValue(bytes({0, 0, 0, 0x26})), "38"},
        {"iso motorola", "USHORT", "8827", false, inlineValue(bytes({0, 0xC8, 0, 0}), 2), "200"},
        {"iso intel", "USHORT", "8827", true, inlineValue(bytes({0xC8, 0, 0, 0}), 2), "200"},
        {"short array inline", "USHORT", "0212", false, inlineValue(bytes({0, 2, 0, 1})), "2"},
        {"short array at offset", "USHORT", "0102", true, offsetValue(bytes({8, 0, 8, 0, 8, 0})), "8 8 8"},
        {"exposure time motorola", "URATIONAL", "829a", false, offsetValue(bytes({0, 0, 0, 1, 0, 0, 0, 60})), "1/60 sec"},
        {"exposure time intel", "URATIONAL", "829a", true, offsetValue(bytes({1, 0, 0, 0, 60, 0, 0, 0})), "1/60 sec"},
        {"exposure time reduced", "URATIONAL", "829a", false, offsetValue(bytes({0, 0, 0, 10, 0, 0, 0x06, 0xCC})), "1/174 sec"},
        {"exposure time of whole seconds", "URATIONAL", "829a", false, offsetValue(bytes({0, 0, 0, 30, 0, 0, 0, 10})), "3/1 sec"},
        {"exposure time over zero", "URATIONAL", "829a", false, offsetValue(bytes({0, 0, 0, 5, 0, 0, 0, 0})), "5/0 sec"},
        {"signed short", "SSHORT", "9999", false, inlineValue(bytes({0xFF, 0xFE, 0, 0}), 2), "-2"},
        {"f-number 28/10", "URATIONAL", "829d", false, offsetValue(bytes({0, 0, 0, 28, 0, 0, 0, 10})), "f 2.8"},
        {"f-number 9/5", "URATIONAL", "829d", false, offsetValue(bytes({0, 0, 0, 9, 0, 0, 0, 5})), "f 1.8"},
        {"focal length 50/1", "URATIONAL", "920a", false, offsetValue(bytes({0, 0, 0, 50, 0, 0, 0, 1})), "50 mm"},
        {"focal length 473/10", "URATIONAL", "920a", true, offsetValue(bytes({0xD9, 1, 0, 0, 10, 0, 0, 0})), "47.3 mm"},
        {"resolution 72/1", "URATIONAL", "011a", false, offsetValue(bytes({0, 0, 0, 72, 0, 0, 0, 1})), "72"},
        {"resolution 300/2", "URATIONAL", "011b", false, offsetValue(bytes({0, 0, 1, 44, 0, 0, 0, 2})), "150"},
        {"shutter speed", "SRATIONAL", "9201", false, offsetValue(bytes({0, 0, 0, 5, 0, 0, 0, 1})), "5 sec"},
        {"aperture", "URATIONAL", "9202", false, offsetValue(bytes({0, 0, 0, 5, 0, 0, 0, 1})), "f 5"},
        {"exposure bias", "SRATIONAL", "9204", false, offsetValue(bytes({0xFF, 0xFF, 0xFF, 0xFA, 0, 0, 0, 3})), "-2 EV"},
        {"half", "URATIONAL", "9203", false, offsetValue(bytes({0, 0, 0, 1, 0, 0, 0, 2})), "0.5"},
        {"0/0", "URATIONAL", "9203", false, offsetValue(bytes({0, 0, 0, 0, 0, 0, 0, 0})), "0"},
        {"5/0", "URATIONAL", "9203", false, offsetValue(bytes({0, 0, 0, 5, 0, 0, 0, 0})), "5/0"},
        {"rational cut short", "URATIONAL", "9203", false, offsetValue(bytes({0, 0, 0, 5})), ""},
        {"ascii", "ASCII", "010f", false, offsetValue(raw("Canon\0")), "Canon"},
        {"ascii padded", "ASCII", "0110", false, offsetValue(QByteArray("EOS 5D\0\0\0\0", 10)), "EOS 5D"},
        {"ascii inline", "ASCII", "010f", false, inlineValue(raw("AB\0\0"), 3), "AB"},
        {"ascii utf-8", "ASCII", "013b", false, offsetValue(raw("J\xC3\xBCrgen\0")), "J\u00FCrgen"},
        {"ascii latin-1", "ASCII", "013b", false, offsetValue(raw("J\xFCrgen\0")), "J\u00FCrgen"},
        {"ubyte", "UBYTE", "0000", false, inlineValue(bytes({1, 2, 3, 4})), ""},
        {"unknown type", "UNKNOWN", "0112", false, inlineValue(bytes({0, 6, 0, 0}), 0), ""},
        {"exif version", "UNDEFINED", "9000", true, inlineValue(raw("0230")), "version 2.3"},
        {"flashpix version", "UNDEFINED", "a000", false, inlineValue(raw("0100")), "version 1"},
        {"file source", "UNDEFINED", "a300", true, inlineValue(bytes({3, 0, 0, 0}), 1), "Digital Still Camera"},
        {"scene type", "UNDEFINED", "a301", false, inlineValue(bytes({1, 0, 0, 0}), 1), "Directly Photographed"},
        {"components", "UNDEFINED", "9101", true, inlineValue(bytes({1, 2, 3, 0})), "YCbCr"},
        {"maker note", "UNDEFINED", "927c", false, offsetValue("whatever bytes"), ""},
    };
    // The same object serves every case, so each expected text holds whatever state the earlier
    // FormatData calls leave behind.
    IPTCpicture p;
    for (const Case& c : cases)
        EXPECT_EQ(p.FormatData(c.type, c.tag, c.intel, c.value), QString::fromUtf8(c.expected)) << c.what;
}
