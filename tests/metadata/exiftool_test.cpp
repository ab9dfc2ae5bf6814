// The dictionary of files written by exiftool against what exiftool itself
// reads from them: the display texts differ in form, the values must agree.
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <numeric>

#include "exiftool.h"
#include "metadata/iptcpicture.h"
#include "platform/picture.h"
#include "support/fixture.h"

using ExiftoolTest = PellivoTest;

namespace {

// Picks the comparison in compare(). exiftool is run with -n, so its side is always the raw number
// or text, and only our side carries a display form.
enum class Kind {
    Text,        // the same text
    Number,      // the first number in our text (units and "f " around it)
    Integer,     // our text is the decimal integer
    Fraction,    // our "1/60 sec" against exiftool's 0.0166...
    Enumeration, // our text is the name of exiftool's number (table below)
};

// One row of the comparison: our dictionary key, the key exiftool's JSON gives with -G1, and how
// the two values are matched.
struct Field {
    const char* ours;
    const char* theirs; // "Group:Name"
    Kind kind;
};

// Every row is checked against every written file. compare() asserts that both keys exist, so a
// tag missing on either side fails that file. Our keys are spelled as the dictionary spells them,
// e.g. ResultionUnit, which is what LookupTag returns for 0128.
const Field kFields[] = {
    {"Make", "IFD0:Make", Kind::Text},
    {"Model", "IFD0:Model", Kind::Text},
    {"Orientation", "IFD0:Orientation", Kind::Enumeration},
    {"yResolution", "IFD1:YResolution", Kind::Number}, // IFD1 is read last
    {"ResultionUnit", "IFD1:ResolutionUnit", Kind::Enumeration},
    {"xResolution", "IFD1:XResolution", Kind::Number},
    {"Compression", "IFD1:Compression", Kind::Enumeration},
    {"JPEGIFByteCount", "IFD1:ThumbnailLength", Kind::Integer},
    {"Artist", "IFD0:Artist", Kind::Text},
    {"DateTimeOriginal", "ExifIFD:DateTimeOriginal", Kind::Text},
    {"ExposureTime", "ExifIFD:ExposureTime", Kind::Fraction},
    {"FNumber", "ExifIFD:FNumber", Kind::Number},
    {"ISOSpeedRatings", "ExifIFD:ISO", Kind::Integer},
    {"FocalLength", "ExifIFD:FocalLength", Kind::Number},
    {"ExposureBiasValue", "ExifIFD:ExposureCompensation", Kind::Number},
    {"ExifImageWidth", "ExifIFD:ExifImageWidth", Kind::Number},
    {"ExifImageHeight", "ExifIFD:ExifImageHeight", Kind::Number},
    {"Flash", "ExifIFD:Flash", Kind::Enumeration},
    {"ExposureProgram", "ExifIFD:ExposureProgram", Kind::Enumeration},
    {"MeteringMode", "ExifIFD:MeteringMode", Kind::Enumeration},
    {"LightSource", "ExifIFD:LightSource", Kind::Enumeration},
    {"ColorSpace", "ExifIFD:ColorSpace", Kind::Enumeration},
    {"Caption", "IPTC:Caption-Abstract", Kind::Text},
    {"Keywords", "IPTC:Keywords", Kind::Text}, // the last keyword
    {"City", "IPTC:City", Kind::Text},
    {"Byline", "IPTC:By-line", Kind::Text},
};

// Our names of the numbers exiftool reports.
const QHash<QString, QHash<int, QString>>& names()
{
    // Built once, on the first call. It is looked up by our field name, then by exiftool's number.
    // Flash maps both 0 and 16 to "No Flash", so the 16 written by cameraTags expects that text.
    static const QHash<QString, QHash<int, QString>> table = {
        {"Orientation", {{1, "Normal (0 deg)"}, {2, "Mirrored"}, {3, "Upsidedown"},
                         {4, "Upsidedown Mirrored"}, {5, "90 deg CW Mirrored"}, {6, "90 deg CCW"},
                         {7, "90 deg CCW Mirrored"}, {8, "90 deg CW"}}},
        {"ResultionUnit", {{1, "No Unit"}, {2, "Inch"}}},
        {"Compression", {{6, "JPEG Compression"}}},
        {"Flash", {{0, "No Flash"}, {16, "No Flash"}, {1, "Flash"}, {89, "Red Eye"}}},
        {"ExposureProgram", {{3, "Aperature Priority"}, {4, "Shutter Priority"}}},
        {"MeteringMode", {{5, "Multi-Segment"}, {3, "Spot"}}},
        {"LightSource", {{17, "Standard Light A"}, {1, "Daylight"}}},
        {"ColorSpace", {{1, "sRGB"}, {65535, "Uncalibrated"}}},
    };
    return table;
}

// Returns NaN when the text holds no number, so EXPECT_NEAR fails instead of matching a zero.
double firstNumber(const QString& text)
{
    // Matches an optionally negative decimal, so "f 5.6" gives 5.6 and "47.3 mm" gives 47.3. A
    // leading '+' or an exponent is not part of the match.
    const QRegularExpressionMatch m = QRegularExpression("-?\\d+(\\.\\d+)?").match(text);
    return m.hasMatch() ? m.captured().toDouble() : std::nan("");
}

// A failed ASSERT returns only from this function, so a missing tag is reported and the remaining
// fields of the same file are still compared.
void compare(const Field& f, const MetaDictionary& ours, const QJsonObject& theirs)
{
    SCOPED_TRACE(f.ours);
    ASSERT_TRUE(theirs.contains(f.theirs)) << "exiftool has no " << f.theirs;
    ASSERT_TRUE(ours.hasKey(f.ours));
    QJsonValue v = theirs.value(f.theirs);
    // exiftool reports repeated tags such as IPTC:Keywords as a JSON array, and the last element
    // is compared. With sea, boats and morning written, "morning" is expected.
    if (v.isArray())
        v = v.toArray().last();
    const QString mine = ours.value(f.ours);
    switch (f.kind) {
    case Kind::Text:
        // Going through QVariant turns a tag that exiftool printed as a JSON number into text as
        // well, so it can still be compared with our string.
        EXPECT_EQ(mine, v.toVariant().toString());
        break;
    case Kind::Number:
        EXPECT_NEAR(firstNumber(mine), v.toDouble(), 1e-6);
        break;
    case Kind::Integer: {
        bool ok = false;
        // toLongLong fails on text with units or spaces and returns 0. The ok check below then
        // reports our text.
        EXPECT_EQ(mine.toLongLong(&ok), v.toInteger());
        EXPECT_TRUE(ok) << mine.toStdString();
        break;
    }
    case Kind::Fraction: {
        // The text is cut at the first space and split at the slash: "1/174 sec" gives "1" and
        // "174". 1/174 ≈ 0.0057471 is then compared with exiftool's decimal.
        const QStringList parts = mine.section(u' ', 0, 0).split(u'/');
        ASSERT_EQ(parts.size(), 2);
        EXPECT_NEAR(parts[0].toDouble() / parts[1].toDouble(), v.toDouble(), 1e-6);
        // A greatest common divisor of 1 means our fraction is in lowest terms: 10/1740 written
        // must read as 1/174, not as 10/1740.
        EXPECT_EQ(std::gcd(parts[0].toLongLong(), parts[1].toLongLong()), 1) << mine.toStdString(); // reduced
        break;
    }
    case Kind::Enumeration:
        // A number missing from the table expects "?", and the number itself is printed on
        // failure.
        EXPECT_EQ(mine, names().value(f.ours).value(v.toInt(), "?")) << v.toInt();
        break;
    }
}

// Arguments for one exiftool command. "#=" writes the number as given, skipping exiftool's print
// conversion, so the orientation 1..8 lands unchanged. Each -IPTC:Keywords adds a separate
// keyword. Artist contains non-ASCII letters to test how text is decoded.
QStringList cameraTags(int orientation)
{
    return {"-Make=Canon", "-Model=Canon EOS 5D Mark II", QString("-Orientation#=%1").arg(orientation),
            "-XResolution=300", "-YResolution=300", "-ResolutionUnit=inches",
            "-Artist=J\u00FCrgen M\u00FCller", "-DateTimeOriginal=2024:05:01 10:11:12",
            "-ExposureTime=10/1740", "-FNumber=5.6", "-ISO=400", "-FocalLength=47.3",
            "-ExposureCompensation=-2/3", "-ExifImageWidth=96", "-ExifImageHeight=64",
            "-ExifIFD:Flash#=16", "-ExposureProgram#=3", "-MeteringMode#=5", "-LightSource#=17",
            "-ColorSpace#=1", "-IPTC:Caption-Abstract=A harbour at dawn", "-IPTC:Keywords=sea",
            "-IPTC:Keywords=boats", "-IPTC:Keywords=morning", "-IPTC:City=Bergen",
            "-IPTC:By-line=Someone"};
}

} // namespace

TEST_F(ExiftoolTest, DictionaryAgreesWithExiftool)
{
    // findExecutable returns an empty string when exiftool is not on the PATH.
    if (exiftool::program().isEmpty())
        GTEST_SKIP() << "exiftool missing";
    // The 96x64 size matches the ExifImageWidth and ExifImageHeight values that cameraTags writes.
    QImage img(96, 64, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    const QString thumb = tempPath("thumb.jpg");
    // The thumbnail is embedded through "-ThumbnailImage<=". This gives IFD1 its Compression and
    // ThumbnailLength, which are compared with our Compression and JPEGIFByteCount.
    ASSERT_TRUE(picture::writeJpeg(img.scaled(24, 16), thumb, 80));

    QStringList files;
    QList<QStringList> commands;
    // Files 0-7 are written Intel (II) and files 8-15 Motorola (MM). The check on
    // File:ExifByteOrder below relies on this order.
    for (const QString order : {"II", "MM"}) {
        for (int o = 1; o <= 8; ++o) {
            const QString path = tempPath(QString("%1-%2.jpg").arg(order).arg(o));
            ASSERT_TRUE(picture::writeJpeg(img, path, 90));
            files.append(path);
            // The path goes last, as write() expects of each command.
            commands.append(QStringList{"-ExifByteOrder=" + order, "-ThumbnailImage<=" + thumb}
                            + cameraTags(o) + QStringList{path});
        }
    }
    ASSERT_TRUE(exiftool::write(commands));
    const QJsonArray all = exiftool::read(files);
    // Results are matched to files by index. A timeout or unreadable JSON yields an empty array,
    // which this size check catches.
    ASSERT_EQ(all.size(), files.size());

    for (int i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        const QJsonObject theirs = all.at(i).toObject();
        EXPECT_EQ(theirs.value("File:ExifByteOrder").toString(), i < 8 ? "II" : "MM");
        // A fresh reader is used per file, so nothing parsed from one file carries into the next.
        IPTCpicture p;
        const std::optional<MetaDictionary> ours = p.Parse(files[i]);
        ASSERT_TRUE(ours);
        for (const Field& f : kFields)
            compare(f, *ours, theirs);
        IPTCpicture q;
        // The orientation reader's text must equal the table's name for exiftool's number:
        // IFD0:Orientation 6 expects "90 deg CCW".
        EXPECT_EQ(q.ProcessHeader_orienation(files[i]),
                  names().value("Orientation").value(theirs.value("IFD0:Orientation").toInt()));
    }
}
