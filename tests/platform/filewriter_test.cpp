#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/filewriter.h"
#include "support/fixture.h"
#include "support/smalldisk.h"

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Everything in `folder`, hidden files included (a temporary file left behind
// would show here).
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

using FileWriterTest = PellivoTest;

TEST_F(FileWriterTest, WritesAndReplacesWholeFilesKeepingTheirPermissions)
{
    const QString path = tempPath(QStringLiteral("page.html"));
    const quint64 before = filewriter::committedCount();
    ASSERT_TRUE(filewriter::write(path, QByteArray("first\rversion")));
    EXPECT_EQ(contentOf(path), QByteArray("first\rversion"));
    ::chmod(QFile::encodeName(path).constData(), 0640);
    const filewriter::Result r = filewriter::write(path, QByteArray("2"));
    ASSERT_TRUE(r) << r.error.toStdString();
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(contentOf(path), QByteArray("2"));
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // An empty file is a file too.
    ASSERT_TRUE(filewriter::write(tempPath(QStringLiteral("empty")), QByteArray()));
    EXPECT_TRUE(QFileInfo::exists(tempPath(QStringLiteral("empty"))));
    EXPECT_EQ(filewriter::committedCount() - before, 3u);
    EXPECT_EQ(entries(tempPath()), (QStringList{"empty", "page.html"}));

    // A name at the file system's limit still gets its temporary file.
    const QString longName = QString(255, QLatin1Char('n'));
    ASSERT_TRUE(filewriter::write(tempPath(longName), QByteArray("x")));
    EXPECT_EQ(contentOf(tempPath(longName)), QByteArray("x"));

    // Copy, onto an existing file.
    ASSERT_TRUE(filewriter::copy(path, tempPath(QStringLiteral("empty"))));
    EXPECT_EQ(contentOf(tempPath(QStringLiteral("empty"))), QByteArray("2"));
}

TEST_F(FileWriterTest, FailuresLeaveTheOldFileAndNoTemporaryFile)
{
    const QString path = tempPath(QStringLiteral("album.alf"));
    put(path, QByteArray("the good album"));
    filewriter::setFaultHook([&](const QString& p) { return p == path; });
    const filewriter::Result r = filewriter::write(path, QByteArray("a newer album"));
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.error.contains(QStringLiteral("album.alf"))) << r.error.toStdString();
    EXPECT_FALSE(filewriter::copy(tempPath(QStringLiteral("album.alf")), path));
    filewriter::setFaultHook(nullptr);
    EXPECT_EQ(contentOf(path), QByteArray("the good album"));

    // A source that cannot be read, a folder that does not exist, a folder in
    // the target's place.
    EXPECT_FALSE(filewriter::copy(tempPath(QStringLiteral("missing.jpg")), path));
    EXPECT_FALSE(filewriter::write(tempPath(QStringLiteral("no/such/folder.html")), QByteArray("x")));
    QDir().mkdir(tempPath(QStringLiteral("images")));
    EXPECT_FALSE(filewriter::write(tempPath(QStringLiteral("images")), QByteArray("x")));
    EXPECT_TRUE(QFileInfo(tempPath(QStringLiteral("images"))).isDir());
    EXPECT_EQ(contentOf(path), QByteArray("the good album"));
    EXPECT_EQ(entries(tempPath()), (QStringList{"album.alf", "images"}));
}

// A link planted at the target is replaced by the new file; what it pointed
// to, outside the folder being written, stays untouched.
TEST_F(FileWriterTest, PlantedLinksAreReplacedNeverFollowed)
{
    const QString outside = tempPath(QStringLiteral("outside"));
    const QString out = tempPath(QStringLiteral("out"));
    QDir().mkpath(outside);
    QDir().mkpath(out);
    const QString victim = outside + QStringLiteral("/precious.txt");
    put(victim, QByteArray("precious"));
    ::chmod(QFile::encodeName(victim).constData(), 0600);
    const QString source = tempPath(QStringLiteral("source.jpg"));
    put(source, QByteArray("copied bytes"));

    struct Case {
        const char* name;
        bool copy;
    };
    for (const Case& c : {Case{"index.html", false}, Case{"up.jpg", true}}) {
        const QString link = out + QLatin1Char('/') + QLatin1String(c.name);
        ASSERT_TRUE(QFile::link(victim, link));
        const filewriter::Result r =
            c.copy ? filewriter::copy(source, link) : filewriter::write(link, QByteArray("new page"));
        ASSERT_TRUE(r) << r.error.toStdString();
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << c.name;
        EXPECT_EQ(contentOf(link), c.copy ? QByteArray("copied bytes") : QByteArray("new page"));
        EXPECT_EQ(contentOf(victim), QByteArray("precious"));
    }
    // A new file takes the default mode, not the mode of the link's target.
    struct stat st {};
    ::stat(QFile::encodeName(out + QStringLiteral("/index.html")).constData(), &st);
    EXPECT_NE(st.st_mode & 0777, 0600u);

    // A dangling link is replaced too and creates nothing where it pointed.
    const QString dangling = out + QStringLiteral("/left.jpg");
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/new.txt"), dangling));
    ASSERT_TRUE(filewriter::write(dangling, QByteArray("arrow")));
    EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/new.txt")));
    EXPECT_EQ(entries(outside), QStringList{"precious.txt"});
}

TEST_F(FileWriterTest, FullDiskLeavesTheOldFileByteForByte)
{
    SmallDisk disk(tempPath(QStringLiteral("disk")), 64 * 1024);
    SKIP_UNLESS_MOUNTED(disk);
    const QString path = disk.path() + QStringLiteral("/album.alf");
    const QByteArray old(9 * 1024, 'a');
    ASSERT_TRUE(filewriter::write(path, old));
    disk.fill();
    // Small and large writes both fail: the small one only at its flush.
    for (const qsizetype size : {qsizetype(100), qsizetype(12 * 1024), qsizetype(200 * 1024)}) {
        const filewriter::Result r = filewriter::write(path, QByteArray(size, 'b'));
        EXPECT_FALSE(r) << size;
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(contentOf(path), old);
    }
    EXPECT_FALSE(filewriter::copy(path, disk.path() + QStringLiteral("/copy.alf")));
    EXPECT_EQ(entries(disk.path()), (QStringList{".filler", "album.alf"}));
    disk.unfill();
    ASSERT_TRUE(filewriter::write(path, QByteArray("fits again")));

    // A read-only file system: the write fails and the file stays.
    ASSERT_TRUE(disk.setReadOnly(true));
    EXPECT_FALSE(filewriter::write(path, QByteArray("never")));
    EXPECT_EQ(contentOf(path), QByteArray("fits again"));
    disk.setReadOnly(false);
}

// A file staged ahead of time (on a worker) stands at its target only once the
// writer is asked for exactly those bytes there; anything else is written
// afresh, and a staged file never used leaves nothing behind.
TEST_F(FileWriterTest, StagedFilesArePutInPlaceOnlyForTheirOwnPathAndBytes)
{
    const QString path = tempPath(QStringLiteral("a.jpg"));
    put(path, QByteArray("the earlier image"));
    {
        const auto staged = filewriter::stage(path, QByteArray("new image"));
        // Staged, the target is still the earlier file.
        EXPECT_EQ(contentOf(path), QByteArray("the earlier image"));
        EXPECT_EQ(entries(tempPath()).size(), 2);
        const quint64 before = filewriter::committedCount();
        const quint64 stagedBefore = filewriter::committedStagedCount();
        ASSERT_TRUE(filewriter::write(path, QByteArray("new image"), staged.get()));
        EXPECT_EQ(contentOf(path), QByteArray("new image"));
        EXPECT_EQ(filewriter::committedCount() - before, 1u);
        EXPECT_EQ(filewriter::committedStagedCount() - stagedBefore, 1u);
        EXPECT_EQ(entries(tempPath()), QStringList{"a.jpg"});
        // Used once; asked again, the writer writes what it is given.
        ASSERT_TRUE(filewriter::write(path, QByteArray("again"), staged.get()));
        EXPECT_EQ(contentOf(path), QByteArray("again"));
    }

    // Other bytes, or another path, than those staged: written afresh.
    const QString other = tempPath(QStringLiteral("b.jpg"));
    {
        const auto staged = filewriter::stage(path, QByteArray("staged bytes"));
        ASSERT_TRUE(filewriter::write(path, QByteArray("wanted bytes"), staged.get()));
        EXPECT_EQ(contentOf(path), QByteArray("wanted bytes"));
        ASSERT_TRUE(filewriter::write(other, QByteArray("staged bytes"), staged.get()));
        EXPECT_EQ(contentOf(other), QByteArray("staged bytes"));
    }
    EXPECT_EQ(entries(tempPath()), (QStringList{"a.jpg", "b.jpg"}));

    // A full disk when its turn comes leaves the earlier file; one never used
    // takes its temporary file with it.
    {
        const auto staged = filewriter::stage(path, QByteArray("lost"));
        filewriter::setFaultHook([&](const QString& p) { return p == path; });
        EXPECT_FALSE(filewriter::write(path, QByteArray("lost"), staged.get()));
        filewriter::setFaultHook(nullptr);
        const auto unused = filewriter::stage(other, QByteArray("never used"));
    }
    EXPECT_EQ(contentOf(path), QByteArray("wanted bytes"));
    EXPECT_EQ(contentOf(other), QByteArray("staged bytes"));
    EXPECT_EQ(entries(tempPath()), (QStringList{"a.jpg", "b.jpg"}));

    // Staging into a folder that is not there fails quietly; the write then
    // reports its own failure.
    const QString nowhere = tempPath(QStringLiteral("no/such/c.jpg"));
    const auto failed = filewriter::stage(nowhere, QByteArray("x"));
    EXPECT_FALSE(filewriter::write(nowhere, QByteArray("x"), failed.get()));
}

// A run killed between its write and its rename leaves ".name.XXXXXX" beside
// the target: the next write of that target removes exactly those, through
// every way of writing, and nothing a live writer holds or that only looks
// alike.
TEST_F(FileWriterTest, TemporaryFilesOfAKilledRunGoWithTheNextWriteOfTheirTarget)
{
    const QString folder = tempPath(QStringLiteral("out"));
    QDir().mkpath(folder);
    const QString victim = tempPath(QStringLiteral("victim"));
    put(victim, "keep");
    const QString source = tempPath(QStringLiteral("source.jpg"));
    put(source, "copied bytes");

    using Write = std::function<bool(const QString&)>;
    const std::pair<const char*, Write> ways[] = {
        {"write", [](const QString& p) { return filewriter::write(p, "new").ok; }},
        {"copy", [&](const QString& p) { return filewriter::copy(source, p).ok; }},
        {"staged", [](const QString& p) {
             const auto staged = filewriter::stage(p, "new");
             return filewriter::write(p, "new", staged.get()).ok;
         }},
        {"stream", [](const QString& p) {
             filewriter::Stream s;
             return s.open(p).ok && s.append("new") && s.commit().ok;
         }},
    };
    for (const auto& [how, write] : ways) {
        SCOPED_TRACE(how);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString target = folder + QStringLiteral("/album.alf");
        put(target, "old");
        // One this program has staged for the same target.
        const auto staged = filewriter::stage(target, "staged");
        const QStringList leftovers{".album.alf.Ab12Cd", ".album.alf.000000", ".album.alf.zZzZzZ"};
        for (const QString& name : leftovers)
            put(folder + QLatin1Char('/') + name, "half");
        // Alike, but not this writer's temporary files of this target.
        const QStringList alike{".album.alf.Ab12C", ".album.alf.Ab12Cde", ".album.alf.Ab-2Cd", ".other.alf.Ab12Cd",
                                "album.alf.Ab12Cd", ".album.alf.Ab12Cd.bak"};
        for (const QString& name : alike)
            put(folder + QLatin1Char('/') + name, "mine");
        ASSERT_TRUE(QFile::link(victim, folder + QStringLiteral("/.album.alf.LnK123")));
        QDir().mkpath(folder + QStringLiteral("/.album.alf.DiR123"));
        // One a writer in another program holds: locked while it writes.
        put(folder + QStringLiteral("/.album.alf.HeLd12"), "busy");
        const int held = ::open(QFile::encodeName(folder + QStringLiteral("/.album.alf.HeLd12")).constData(), O_RDONLY);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        const QStringList withStaged = entries(folder);

        const quint64 removed = filewriter::leftoverCount();
        ASSERT_TRUE(write(target));
        ::close(held);
        EXPECT_EQ(filewriter::leftoverCount() - removed, quint64(leftovers.size()));
        QStringList expected = withStaged;
        for (const QString& name : leftovers)
            expected.removeAll(name);
        EXPECT_EQ(entries(folder), expected);
        for (const QString& name : alike)
            EXPECT_EQ(contentOf(folder + QLatin1Char('/') + name), QByteArray("mine")) << name.toStdString();
        EXPECT_EQ(contentOf(folder + QStringLiteral("/.album.alf.HeLd12")), QByteArray("busy"));
        EXPECT_EQ(contentOf(victim), QByteArray("keep"));
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/.album.alf.LnK123")).isSymLink());
        // The staged one is still there and is used.
        EXPECT_TRUE(filewriter::write(target, "staged", staged.get()).ok);
        EXPECT_EQ(contentOf(target), QByteArray("staged"));
    }
}

// A batch: the files written into its folder (and below it, on any path the
// writer takes) are renamed into place whole but not synced one by one; one
// sync of the file system ends the batch. Files elsewhere, the user's work
// and anything written after the batch ended are synced on their own.
TEST_F(FileWriterTest, ABatchSyncsItsFolderOnceInsteadOfEachFile)
{
    const QString dir = tempPath(QStringLiteral("album"));
    const QString elsewhere = tempPath(QStringLiteral("elsewhere"));
    QDir().mkpath(dir + QStringLiteral("/images"));
    QDir().mkpath(elsewhere);
    put(dir + QStringLiteral("/source.jpg"), "picture bytes");
    put(dir + QStringLiteral("/images/old.jpg"), "an older picture");

    const quint64 files = filewriter::fileSyncCount(), batches = filewriter::batchSyncCount();
    filewriter::Batch batch(dir + QStringLiteral("/"));
    ASSERT_TRUE(filewriter::write(dir + QStringLiteral("/index.html"), "<html>"));
    ASSERT_TRUE(filewriter::write(dir + QStringLiteral("/images/old.jpg"), "the new picture"));
    ASSERT_TRUE(filewriter::write(dir + QStringLiteral("/images/../page.html"), "page"));
    ASSERT_TRUE(filewriter::copy(dir + QStringLiteral("/source.jpg"), dir + QStringLiteral("/images/copy.jpg")));
    const auto staged = filewriter::stage(dir + QStringLiteral("/images/staged.jpg"), "staged");
    ASSERT_TRUE(filewriter::write(dir + QStringLiteral("/images/staged.jpg"), "staged", staged.get()));
    EXPECT_EQ(filewriter::fileSyncCount() - files, 0u);

    // A folder whose name only begins like the batch's is not in it.
    ASSERT_TRUE(filewriter::write(dir + QStringLiteral("-other.html"), "x"));
    ASSERT_TRUE(filewriter::write(elsewhere + QStringLiteral("/a.txt"), "x"));
    ASSERT_TRUE(filewriter::write(dir + QStringLiteral("/Trip.alf"), "album", filewriter::Sync::Own));
    EXPECT_EQ(filewriter::fileSyncCount() - files, 3u);

    EXPECT_TRUE(batch.finish());
    EXPECT_EQ(filewriter::batchSyncCount() - batches, 1u);
    EXPECT_TRUE(batch.finish()); // ended once
    EXPECT_EQ(filewriter::batchSyncCount() - batches, 1u);
    ASSERT_TRUE(filewriter::write(dir + QStringLiteral("/slideshow.html"), "later"));
    EXPECT_EQ(filewriter::fileSyncCount() - files, 4u);

    EXPECT_EQ(contentOf(dir + QStringLiteral("/images/old.jpg")), "the new picture");
    EXPECT_EQ(contentOf(dir + QStringLiteral("/images/copy.jpg")), "picture bytes");
    EXPECT_EQ(contentOf(dir + QStringLiteral("/images/staged.jpg")), "staged");
    EXPECT_EQ(entries(dir + QStringLiteral("/images")),
              (QStringList{QStringLiteral("copy.jpg"), QStringLiteral("old.jpg"), QStringLiteral("staged.jpg")}));
}

// A sync that fails is said by finish(); the files stay as written.
TEST_F(FileWriterTest, ABatchWhoseSyncFailsSaysSo)
{
    const QString dir = tempPath(QStringLiteral("album"));
    QDir().mkpath(dir);
    {
        filewriter::Batch batch(dir);
        ASSERT_TRUE(filewriter::write(dir + QStringLiteral("/index.html"), "<html>"));
        filewriter::setFaultHook([&](const QString& p) { return p == dir; });
        const filewriter::Result synced = batch.finish();
        filewriter::setFaultHook(nullptr);
        EXPECT_FALSE(synced);
        EXPECT_TRUE(synced.error.contains(dir)) << synced.error.toStdString();
    }
    EXPECT_EQ(contentOf(dir + QStringLiteral("/index.html")), "<html>");
    // A batch ended by its destruction syncs too.
    const quint64 batches = filewriter::batchSyncCount();
    {
        filewriter::Batch batch(dir);
        ASSERT_TRUE(filewriter::write(dir + QStringLiteral("/index.html"), "again"));
    }
    EXPECT_EQ(filewriter::batchSyncCount() - batches, 1u);
}

// Writing a whole album into its folder: in a batch the folder is read for
// the leftovers of killed runs once, not once for every file, so the work
// grows with the files written, not with their square. The leftovers of the
// targets written still go; files merely named alike stay.
TEST_F(FileWriterTest, ABatchReadsEachFolderOnceForLeftovers)
{
    const QString dir = tempPath(QStringLiteral("pages"));
    QDir().mkpath(dir);
    const int n = 60;
    for (int i = 0; i < n; ++i)
        put(dir + QStringLiteral("/page%1.html").arg(i), "old");
    const QStringList leftovers{".page7.html.Ab12Cd", ".page30.html.zzzzzz"};
    for (const QString& name : leftovers)
        put(dir + QLatin1Char('/') + name, "half");
    put(dir + QStringLiteral("/.notes.txt.backup"), "mine");

    const quint64 read = filewriter::folderEntriesRead(), removed = filewriter::leftoverCount();
    {
        filewriter::Batch batch(dir);
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(filewriter::write(dir + QStringLiteral("/page%1.html").arg(i), "new"));
        EXPECT_TRUE(batch.finish());
    }
    // One reading of the folder's n + 5 entries (".", "..", three hidden).
    EXPECT_EQ(filewriter::folderEntriesRead() - read, quint64(n + 5));
    EXPECT_EQ(filewriter::leftoverCount() - removed, 2u);
    const QStringList left = entries(dir);
    EXPECT_EQ(left.size(), n + 1);
    EXPECT_TRUE(left.contains(QStringLiteral(".notes.txt.backup")));
    EXPECT_EQ(contentOf(dir + QStringLiteral("/page59.html")), "new");
}
