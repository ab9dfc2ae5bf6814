// The album reader's work grows with the length of what it reads, whatever the
// file holds: counted as characters examined, not timed.
#include <QFile>
#include <QRandomGenerator>

#include "framework/dialogs.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/doccursor.h"
#include "settings/vars.h"
#include "support/fixture.h"

using ReaderWorkTest = PellivoTest;

TEST_F(ReaderWorkTest, WorkStaysWithinAFewTimesTheLength)
{
    const int n = 200000;
    QByteArray random(n, '\0');
    QRandomGenerator generator(18);
    for (char& c : random)
        c = char(generator.bounded(256));
    // Printable noise with many "<" and ">", as a text file that is no album.
    QByteArray noise(n, '\0');
    for (char& c : noise)
        c = "<>ab/ "[generator.bounded(6)];

    QFile picture(tempPath(QStringLiteral("p.jpg")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    const QByteArray path = Vars::GetFullPath(FolderItem(picture.fileName())).toUtf8();
    QByteArray farLt, keys, heads, album;
    while (farLt.size() < n)
        farLt += "a>";
    farLt += "<";
    for (int i = 0; keys.size() < n; ++i)
        keys += "<k" + QByteArray::number(i) + ">";
    for (int i = 0; i < n / 8; ++i)
        heads += "<a>";
    for (int i = 0; heads.size() < 2 * n; ++i)
        heads += "<Img" + QByteArray::number(i) + "_Name>";
    // Counted in images, not bytes: the path in each grows with TMPDIR.
    const int images = 1500;
    for (int i = 0; i < images; ++i)
        album += "<Img" + QByteArray::number(i) + "_Name>x" + QByteArray::number(i) + ".jpg</Img"
            + QByteArray::number(i) + "_Name> <Img" + QByteArray::number(i) + "_Desc>d</Img" + QByteArray::number(i)
            + "_Desc> <Img" + QByteArray::number(i) + "_Options></Img" + QByteArray::number(i)
            + "_Options> <Img" + QByteArray::number(i) + "_Path>" + path + "</Img" + QByteArray::number(i)
            + "_Path> <Img" + QByteArray::number(i) + "_Rotation>0</Img" + QByteArray::number(i) + "_Rotation> \r";
    album += "\r\r<RowPop>4</RowPop>\r<Missing>no end\r<titlefield>t</titlefield>\r";

    const std::pair<const char*, QByteArray> cases[] = {
        {"random bytes", random},        {"tag noise", noise},       {"one far \"<\"", farLt},
        {"keys never closed", keys},     {"image tags far away", heads}, {"an album of images", album},
    };
    const QString file = tempPath(QStringLiteral("input.alf"));
    for (const auto& [title, bytes] : cases) {
        SCOPED_TRACE(title);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each starts like an album, so the reader goes on into what follows
        // rather than refusing the file at its first bytes.
        if (bytes != album)
            f.write("<RowPop>4</RowPop>");
        f.write(bytes);
        // ... and ends like one, so it is not refused as cut short.
        if (bytes != album)
            f.write("\r<RowPop>4</RowPop>");
        f.close();
        fw::Dialogs::get().reset();
        // Images whose files are missing are given up at once.
        for (int i = 0; i < 4; ++i)
            fw::Dialogs::get().queue(QString());
        albumdoc::setLastReadWork(0);
        albumdoc::PrefsLoadAllXML1(FolderItem(file));
        EXPECT_GT(albumdoc::lastReadWork(), 0);
        if (bytes == album)
            EXPECT_EQ(albumModel.contents.size(), images);
        EXPECT_LE(albumdoc::lastReadWork(), 12 * qint64(bytes.size()));
    }
}

// A text of little but "<" once took seconds and hundreds of megabytes to
// index: its work, index included, grows as its length does.
TEST_F(ReaderWorkTest, TextsOfLittleButLessThanSignsCostTheirLength)
{
    const auto mostlyLess = [](qsizetype n, int every) {
        QByteArray bytes("<RowPop>4</RowPop>");
        bytes += QByteArray(n, '<');
        if (every > 0)
            for (qsizetype i = 18 + every; i < bytes.size(); i += every)
                bytes[i] = '>';
        bytes += '>';
        bytes += "<RowPop>4</RowPop>"; // the end of a whole document
        return bytes;
    };
    const QString file = tempPath(QStringLiteral("less.alf"));
    const auto workOf = [&file](const QByteArray& bytes) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        fw::Dialogs::get().reset();
        albumdoc::setLastReadWork(0);
        albumdoc::PrefsLoadAllXML1(FolderItem(file));
        return albumdoc::lastReadWork();
    };
    for (int every : {0, 2, 100}) {
        SCOPED_TRACE(every);
        const qsizetype n = 100000;
        const qint64 once = workOf(mostlyLess(n, every));
        const qint64 fourTimes = workOf(mostlyLess(4 * n, every));
        EXPECT_GE(once, n);
        EXPECT_LE(once, 12 * n);
        EXPECT_GE(fourTimes, 4 * once * 9 / 10);
        EXPECT_LE(fourTimes, 4 * once * 11 / 10);
    }
}
