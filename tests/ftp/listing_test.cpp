// The folder path of a PWD reply and the rows of a listing, from lines that
// vsftpd and pyftpdlib sent for a folder of awkward names.
#include <gtest/gtest.h>

#include "ftp/listing.h"

namespace {

using ftplisting::Entry;

struct PathCase {
    const char* reply;
    QStringList items;
    bool quoted;
};

TEST(ListingTest, PwdRepliesGiveThePopUpItems)
{
    const PathCase cases[] = {
        {"\"/pub/photos\" is the current directory", {"/", "pub", "photos"}, true},
        {"\"/\" is the current directory.", {"/", ""}, true},
        {"\"/pub/\" is current", {"/", "pub", ""}, true},
        {"\"pub/photos\"", {"/", "photos"}, true},
        {"\"/a\" and \"/b\"", {"/", "a"}, true},
        {"no path here", {"/"}, false},
        {"\"/unterminated", {"/"}, false},
        // RFC 959 doubles a quote inside the path.
        {"\"/say \"\"hi\"\"/x\" created", {"/", "say \"hi\"", "x"}, true},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(ftplisting::pathItems(QString::fromUtf8(c.reply)), c.items);
        EXPECT_EQ(ftplisting::hasQuotedPath(QString::fromUtf8(c.reply)), c.quoted);
    }
    const QStringList items{"/", "pub", "photos", "www"};
    EXPECT_EQ(ftplisting::pathOfItem(items, 0), "/");
    EXPECT_EQ(ftplisting::pathOfItem(items, 2), "/pub/photos");
    EXPECT_EQ(ftplisting::pathOfItem(items, 3), "/pub/photos/www");
}

struct LineCase {
    const char* line;
    std::optional<Entry> row;
};

TEST(ListingTest, LinesCapturedFromRealServers)
{
    const LineCase cases[] = {
        // vsftpd
        {"-rw-r--r--    1 102      105             3 Dec 13 17:42  leading blank", Entry{" leading blank", false, 3}},
        {"-rw-r--r--    1 102      105       2097152 Dec 13 17:42 big file.bin", Entry{"big file.bin", false, 2097152}},
        {"lrwxrwxrwx    1 102      105             7 Dec 13 17:42 dirlink -> sub dir", Entry{"dirlink", false, 7}},
        {"lrwxrwxrwx    1 102      105             7 Dec 13 17:42 link to old -> old.txt", Entry{"link to old", false, 7}},
        {"-rw-r--r--    1 102      105             0 Mar 04  2019 old.txt", Entry{"old.txt", false, 0}},
        {"drwxr-xr-x    2 102      105          4096 Dec 13 17:42 sub dir", Entry{"sub dir", true, 0}},
        {"-rw-r--r--    1 102      105          2000 Dec 13 17:42 x: Jan y.jpg", Entry{"x: Jan y.jpg", false, 2000}},
        // pyftpdlib, with an owner name longer than its column
        {"drwxr-xr-x   2 root     root         4096 Dec 13 17:42 .hidden", std::nullopt},
        {"-rw-r--r--   1 averyveryverylongownername root      2097152 Dec 13 17:42 big file.bin",
         Entry{"big file.bin", false, 2097152}},
        {"drwxr-xr-x   2 root     root         4096 Dec 13 17:42 start folder", Entry{"start folder", true, 0}},
        {"-rw-r--r--   1 root     root            0 Mar 04  2019 old.txt\r", Entry{"old.txt", false, 0}},
        // lines that give no row
        {"total 48", std::nullopt},
        {"   ", std::nullopt},
        {"drwxr-xr-x   2 root     root         4096 Dec 13 17:42 ..", std::nullopt},
        {"-rw-r--r-- 1 owner group 1234 Jan  1 12:34 notes.txt extra", Entry{"notes.txt extra", false, 1234}},
        // lines with none of an entry's fields: no date to read a name behind
        {"total 1234567890", std::nullopt},
        {"holiday_photo_0001.jpg", std::nullopt},
        {"Warning: listing truncated", std::nullopt},
        // a layout the fields do not fit: the column rule of older servers
        {"-rw-r--r-- 1 owner group   x Jan 01 12:34 weird.txt", Entry{"weird.txt", false, 0}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<Entry> got = ftplisting::parseLine(QString::fromUtf8(c.line));
        ASSERT_EQ(got.has_value(), c.row.has_value());
        if (got)
            EXPECT_EQ(*got, *c.row) << got->name.toStdString() << " " << got->size;
    }
}

TEST(ListingTest, ListingsSplitOnLfAsWellAsCrLf)
{
    const QString crlf = "total 8\r\n-rw-r--r--   1 u g   1024 Jan 01 12:34 a.jpg\r\n"
                         "drwxr-xr-x   2 u g   4096 Feb 02  2020 b\r\n";
    QString lf = crlf;
    lf.remove(QLatin1Char('\r'));
    const QList<Entry> rows{Entry{"a.jpg", false, 1024}, Entry{"b", true, 0}};
    EXPECT_EQ(ftplisting::parseListing(crlf), rows);
    EXPECT_EQ(ftplisting::parseListing(lf), rows);
    EXPECT_TRUE(ftplisting::parseListing(QString()).isEmpty());
}

// Read a slice at a time, a listing gives the rows it gives read whole. The
// line count the transcript quotes stops at the last line with text.
TEST(ListingTest, ReadInSlicesAsWhole)
{
    const QString text = "total 8\r\n-rw-r--r-- 1 owner group   x Jan 01 12:34 weird.txt\r\n"
                         "-rw-r--r-- 1 owner group   x    01 12:34 carried.txt\r\n"
                         "drwxr-xr-x   2 u g   4096 Feb 02  2020 b\r\n\r\n";
    const QList<Entry> whole = ftplisting::parseListing(text);
    ASSERT_EQ(whole.size(), 3);
    for (qsizetype slice : {1, 2, 100}) {
        SCOPED_TRACE(slice);
        ftplisting::ListingReader reader(text);
        QList<Entry> rows;
        while (!reader.atEnd())
            ASSERT_GT(reader.read(rows, slice), 0);
        EXPECT_EQ(rows, whole);
        EXPECT_EQ(reader.lines(), 4);
    }
}

// A line without fields gives no row either when an entry before it set the
// date's column: only a time behind that column makes it an entry.
TEST(ListingTest, LinesWithoutFieldsGiveNoRowAfterADatedLine)
{
    const QString text = "-rw-r--r-- 1 owner group   x Jan 01 12:34 weird.txt\r\n"
                         "total 1234567890\r\n"
                         "holiday_photo_0001.jpg\r\n"
                         "-rw-r--r-- 1 owner group   x    01 12:34 carried.txt\r\n";
    const QList<Entry> rows{Entry{"weird.txt", false, 0}, Entry{"carried.txt", false, 1}};
    EXPECT_EQ(ftplisting::parseListing(text), rows);
}

// A slice stops at the line that reaches its byte bound, so a caller can bound
// what one turn converts by bytes as well as by lines.
TEST(ListingTest, ASliceStopsAtItsByteBound)
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += "-rw-r--r--   1 u g   1024 Jan 01 12:34 photo_" + QByteArray::number(i) + ".jpg\r\n";
    ftplisting::ListingReader reader(bytes);
    QList<Entry> rows;
    const qsizetype longest = 64; // no line here is longer
    qsizetype slices = 0;
    while (!reader.atEnd()) {
        const qsizetype before = reader.bytesRead();
        ASSERT_GT(reader.read(rows, 1000000, 4096), 0);
        EXPECT_LE(reader.bytesRead() - before, 4096 + longest);
        ++slices;
    }
    EXPECT_EQ(rows.size(), 1000);
    EXPECT_EQ(rows.last().name, "photo_999.jpg");
    EXPECT_GE(slices, bytes.size() / (4096 + longest));
    EXPECT_EQ(ftplisting::parseListing(QString::fromUtf8(bytes)), rows);
}

// A line far longer than any entry (a host's listing without line breaks)
// gives no row and is never turned into text; the lines around it still are.
TEST(ListingTest, AnOverlongLineIsPassedOverUnread)
{
    const QByteArray line = "-rw-r--r--   1 u g 5 Dec 13 22:00 ";
    const QByteArray bytes = line + "a.jpg\r\n" + line + QByteArray(1024 * 1024, 'n') + "\r\n" + line + "b.jpg\r\n";
    ftplisting::ListingReader reader(bytes);
    QList<Entry> rows;
    while (!reader.atEnd())
        reader.read(rows, 1000);
    EXPECT_EQ(rows, (QList<Entry>{{"a.jpg", false, 5}, {"b.jpg", false, 5}}));
    EXPECT_EQ(reader.lines(), 3);
    EXPECT_LT(reader.bytesConverted(), 1024);
}

TEST(ListingTest, SizesAndCounts)
{
    EXPECT_EQ(ftplisting::sizeText(1024), "1 k");
    EXPECT_EQ(ftplisting::sizeText(2097152), "2,048 k");
    EXPECT_EQ(ftplisting::sizeText(0), "0 k");
    EXPECT_EQ(ftplisting::grouped(1234567), "1,234,567");
    EXPECT_EQ(ftplisting::grouped(999), "999");
}

} // namespace
