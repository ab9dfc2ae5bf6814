// The output folder between builds and between programs: a failed build
// leaves nothing that breaks the next one, links planted at the sub-folders
// are not written through, one build at a time writes into a folder, a
// killed run's temporary files go, and an album with no image made or with
// PHP pages is not opened in the browser.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "buildfixture.h"
#include "builder/driver.h"
#include "builder/outputfolder.h"
#include "builder/stages.h"
#include "builder/thumbsonlyrun.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below `root`, hidden ones too, relative to it.
QStringList filesBelow(const QString& root)
{
    QStringList names;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(root).relativeFilePath(it.next());
    names.sort();
    return names;
}

bool haveFfmpeg()
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-version")});
    return p.waitForFinished(20000) && p.exitCode() == 0;
}

// Another program holding the lock of a folder: a lock taken on the lock
// file through an open file of its own.
class ForeignLock {
public:
    explicit ForeignLock(const QString& folder)
    {
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(builder::OutputLock::fileName()));
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~ForeignLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

// True when a lock on the folder's lock file can be had right now.
bool lockFree(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(builder::OutputLock::fileName()));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

using OutputFolderTest = BuildTest;

// A build into a folder where "images" is a file fails; the next build of the
// same run of the program reads PNG pictures and movies as a fresh program does.
TEST_F(OutputFolderTest, AFailedBuildLeavesTheNextOneWhole)
{
    Main& m = Main::instance();
    addImages(QStringList{"photo.jpg"});
    QImage drawing(48, 36, QImage::Format_RGB32);
    drawing.fill(Qt::darkCyan);
    const QString png = sources + QStringLiteral("/drawing.png");
    ASSERT_TRUE(drawing.save(png, "PNG"));
    QStringList names{"photo.jpg", "drawing.png"};
    QStringList paths{png};
    const bool movies = haveFfmpeg();
    if (movies) {
        const QString mp4 = sources + QStringLiteral("/clip.mp4");
        QProcess p;
        p.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                           "testsrc=size=64x48:rate=10:duration=1", "-pix_fmt", "yuv420p", mp4});
        ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
        names << QStringLiteral("clip.mp4");
        paths << mp4;
    } else {
        std::cout << "[  SKIPPED ] movie part: no ffmpeg\n";
    }
    for (int i = 0; i < paths.size(); ++i) {
        albumModel.contents << names[i + 1];
        albumModel.desc << QString();
        albumModel.sdesc << QString();
        albumModel.paths << Vars::GetFullPath(FolderItem(paths[i]));
        albumModel.options << QStringLiteral("N");
        vars.rotation << QStringLiteral("0");
    }
    m.ReBuildOrderBox();
    vars.FileCopy = true;

    writeBytes(out + QStringLiteral("/images"), "not a folder");
    createAndWait();
    const QStringList failed = fw::Dialogs::get().messages();
    ASSERT_FALSE(failed.isEmpty());
    EXPECT_EQ(failed.first(), QStringLiteral("Unable to make image sub folder"));

    QFile::remove(out + QStringLiteral("/images"));
    fw::Dialogs::get().reset();
    createAndWait();
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join(" | ").toStdString();
    for (const QString& name : names)
        EXPECT_TRUE(QFileInfo(out + QStringLiteral("/images/") + name).size() > 0) << name.toStdString();
    EXPECT_FALSE(identifySize(out + QStringLiteral("/thumbnails/drawing.png")).isEmpty());
    if (movies)
        EXPECT_FALSE(identifySize(out + QStringLiteral("/thumbnails/clip.mp4.jpg")).isEmpty());
    EXPECT_EQ(fw::Dialogs::get().opened().size(), 1);
}

// Links planted in place of the "images" and "thumbnails" folders are
// replaced by real folders, by the build and by the thumbnails-only run; the
// folders they pointed to keep exactly what they held.
TEST_F(OutputFolderTest, PlantedFolderLinksAreReplacedNeverWrittenThrough)
{
    addImages(QStringList{"x.jpg", "y.jpg"});
    const QString elsewhere = tempPath(QStringLiteral("elsewhere"));
    for (const bool thumbnailsOnly : {false, true}) {
        SCOPED_TRACE(thumbnailsOnly ? "thumbnails only" : "build");
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        QDir(elsewhere).removeRecursively();
        for (const char* folder : {"images", "thumbnails"}) {
            const QString target = elsewhere + QLatin1Char('/') + QLatin1String(folder);
            QDir().mkpath(target);
            writeBytes(target + QStringLiteral("/x.jpg"), QByteArray("keep ") + folder);
            ASSERT_TRUE(QFile::link(target, out + QLatin1Char('/') + QLatin1String(folder)));
        }
        const QStringList before = filesBelow(elsewhere);
        fw::Dialogs::get().reset();
        if (thumbnailsOnly)
            EXPECT_EQ(builder::CreateThumbnailsOnly(), builder::BuildEnd::Completed);
        else
            createAndWait();
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join(" | ").toStdString();
        EXPECT_EQ(filesBelow(elsewhere), before);
        for (const char* folder : {"images", "thumbnails"}) {
            const QString link = out + QLatin1Char('/') + QLatin1String(folder);
            // The thumbnails-only run writes nothing into "images".
            EXPECT_EQ(QFileInfo(link).isSymLink(), thumbnailsOnly && QLatin1String(folder) == QLatin1String("images"))
                << folder;
            EXPECT_EQ(readBytes(elsewhere + QLatin1Char('/') + QLatin1String(folder) + QStringLiteral("/x.jpg")),
                      QByteArray("keep ") + folder);
        }
        EXPECT_FALSE(identifySize(out + QStringLiteral("/thumbnails/y.jpg")).isEmpty());
        if (!thumbnailsOnly)
            EXPECT_FALSE(identifySize(out + QStringLiteral("/images/x.jpg")).isEmpty());
    }
}

// While another program builds into the folder, a build (and the thumbnails-
// only run) is refused with a message and writes nothing; a lock file left by
// a killed program holds no lock and does not stop the next build; a build
// holds the lock through the slide show and removes the file at its end.
TEST_F(OutputFolderTest, OneBuildAtATimeWritesIntoAFolder)
{
    addImages(QStringList{"a.jpg", "b.jpg"});
    vars.SSShow = true;
    const QString lockFile = QDir(out).filePath(builder::OutputLock::fileName());
    {
        ForeignLock other(out);
        ASSERT_TRUE(other.locked());
        createAndWait();
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{builder::outputBusyMessage(out)});
        EXPECT_EQ(builder::CreateThumbnailsOnly(), builder::BuildEnd::Stopped);
        EXPECT_EQ(fw::Dialogs::get().messages().size(), 2);
        EXPECT_EQ(filesBelow(out), QStringList{builder::OutputLock::fileName()});
        EXPECT_TRUE(fw::Dialogs::get().opened().isEmpty());
    }
    // What a killed build leaves: the file with a process number, unlocked.
    writeBytes(lockFile, "999999\n");
    fw::Dialogs::get().reset();
    QStringList lockedAt;
    builder::observer = [&](const QString& moment, int) {
        if (!lockFree(out))
            lockedAt << moment;
    };
    createAndWait();
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join(" | ").toStdString();
    EXPECT_TRUE(lockedAt.contains(QStringLiteral("image")));
    EXPECT_TRUE(lockedAt.contains(QStringLiteral("slideshow")));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/slideshow.html")));
    EXPECT_FALSE(QFileInfo::exists(lockFile));
    EXPECT_FALSE(filesBelow(out).contains(builder::OutputLock::fileName()));
    // A link planted at the lock file's name is replaced, not followed.
    const QString victim = tempPath(QStringLiteral("victim.txt"));
    writeBytes(victim, "keep");
    ASSERT_TRUE(QFile::link(victim, lockFile));
    fw::Dialogs::get().reset();
    createAndWait();
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_EQ(readBytes(victim), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(lockFile).isSymLink() || QFileInfo::exists(lockFile));
}

// Temporary files a killed build left beside its pages and in "images" and
// "thumbnails" go with the next build of the same files; hidden files that
// are not the writer's own for those files stay.
TEST_F(OutputFolderTest, TemporaryFilesOfAKilledBuildGo)
{
    addImages(QStringList{"a.jpg"});
    QDir().mkpath(out + QStringLiteral("/images"));
    QDir().mkpath(out + QStringLiteral("/thumbnails"));
    const QStringList leftovers{"images/.a.jpg.Qx3kZ9", "thumbnails/.a.jpg.00aaZZ", ".index.html.Rt5Ww2",
                                ".ajpg.html.abcdef"};
    const QStringList kept{"images/.a.jpg.Qx3kZ", "images/.b.jpg.Qx3kZ9", ".index.html.Rt5Ww2.bak",
                           "thumbnails/a.jpg.00aaZZ", ".notes"};
    for (const QString& name : leftovers + kept)
        writeBytes(out + QLatin1Char('/') + name, "half written");
    createAndWait();
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join(" | ").toStdString();
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(out + QLatin1Char('/') + name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_EQ(readBytes(out + QLatin1Char('/') + name), QByteArray("half written")) << name.toStdString();
}

// A build that made none of its images ends with the count: no page is
// opened, no slide show follows. One image made is enough for the preview.
TEST_F(OutputFolderTest, NothingMadeOpensNothing)
{
    addImages(QStringList{"a.jpg", "b.jpg", "c.jpg"});
    vars.SSShow = true;
    Main& m = Main::instance();
    for (int i = 0; i < 3; ++i)
        writeBytes(FolderItem(GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.paths[i])).path(), "no picture");
    createAndWait();
    const QStringList messages = fw::Dialogs::get().messages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), QStringLiteral("3 of 3 images could not be made completely. The album is not finished."));
    EXPECT_TRUE(fw::Dialogs::get().opened().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/slideshow.html")));

    QImage pic(40, 30, QImage::Format_RGB32);
    pic.fill(Qt::darkGreen);
    ASSERT_TRUE(pic.save(GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.paths[1]).path(), "JPEG"));
    fw::Dialogs::get().reset();
    createAndWait();
    EXPECT_EQ(fw::Dialogs::get().messages().last(),
              QStringLiteral("2 of 3 images could not be made completely. The album is not finished."));
    EXPECT_EQ(fw::Dialogs::get().opened().size(), 1);
}

// Pages behind the password gate or with visitor comments are PHP pages: the
// preview says the album needs a PHP server instead of opening a file the
// browser would download. Plain pages open as before.
TEST_F(OutputFolderTest, PhpPagesAreNotOpenedFromTheDisk)
{
    addImages(QStringList{"a.jpg"});
    struct Case {
        bool login, comments;
        const char* suffix;
        const char* start;
    };
    const Case cases[] = {{false, false, ".html", "index.html"}, {true, false, ".html", "index.php"},
                          {false, true, ".htm", "index.php"}, {true, true, ".php", "index.php"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        vars.PHPLogin = c.login;
        vars.PHPLoginPass = QStringLiteral("open sesame");
        vars.UserComments = c.comments;
        vars.filesuffix = QLatin1String(c.suffix);
        fw::Dialogs::get().reset();
        createAndWait();
        ASSERT_TRUE(QFileInfo::exists(out + QLatin1Char('/') + QLatin1String(c.start)));
        if (!c.login && !c.comments) {
            EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
            ASSERT_EQ(fw::Dialogs::get().opened().size(), 1);
            EXPECT_TRUE(fw::Dialogs::get().opened().first().endsWith(QStringLiteral("/index.html")));
            continue;
        }
        EXPECT_TRUE(fw::Dialogs::get().opened().isEmpty());
        EXPECT_EQ(fw::Dialogs::get().messages(),
                  QStringList{builder::phpPreviewMessage(FolderItem(out + QStringLiteral("/index.php")))});
    }
}

// The preview of a PHP album is a message that waits for the user: by then
// the build is whole, its slide show written and the output folder given
// back, whether Create or the step strip ran it.
TEST_F(OutputFolderTest, APhpAlbumIsFinishedBeforeItsMessageWaits)
{
    addImages(QStringList{"a.jpg", "b.jpg"});
    vars.SSShow = true;
    vars.PHPLoginPass = QStringLiteral("open sesame");
    const QString lockFile = QDir(out).filePath(builder::OutputLock::fileName());
    const QString preview = builder::phpPreviewMessage(FolderItem(out + QStringLiteral("/index.php")));
    struct Case {
        const char* name;
        bool login, comments, stepStrip;
    };
    for (const Case& c : {Case{"gate, Create", true, false, false}, Case{"comments, step strip", false, true, true}}) {
        SCOPED_TRACE(c.name);
        vars.PHPLogin = c.login;
        vars.UserComments = c.comments;
        QFile::remove(out + QStringLiteral("/slideshow.php"));
        fw::Dialogs::get().reset();
        QStringList atMessage;
        fw::Dialogs::get().whenAsked = [&](const fw::Asked& asked) {
            if (asked.text != preview)
                return;
            atMessage << (QFileInfo::exists(out + QStringLiteral("/slideshow.php")) ? "slide show" : "no slide show")
                      << (QFileInfo::exists(lockFile) ? "lock file" : "no lock file")
                      << (lockFree(out) ? "free" : "locked");
        };
        if (c.stepStrip)
            Main::instance().stepCreate_MouseDown(5, 5);
        else
            createAndWait();
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{preview});
        EXPECT_EQ(atMessage, (QStringList{"slide show", "no lock file", "free"}));
    }
}
