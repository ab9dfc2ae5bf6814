// The marker walk, the Exif directories, the IPTC datasets and the
// orientation reader, on files built in memory.
#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "jpegbuilder.h"
#include "metadata/iptcpicture.h"

using namespace jpegfix;

namespace {

// What one Parse call leaves behind: the dictionary it returned, the overview text it built, and
// whether it stored an Exif dictionary on the picture.
struct Parsed {
    std::optional<MetaDictionary> dict;
    QString overview;
    bool stored = false; // imgEXIF was set
};

// Wraps the bytes in a read-only QBuffer and hands it to IPTCpicture::Parse. EXIFOverview is
// seeded with overviewBefore first, so a test can see what Parse does with earlier text.
Parsed parse(const QByteArray& bytes, const QString& overviewBefore = {})
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    IPTCpicture p;
    p.EXIFOverview = overviewBefore;
    Parsed r;
    // An empty optional means the parse failed, as with too many directory entries. A file with no
    // metadata segment still gives a dictionary, though an empty one.
    r.dict = p.Parse(buffer);
    r.overview = p.EXIFOverview;
    r.stored = p.imgEXIF.has_value();
    return r;
}

// What one run of the orientation reader leaves behind: the text it returned, its overview, and a
// copy of the dictionary it may have stored.
struct Oriented {
    QString text;
    QString overview;
    std::optional<MetaDictionary> stored;
};

// The same buffer setup as parse, but it calls ProcessHeader_orienation and leaves the overview
// unseeded.
Oriented orientation(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    IPTCpicture p;
    Oriented r;
    r.text = p.ProcessHeader_orienation(buffer);
    r.overview = p.EXIFOverview;
    // This is copied whole, so tests can tell "nothing stored" apart from "stored, with these
    // values".
    r.stored = p.imgEXIF;
    return r;
}

// Six IFD0 entries and seven SubIFD entries in the chosen byte order. Entry index 2, with value 6,
// is the orientation that reads back as "90 deg CCW", and the orientation tests replace it by
// index.
Tiff camera(bool intel)
{
    Tiff t;
    t.intel = intel;
    t.ifd0 = {asciiEntry(0x010f, "Canon"), asciiEntry(0x0110, "Canon EOS 5D"),
              shortEntry(0x0112, 6, intel), rationalEntry(0x011a, 72, 1, intel),
              shortEntry(0x0128, 2, intel), asciiEntry(0x0132, "2024:05:01 10:11:12")};
    // The rationals read back as worked values: 1/60 gives "1/60 sec", 9/5 gives "f 1.8", 50/1
    // gives "50 mm", and the signed -6/3 (last flag true) gives "-2 EV".
    t.sub = {rationalEntry(0x829a, 1, 60, intel), rationalEntry(0x829d, 9, 5, intel),
             shortEntry(0x8827, 200, intel), asciiEntry(0x9003, "2024:05:01 10:11:12"),
             rationalEntry(0x9204, -6, 3, intel, true), rationalEntry(0x920a, 50, 1, intel),
             longEntry(0xa002, 640, intel)};
    return t;
}

// An overview that ends in a newline and then a final line splits so that the final piece is last
// and the banner before it is at size() - 2.
QStringList lines(const QString& overview)
{
    return overview.split(u'\n');
}

} // namespace

TEST(MetadataParse, CameraFieldsInBothByteOrders)
{
    for (const bool intel : {true, false}) {
        SCOPED_TRACE(intel ? "intel" : "motorola");
        // The same camera data in one APP1 segment, built once in each byte order, must give
        // identical fields.
        const Parsed r = parse(jpeg(app1(camera(intel).build())));
        ASSERT_TRUE(r.dict);
        ASSERT_TRUE(r.stored);
        const MetaDictionary& d = *r.dict;
        EXPECT_EQ(d.value("Make"), "Canon");
        EXPECT_EQ(d.value("Model"), "Canon EOS 5D");
        EXPECT_EQ(d.value("Orientation"), "90 deg CCW");
        EXPECT_EQ(d.value("xResolution"), "72");
        EXPECT_EQ(d.value("ResultionUnit"), "Inch");
        EXPECT_EQ(d.value("DateTime"), "2024:05:01 10:11:12");
        EXPECT_EQ(d.value("ExposureTime"), "1/60 sec");
        EXPECT_EQ(d.value("FNumber"), "f 1.8");
        EXPECT_EQ(d.value("ExposureBiasValue"), "-2 EV");
        EXPECT_EQ(d.value("FocalLength"), "50 mm");
        EXPECT_EQ(d.value("ExifImageWidth"), "640 pixels");
        EXPECT_EQ(d.value("ISOSpeedRatings"), "200"); // integers in decimal, both byte orders
        EXPECT_TRUE(d.hasKey("ExifOffset"));
        // 14 keys: six from IFD0, seven from SubIFD, and the ExifOffset entry that links IFD0 to
        // SubIFD.
        EXPECT_EQ(d.count(), 14);
        // The walk ended at the start of the image data: the scan ending.
        EXPECT_TRUE(r.overview.contains("Tag Name = Make\t Tag type = ASCII\t TagValue = Canon\n"));
        // After the SubIFD banner the overview ends with a line holding only digits, and nothing
        // follows it.
        EXPECT_TRUE(r.overview.contains(QRegularExpression("End of SubIFD\\*{31}\n\\d+$")));
    }
}

TEST(MetadataParse, TiffBaseCountsTheSegmentsBefore)
{
    // APP0 before APP1 (base 30), APP13 before APP1, and an IFD0 that starts
    // 18 bytes after the header: values behind offsets are still found.
    Tiff gapped = camera(true);
    gapped.gap = 18;
    // The second file stores its TIFF in the other byte order, behind both an APP13 and an APP0,
    // so the base offset must count both segments.
    for (const QByteArray& file : {jpeg(app0() + app1(camera(true).build())),
                                   jpeg(app13(dataset(0x5A, "Oslo")) + app0() + app1(camera(false).build())),
                                   jpeg(app1(gapped.build()))}) {
        const Parsed r = parse(file);
        ASSERT_TRUE(r.dict);
        EXPECT_EQ(r.dict->value("Model"), "Canon EOS 5D");
        EXPECT_EQ(r.dict->value("FNumber"), "f 1.8");
    }
    // The IPTC dataset in front of the Exif data is still read: dataset 0x5A lands under "City".
    EXPECT_EQ(parse(jpeg(app13(dataset(0x5A, "Oslo")) + app1(camera(true).build()))).dict->value("City"), "Oslo");
}

TEST(MetadataParse, ExifBehindAnXmpSegmentIsFound)
{
    // The namespace string is 29 bytes with its closing NUL. The explicit length keeps that NUL,
    // which a plain char pointer would cut off.
    const QByteArray xmp = segment(0xFFE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29)
                                               + "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"></x:xmpmeta>");
    const QByteArray file = jpeg(app0() + xmp + app1(camera(false).build()));
    const Parsed r = parse(file);
    ASSERT_TRUE(r.dict);
    EXPECT_EQ(r.dict->value("Model"), "Canon EOS 5D");
    EXPECT_EQ(r.dict->value("FNumber"), "f 1.8");
    // The orientation reader also steps past the XMP segment to reach the Exif one.
    EXPECT_EQ(orientation(file).text, "90 deg CCW");
}

TEST(MetadataParse, NoFileNoExifAndNoSubDirectory)
{
    IPTCpicture p;
    p.EXIFOverview = "before";
    // An empty path gives no dictionary, clears the seeded overview and leaves imgEXIF unset.
    EXPECT_FALSE(p.Parse(QString()));
    EXPECT_EQ(p.EXIFOverview, "");
    EXPECT_FALSE(p.imgEXIF);

    // Neither APP1 nor APP13: an empty dictionary, not nothing.
    const Parsed empty = parse(jpeg(app0()));
    ASSERT_TRUE(empty.dict);
    EXPECT_TRUE(empty.dict->isEmpty());
    // Only APP0 in the file: the overview holds nothing but the closing EOF line.
    EXPECT_EQ(empty.overview, "\nEOF");

    // IFD0 without ExifOffset (an edited photo) keeps its own fields and the
    // IPTC fields read before it.
    Tiff t = camera(true);
    // With no ExifOffset entry the walk stops after IFD0, so no SubIFD fields such as FNumber
    // appear.
    t.withSub = false;
    const Parsed main = parse(jpeg(app13(dataset(0x78, "cap")) + app1(t.build())), "kept");
    ASSERT_TRUE(main.dict);
    EXPECT_TRUE(main.stored);
    EXPECT_EQ(main.dict->value("Make"), "Canon");
    EXPECT_EQ(main.dict->value("Model"), "Canon EOS 5D");
    EXPECT_EQ(main.dict->value("Caption"), "cap");
    EXPECT_FALSE(main.dict->hasKey("FNumber"));
    EXPECT_TRUE(main.overview.contains("TagValue = Canon EOS 5D"));
}

TEST(MetadataParse, WhichDirectoriesAreRead)
{
    const bool intel = true;
    Tiff zero; // ExifOffset 0: nothing after IFD0
    zero.withSub = false;
    zero.ifd0 = {longEntry(0x8769, 0, intel), asciiEntry(0x010f, "Make0")};
    zero.ifd1 = {asciiEntry(0x0110, "never")};
    Tiff noIfd1; // IFD0 link 0
    noIfd1.sub = {shortEntry(0x8827, 100, intel)};
    Tiff usual; // IFD1 read, SubIFD link 0
    usual.ifd0 = {rationalEntry(0x011a, 72, 1, intel), shortEntry(0x0112, 1, intel)};
    usual.sub = {longEntry(0xa005, 1234, intel)};
    usual.ifd1 = {rationalEntry(0x011a, 180, 1, intel), shortEntry(0x0103, 6, intel),
                  shortEntry(0x0112, 3, intel)};
    Tiff all = usual; // the fourth directory, through SubIFD's link
    all.fourth = {asciiEntry(0x0001, "R98")};

    // lastBanner names the directory whose "End of" banner is the last one in the overview, which
    // shows how far the walk went.
    struct Case {
        const char* what;
        Tiff tiff;
        const char* lastBanner;
    } cases[] = {{"exif offset 0", zero, "IFD0"},
                 {"no IFD1", noIfd1, "SubIFD"},
                 {"usual", usual, "IFD1"},
                 {"fourth", all, "interOperabilityIFD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Parsed r = parse(jpeg(app1(c.tiff.build())));
        ASSERT_TRUE(r.dict);
        const QStringList l = lines(r.overview);
        ASSERT_GE(l.size(), 2);
        // The banner is 31 asterisks on each side of "End of <directory>".
        EXPECT_EQ(l.at(l.size() - 2), QString(31, '*') + "End of " + c.lastBanner + QString(31, '*'));
    }
    // ExifOffset 0 ends the walk at IFD0, so the Model value placed in IFD1 is never read.
    EXPECT_FALSE(parse(jpeg(app1(zero.build()))).dict->hasKey("Model"));
    const MetaDictionary u = *parse(jpeg(app1(usual.build()))).dict;
    EXPECT_EQ(u.value("xResolution"), "180"); // IFD1 read last wins
    EXPECT_EQ(u.value("Orientation"), "Upsidedown");
    EXPECT_EQ(u.value("Compression"), "JPEG Compression");
    // The 0xa005 entry in SubIFD appears by its own name with the raw number 1234, while the walk
    // goes on into IFD1.
    EXPECT_EQ(u.value("ExifInteroperabilityOffset"), "1234");
    EXPECT_EQ(parse(jpeg(app1(all.build()))).dict->value("InteroperabilityIndex"), "R98");
}

TEST(MetadataParse, EntryCountLimitAndUnknownTags)
{
    auto many = [](int n) {
        QList<Entry> list;
        for (int i = 0; i < n; ++i)
            list.append(shortEntry(quint16(0xC000 + i), quint16(i), true));
        return list;
    };
    Tiff thousand;
    // 999 entries plus ExifOffset makes exactly 1000, which is still accepted.
    thousand.ifd0 = many(999); // and ExifOffset: 1000 entries
    const Parsed ok = parse(jpeg(app1(thousand.build())));
    ASSERT_TRUE(ok.dict);
    // All unrecognised tags share the one key "unknown tag", so each overwrites the last. The
    // value 998 comes from i = 998, the final entry.
    EXPECT_EQ(ok.dict->value("unknown tag"), "998"); // the last of them
    // The overview still keeps one line for every unrecognised entry, even though the dictionary
    // keeps only one of them.
    EXPECT_EQ(lines(ok.overview).filter("unknown tag").size(), 999);

    for (const bool inIfd1 : {false, true}) {
        Tiff over;
        (inIfd1 ? over.ifd1 : over.ifd0) = many(inIfd1 ? 1001 : 1000);
        if (inIfd1)
            over.ifd0 = {asciiEntry(0x010f, "Make")};
        const Parsed r = parse(jpeg(app1(over.build())));
        EXPECT_FALSE(r.dict);
        EXPECT_FALSE(r.stored);
        // On failure the overview is replaced by the single word "error", and nothing is stored.
        EXPECT_EQ(r.overview, "error");
    }
}

TEST(MetadataParse, IptcDatasets)
{
    // Dataset 0x00 has no field name. Parse keeps it out of the dictionary, unlike the orientation
    // reader in EndsWithoutExif.
    QByteArray sets = dataset(0x00, QByteArray("\0\x04", 2)) // record version: no name
                      + dataset(0x19, "one") + dataset(0x19, "two") + dataset(0x19, "three")
                      + dataset(0x78, "  A caption  ") + dataset(0x50, "")
                      + dataset(0x5A, "Bergen", 1); // record 1, number 90
    // 200 repeats of dataset 0x14: only the last value, "199", survives under
    // SupplementalCategories.
    for (int i = 0; i < 200; ++i)
        sets += dataset(0x14, QByteArray::number(i));
    const Parsed r = parse(jpeg(app13(sets)));
    ASSERT_TRUE(r.dict);
    const MetaDictionary& d = *r.dict;
    // Repeated Keywords datasets overwrite one another, so the third value stays.
    EXPECT_EQ(d.value("Keywords"), "three");
    EXPECT_EQ(d.value("Caption"), "A caption");
    // This "CAPTION" lookup and the "keywords" lookup further down both succeed, yet the count
    // below is 5. So keys match whatever their case, and no second Caption key exists.
    EXPECT_TRUE(d.hasKey("CAPTION"));
    EXPECT_TRUE(d.hasKey("Byline"));
    // An empty dataset still makes its key, with an empty value.
    EXPECT_EQ(d.value("Byline"), "");
    EXPECT_EQ(d.value("City"), "Bergen");
    EXPECT_EQ(d.value("SupplementalCategories"), "199");
    EXPECT_FALSE(d.hasKey(""));
    // Five keys: Keywords, Caption, Byline, City and SupplementalCategories.
    EXPECT_EQ(d.count(), 5);
    const QStringList l = lines(r.overview);
    // The nameless record-version dataset opens the overview with an empty tag name.
    EXPECT_TRUE(l.at(0).startsWith("Tag Name = \t TagValue = "));
    EXPECT_EQ(l.filter("Tag Name = Keywords\t TagValue = ").size(), 3);
    EXPECT_TRUE(l.contains("Tag Name = Caption\t TagValue = A caption"));

    // A block size of 0 reads no dataset.
    QByteArray zeroBlock = app13(dataset(0x78, "hidden"));
    // Both bytes of the 16-bit block size are zeroed.
    zeroBlock[2 + 26] = 0; // behind the marker: the block size
    zeroBlock[2 + 27] = 0;
    const Parsed z = parse(jpeg(zeroBlock));
    ASSERT_TRUE(z.dict);
    EXPECT_TRUE(z.dict->isEmpty());
}

TEST(MetadataParse, ExifAndIptcShareNamesAndTheLaterWins)
{
    Tiff t;
    t.ifd0 = {asciiEntry(0x9C9E, "exif words")};
    const QByteArray iptc = app13(dataset(0x19, "iptc words"));
    // IPTC comes first and Exif is read later, so the Exif Keywords value (entry 0x9C9E) replaces
    // the IPTC one.
    EXPECT_EQ(parse(jpeg(iptc + app1(t.build()))).dict->value("Keywords"), "exif words");
    // Behind the Exif data, with and without an odd byte before it.
    EXPECT_EQ(parse(jpeg(app1(t.build()) + iptc)).dict->value("keywords"), "iptc words");
    Tiff odd = t;
    // The tail byte after the TIFF data makes the Exif segment one byte longer. Segments behind it
    // must still be found.
    odd.tail = "x";
    const Parsed behind = parse(jpeg(app1(odd.build()) + segment(0xFFE2, "icc") + iptc));
    EXPECT_EQ(behind.dict->value("Keywords"), "iptc words");
    // The walk reaches the end of the file after the APP2 and APP13 segments.
    EXPECT_TRUE(behind.overview.endsWith("\nEOF"));
}

TEST(MetadataParse, SegmentsBehindTheExifData)
{
    // A second Exif segment after an APP13 is read like the first; an XMP
    // packet there is not taken for one.
    Tiff second;
    second.ifd0 = {asciiEntry(0x0110, "Second model")};
    const QByteArray xmp = segment(0xFFE1, "http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>");
    const QByteArray iptc = app13(dataset(0x5A, "Rome"));
    const Parsed r = parse(jpeg(app1(camera(true).build()) + iptc + app1(second.build()) + xmp));
    ASSERT_TRUE(r.dict);
    // The second Exif segment replaces Model, but Make, which only the first one holds, stays.
    EXPECT_EQ(r.dict->value("Model"), "Second model");
    EXPECT_EQ(r.dict->value("Make"), "Canon");
    EXPECT_EQ(r.dict->value("City"), "Rome");
    const Parsed x = parse(jpeg(app1(camera(true).build()) + iptc + xmp));
    ASSERT_TRUE(x.dict);
    EXPECT_EQ(x.dict->value("Model"), "Canon EOS 5D");
    // No "unknown tag" key shows that the XMP packet was not decoded as TIFF entries.
    EXPECT_FALSE(x.dict->hasKey("unknown tag"));
}

TEST(OrientationReader, FindsIfd0Orientation)
{
    Tiff motorola = camera(false);
    // Index 2 is the orientation entry from camera(); it is swapped here for value 8 in big-endian
    // order.
    motorola.ifd0[2] = shortEntry(0x0112, 8, false);
    Tiff zeroIntel = camera(true), zeroMoto = camera(false);
    zeroIntel.ifd0[2] = shortEntry(0x0112, 0, true);
    zeroMoto.ifd0[2] = shortEntry(0x0112, 0, false);
    Tiff twice = camera(true);
    // The appended second orientation entry comes after the first, and the first one is the one
    // reported.
    twice.ifd0.append(shortEntry(0x0112, 3, true));
    // Orientation entries only in IFD1 and SubIFD: the reader looks in IFD0 alone and returns an
    // empty string.
    Tiff onlyIfd1 = camera(true);
    onlyIfd1.ifd0.removeAt(2);
    onlyIfd1.ifd1 = {shortEntry(0x0112, 6, true)};
    onlyIfd1.sub.append(shortEntry(0x0112, 8, true));

    struct Case {
        const char* what;
        QByteArray file;
        const char* expected;
    } cases[] = {
        {"intel 6", jpeg(app1(camera(true).build())), "90 deg CCW"},
        {"motorola 8", jpeg(app1(motorola.build())), "90 deg CW"},
        {"zero intel", jpeg(app1(zeroIntel.build())), "00000000"},
        {"zero motorola", jpeg(app1(zeroMoto.build())), "0000"},
        {"first of two", jpeg(app1(twice.build())), "90 deg CCW"},
        {"after APP13", jpeg(app13(dataset(0x78, "c")) + app1(camera(true).build())), "90 deg CCW"},
        {"only outside IFD0", jpeg(app1(onlyIfd1.build())), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orientation(c.file).text, c.expected) << c.what;

    const Oriented none = orientation(jpeg(app1(onlyIfd1.build())));
    EXPECT_FALSE(none.stored);
    // The overview stops after IFD0: five entry lines, the ExifOffset line, and the empty piece
    // after the last newline.
    EXPECT_EQ(lines(none.overview).size(), 6 + 1); // five IFD0 lines and ExifOffset
}

TEST(OrientationReader, EndsWithoutExif)
{
    // No APP1: the IPTC fields, unnamed ones too, and "no data".
    const Oriented r = orientation(jpeg(app13(dataset(0x00, "v") + dataset(0x78, "cap"))));
    EXPECT_EQ(r.text, "");
    ASSERT_TRUE(r.stored);
    // Unlike Parse, the orientation reader keeps the nameless dataset under the empty key.
    EXPECT_EQ(r.stored->value(""), "v");
    EXPECT_EQ(r.stored->value("Caption"), "cap");
    // Without an APP1 segment the overview ends with "no data" after the last IPTC line.
    EXPECT_TRUE(r.overview.endsWith("TagValue = cap\nno data"));

    Tiff over;
    // 1001 IFD0 entries trip the same entry limit as in Parse: empty text and an "error" overview.
    for (int i = 0; i < 1001; ++i)
        over.ifd0.append(shortEntry(0x0100, 1, true));
    const Oriented o = orientation(jpeg(app1(over.build())));
    EXPECT_EQ(o.text, "");
    EXPECT_EQ(o.overview, "error");

    IPTCpicture p;
    // An empty path is skipped quietly, with no failure recorded, while a missing file records one
    // in failure.
    EXPECT_EQ(p.ProcessHeader_orienation(QString()), "");
    EXPECT_EQ(p.EXIFOverview, "");
    EXPECT_TRUE(p.failure.isEmpty());
    EXPECT_EQ(p.ProcessHeader_orienation("/nonexistent/picture.jpg"), "");
    EXPECT_FALSE(p.failure.isEmpty());
}

TEST(MetadataParse, FilesWrittenByExiftool)
{
    // Committed fixtures: exiftool wrote Exif with a thumbnail, then IPTC
    // behind it, in each byte order.
    const QString dir = QStringLiteral(PELLIVO_TEST_SOURCE_DIR "/fixtures/metadata/");
    IPTCpicture intel, motorola;
    const std::optional<MetaDictionary> i = intel.Parse(dir + "camera-intel.jpg");
    const std::optional<MetaDictionary> m = motorola.Parse(dir + "camera-motorola.jpg");
    ASSERT_TRUE(i);
    ASSERT_TRUE(m);
    EXPECT_EQ(i->value("Model"), "Canon EOS 5D");
    EXPECT_EQ(i->value("Orientation"), "90 deg CCW");
    EXPECT_EQ(i->value("FNumber"), "f 1.8");
    EXPECT_EQ(i->value("Keywords"), "two");
    EXPECT_EQ(i->value("City"), "Bergen");
    // The thumbnail's byte count in IFD1 shows that the walk read the directory after IFD0.
    EXPECT_EQ(i->value("JPEGIFByteCount"), "291");
    EXPECT_EQ(m->value("Model"), "Nikon D750");
    EXPECT_EQ(m->value("Orientation"), "90 deg CW");
    EXPECT_EQ(m->value("ExposureTime"), "1/125 sec");
    EXPECT_EQ(m->value("ISOSpeedRatings"), "800");
    EXPECT_EQ(m->value("ExifVersion"), "version 2.32");
    EXPECT_EQ(m->value("Caption"), "Harbour");
    // A fresh picture gives the same orientation text as the Motorola-order fixture's dictionary.
    EXPECT_EQ(IPTCpicture().ProcessHeader_orienation(dir + "camera-motorola.jpg"), "90 deg CW");
}
