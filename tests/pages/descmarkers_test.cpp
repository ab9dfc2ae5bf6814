/*
 * Tests the marker filler that turns description text into page or watermark text. CreateNewDesc
 * works from an album entry's index, prefs::CreateNewDesc works from a file, and InOption2
 * rewrites the size texts inside a stored description. Each test writes real files into the
 * fixture's temporary folder and points rows of the shared albumModel at them through setEntry. It
 * then compares the filled text and checks which messages fw::Dialogs recorded. Page output turns
 * line breaks into "<BR>" and HTML-escapes filled values, while watermark output keeps the text
 * raw.
 */
#include <QDir>
#include <QFile>
#include <QLocale>

#include "framework/dialogs.h"
#include "pages/descmarkers.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "support/fixture.h"

using DescMarkersTest = PellivoTest;

namespace {

// Writes `size` bytes of 'x', so a file-size marker has a known byte count to format. The QFile
// closes when it goes out of scope, before the caller reads the file. The path is returned so the
// call can nest inside setEntry.
QString writeBytes(const QString& path, qint64 size)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(size, 'x'));
    return path;
}

// Album entry `index` gets the source file at `path`.
void setEntry(int index, const QString& path, const QString& order = {}, const QString& description = {})
{
    // The four lists of albumModel are grown together so that every index up to `index` exists in
    // all of them. For example, index 1 on an empty model appends two blank rows. The row skipped
    // over keeps empty strings.
    AlbumModel& m = albumModel;
    while (m.paths.size() <= index) {
        m.paths << QString();
        m.options << QString();
        m.desc << QString();
        m.contents << QString();
    }
    // An empty path is stored as empty rather than resolved, which lets a test give a row no file
    // at all.
    m.paths[index] = path.isEmpty() ? QString() : Vars::GetFullPath(FolderItem(path));
    m.options[index] = order;
    m.desc[index] = description;
}

} // namespace

TEST_F(DescMarkersTest, SizeTexts)
{
    // fileSizeText divides by 1024 and keeps at most two decimals, dropping the leading zero and
    // any trailing zeros but keeping the dot. For example, 1000 bytes is 0.976 kb, giving ".98";
    // 1023 rounds to 1.00, giving "1."; 5 bytes rounds to 0.00, giving ". kb".
    const struct {
        quint64 bytes;
        const char* kb;
    } cases[] = {
        {2560, "2.5 kb"}, {2048, "2. kb"}, {512, ".5 kb"}, {1000, ".98 kb"}, {0, ". kb"},
        {1023, "1. kb"},  {1034, "1.01 kb"}, {1126, "1.1 kb"}, {10240, "10. kb"}, {5, ". kb"}, {10, ".01 kb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileSizeText(c.bytes), QLatin1String(c.kb)) << c.bytes;
    // sizeText rounds up to whole kilobytes: 2049 bytes is just over 2 kb, so it shows 3k, while
    // exactly 2048 shows 2k.
    EXPECT_EQ(sizeText(2049), QStringLiteral("Size: 3k"));
    EXPECT_EQ(sizeText(2048), QStringLiteral("Size: 2k"));
    EXPECT_EQ(sizeText(0), QStringLiteral("Size: 0k"));
}

TEST_F(DescMarkersTest, FileMarkersForAPage)
{
    // The name has two dots, so the expected text shows that the no-extension marker strips only
    // the last part.
    const QString photo = tempPath(QStringLiteral("holiday.2009.jpg"));
    ASSERT_TRUE(picture::writeJpeg(QImage(64, 48, QImage::Format_RGB32), photo, 80));
    setEntry(0, photo);
    const QString sized = writeBytes(tempPath(QStringLiteral("README")), 2560);
    setEntry(1, sized);

    // Marker names match whatever their letter case, and a marker used twice is filled both times.
    EXPECT_EQ(CreateNewDesc(0, QStringLiteral("<!--PellivoFileName--> / <!--PELLIVOFILENAMENOEXTENSION--> / "
                                              "<!--PellivoFileType--> / <!--PellivoImgWidth-->x<!--pellivoimgheight-->"
                                              " / <!--PellivoImgWidth-->")),
              QStringLiteral("holiday.2009.jpg / holiday.2009 / image/jpeg / 64x48 / 64"));
    EXPECT_EQ(CreateNewDesc(1, QStringLiteral("<!--PellivoFileNameNoExtension-->: <!--PellivoFileSize-->")),
              QStringLiteral("README: 2.5 kb"));
    // The expected date is built the same way, in the system locale's long format, so the test
    // holds in any locale. The check after it keeps both sides from being empty.
    const QString date = QLocale::system().toString(FolderItem(sized).CreationDate().date(), QLocale::LongFormat);
    EXPECT_EQ(CreateNewDesc(1, QStringLiteral("<!--PellivoCreationDate-->")), date);
    EXPECT_FALSE(date.isEmpty());

    // Line breaks, the filled values' included, become "<BR>".
    EXPECT_EQ(CreateNewDesc(1, QStringLiteral("Line 1\r\nLine 2\rLine 3\n")),
              QStringLiteral("Line 1<BR><BR>Line 2<BR>Line 3<BR>"));
    // A file no reader opens loses its pixel markers silently.
    EXPECT_EQ(CreateNewDesc(1, QStringLiteral("[<!--PellivoImgWidth-->,<!--PellivoImgHeight-->]")), QStringLiteral("[,]"));
    // The page version filled an unreadable picture's markers with nothing and asked no question.
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
}

TEST_F(DescMarkersTest, FileMarkersForAWatermark)
{
    const QString sized = writeBytes(tempPath(QStringLiteral("notes.txt")), 512);
    const FolderItem file(sized);
    // The watermark version keeps "\r\n" as it is instead of turning it into "<BR>".
    EXPECT_EQ(prefs::CreateNewDesc(file, QStringLiteral("Line 1\r\n<!--PellivoFileName--> <!--PellivoFileSize-->")),
              QStringLiteral("Line 1\r\nnotes.txt .5 kb"));
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());

    // No reader opens the file: one message per call, markers removed.
    EXPECT_EQ(prefs::CreateNewDesc(file, QStringLiteral("<!--PellivoImgWidth-->x<!--PellivoImgHeight-->")), QStringLiteral("x"));
    // Unlike the page version, the watermark version reports a picture it cannot open, once per
    // call.
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"unable to open picture"});

    // A PNG has its size too.
    const QString png = tempPath(QStringLiteral("p.png"));
    ASSERT_TRUE(QImage(7, 5, QImage::Format_ARGB32).save(png));
    EXPECT_EQ(prefs::CreateNewDesc(FolderItem(png), QStringLiteral("<!--PellivoImgWidth-->x<!--PellivoImgHeight-->")),
              QStringLiteral("7x5"));
}

// A file name holding a tag checks that the page version escapes filled values while the watermark
// version does not.
TEST_F(DescMarkersTest, ValuesFromFilesCannotPutMarkupIntoAPage)
{
    const QString name = tempPath(QStringLiteral("<img src=x onerror=alert(1)>.txt"));
    writeBytes(name, 10);
    setEntry(0, name);
    EXPECT_EQ(CreateNewDesc(0, QStringLiteral("<!--PellivoFileName-->")),
              QStringLiteral("&lt;img src=x onerror=alert(1)&gt;.txt"));
    // A watermark draws the text as it is.
    EXPECT_EQ(prefs::CreateNewDesc(FolderItem(name), QStringLiteral("<!--PellivoFileName-->")),
              QStringLiteral("<img src=x onerror=alert(1)>.txt"));
}

TEST_F(DescMarkersTest, ExifMarkers)
{
    // EXIF marker names also match in any case, and a field the picture lacks leaves its marker
    // untouched. A lone "\r" becomes "<BR>" on a page but stays "\r" in a watermark.
    const QString photo = fixturePath(QStringLiteral("pages/exif.jpg"));
    setEntry(0, photo);
    const QString text = QStringLiteral("<!--EXIF...Model--> by <!--exif...make-->: <!--EXIF...ImageDescription-->\r"
                                        "<!--EXIF...NoSuchField-->");
    EXPECT_EQ(CreateNewDesc(0, text),
              QStringLiteral("Z1 by Acme &lt;b&gt;Cam&lt;/b&gt;: Tom &amp; &quot;Jerry&quot;<BR><!--EXIF...NoSuchField-->"));
    EXPECT_EQ(prefs::CreateNewDesc(FolderItem(photo), text),
              QStringLiteral("Z1 by Acme <b>Cam</b>: Tom & \"Jerry\"\r<!--EXIF...NoSuchField-->"));
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
}

TEST_F(DescMarkersTest, TextsWithoutMarkersAndFailures)
{
    setEntry(0, QString());
    // A path on a volume that does not exist, which fails as soon as anything tries to read the
    // file.
    albumModel.paths[0] = QStringLiteral("NoSuchVolume:gone.jpg");
    // Without markers nothing is read, so a bad path does no harm.
    EXPECT_EQ(CreateNewDesc(0, QStringLiteral("plain\ntext")), QStringLiteral("plain<BR>text"));
    EXPECT_EQ(prefs::CreateNewDesc(FolderItem(), QStringLiteral("plain\ntext")), QStringLiteral("plain\ntext"));
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());

    // With a marker present the bad path is read, so the result is empty and a message is
    // recorded. An index past the end of the lists fails the same way.
    EXPECT_EQ(CreateNewDesc(0, QStringLiteral("<!--PellivoFileName-->")), QString());
    EXPECT_EQ(CreateNewDesc(5, QStringLiteral("x")), QString());
    EXPECT_EQ(fw::Dialogs::get().messages(), (QStringList{"Error in CreateNewDesc", "Error in CreateNewDesc"}));
    // An empty FolderItem with a size marker adds a third message, from the watermark version.
    EXPECT_EQ(prefs::CreateNewDesc(FolderItem(), QStringLiteral("<!--PellivoFileSize-->")), QString());
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 3);
}

TEST_F(DescMarkersTest, InOption2ChangesOnlyTheSizeTextsItOwns)
{
    // The source's 122000 bytes round up to 120k, matching the descriptions below. The output's
    // 40000 bytes (39.06 kb) round up to 40k, the new size text.
    const QString source = writeBytes(tempPath(QStringLiteral("source.jpg")), 122000);
    const FolderItem output(writeBytes(tempPath(QStringLiteral("output.jpg")), 40000));
    // The order string decides what is rewritten: "S" updates sizes, "W" updates dimensions, and
    // "N" or an empty order leaves the text as it is. Only text that equals the old value as a
    // whole is replaced, and with "s" only its first occurrence: the later "Size: 120k" and "11600
    // Pixels…" are untouched.
    const struct {
        const char* order;
        QString description;
        int newW, newH, oldW, oldH;
        QString result;
    } cases[] = {
        {"SW", "Size: 120k, 1600 Pixels by 1200 Pixels", 640, 480, 1600, 1200, "Size: 40k, 640 Pixels by 480 Pixels"},
        {"NDT", "Size: 120k, 1600 Pixels by 1200 Pixels", 640, 480, 1600, 1200, "Size: 120k, 1600 Pixels by 1200 Pixels"},
        {"", "Size: 120k", 640, 480, 1600, 1200, "Size: 120k"},
        {"s*/*x*/*", "In 120 shots. Size: 120k. Size: 120k", 1, 1, 1, 1, "In 120 shots. Size: 40k. Size: 120k"},
        // Digits elsewhere in the description stay as they are.
        {"W", "2012: 12 Pixels by 10 Pixels", 8, 10, 12, 10, "2012: 8 Pixels by 10 Pixels"},
        {"W", "11600 Pixels by 1200 Pixels, 1600 Pixels by 1200 Pixels", 640, 480, 1600, 1200,
         "11600 Pixels by 1200 Pixels, 640 Pixels by 480 Pixels"},
        {"W", "1600 Pixels by 1200 Pixels", 1600, 1200, 1600, 1200, "1600 Pixels by 1200 Pixels"},
        {"NW", "Taken 1600 m up", 640, 480, 1600, 1200, "Taken 1600 m up"},
    };
    for (const auto& c : cases) {
        setEntry(0, source, QLatin1String(c.order), c.description);
        EXPECT_EQ(InOption2(output, 0, c.newW, c.newH, c.oldW, c.oldH), c.result) << c.order;
    }
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());

    // Index 3 is past the single row, so the result is empty and the error message is recorded.
    EXPECT_EQ(InOption2(output, 3, 1, 1, 2, 2), QString());
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"Error in InOptions2"});
}
