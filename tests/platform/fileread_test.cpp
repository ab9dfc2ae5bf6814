// Every reader of a file the album names opens a regular file only: a pipe,
// a device, a socket or a folder is refused before it is opened.
#include <QFile>

#include <unistd.h>

#include "platform/fileread.h"
#include "platform/filewriter.h"
#include "platform/movie.h"
#include "platform/picture.h"
#include "support/fixture.h"
#include "support/specialfiles.h"

using FileReadTest = PellivoTest;

// A real JPEG and a symbolic link to it must both pass every check: the readers follow links, so
// only the kind of the final file matters.
TEST_F(FileReadTest, RegularFilesAndLinksToThemOpen)
{
    const QString photo = tempPath(QStringLiteral("photo.jpg"));
    QImage pixels(8, 6, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    ASSERT_TRUE(picture::writeJpeg(pixels, photo, 90).ok);
    const QString link = tempPath(QStringLiteral("link.jpg"));
    // The link is made with POSIX symlink, so QFile::encodeName turns each path into the file
    // system's bytes; a return of 0 means the link exists.
    ASSERT_EQ(::symlink(QFile::encodeName(photo).constData(), QFile::encodeName(link).constData()), 0);
    for (const QString& path : {photo, link}) {
        SCOPED_TRACE(path.toStdString());
        // An empty refusal means the path is accepted.
        EXPECT_TRUE(fileread::refusal(path).isEmpty());
        QFile file;
        EXPECT_TRUE(fileread::open(file, path));
        EXPECT_EQ(picture::read(path).size(), QSize(8, 6));
        EXPECT_EQ(picture::headerSize(path), QSize(8, 6));
    }
    // A path naming nothing is no refusal: its open fails as ever.
    const QString missing = tempPath(QStringLiteral("missing.jpg"));
    EXPECT_TRUE(fileread::refusal(missing).isEmpty());
    QString why;
    // openDescriptor gives a negative descriptor on failure and fills `why` with a message naming
    // the path.
    EXPECT_LT(fileread::openDescriptor(missing, &why), 0);
    EXPECT_TRUE(why.contains(missing)) << why.toStdString();
}

TEST_F(FileReadTest, SpecialFilesAreRefusedUnopened)
{
    // Each special kind is paired with the phrase its refusal must contain.
    const struct {
        special::Kind kind;
        const char* said;
    } cases[] = {{special::Kind::Pipe, "a named pipe (FIFO)"},
                 {special::Kind::Device, "a device"},
                 {special::Kind::Socket, "a socket"},
                 {special::Kind::Folder, "a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(special::kindName(c.kind));
        // The ".jpg" name makes the picture and movie readers treat the path as one of their own,
        // so only the kind check can stop them.
        const QString path = tempPath(QStringLiteral("%1.jpg").arg(special::kindName(c.kind)));
        special::make(path, c.kind);
        // A link to it is refused as it is.
        const QString link = path + QStringLiteral(".link.png");
        // The link's different extension shows the refusal goes by what the link leads to, not by
        // its name.
        ASSERT_EQ(::symlink(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
        // The watch counts processes that open the pipe for reading; the check at the end must
        // find none, so every call below refused without opening.
        special::PipeWatch watch(path);
        for (const QString& p : {path, link}) {
            // The message quotes the path as given: for the link it names the link, not its
            // target.
            const QString said = QLatin1Char('"') + p + QStringLiteral("\" is ") + QLatin1String(c.said)
                + QStringLiteral(", not a file");
            EXPECT_EQ(fileread::refusal(p), said);
            QString why;
            EXPECT_LT(fileread::openDescriptor(p, &why), 0);
            EXPECT_EQ(why, said);
            QFile file;
            EXPECT_FALSE(fileread::open(file, p));
            // The platform's readers, each of which opened it before.
            EXPECT_TRUE(picture::read(p).isNull());
            EXPECT_TRUE(picture::read(p, QSize(100, 100)).isNull());
            EXPECT_TRUE(picture::readJpeg(p).isNull());
            EXPECT_FALSE(picture::headerSize(p).isValid());
            EXPECT_FALSE(picture::declaresPicture(p, false));
            EXPECT_FALSE(picture::pictureSize(p, true).isValid());
            EXPECT_FALSE(picture::pictureSize(p, false).isValid());
            // A refused file has no size to read, so pixelBound falls back to
            // kMaxWholeDecodePixels.
            EXPECT_EQ(picture::pixelBound(p), picture::kMaxWholeDecodePixels);
            EXPECT_TRUE(movie::firstFrame(p).isNull());
            EXPECT_FALSE(movie::displaySize(p).isValid());
            // The copy reports the same refusal text as its error, so a user sees one message
            // whatever the reader.
            const filewriter::Result copied = filewriter::copy(p, tempPath(QStringLiteral("copy.jpg")));
            EXPECT_FALSE(copied.ok);
            EXPECT_EQ(copied.error, said);
        }
        EXPECT_EQ(watch.readersSeen(), 0);
    }
}
