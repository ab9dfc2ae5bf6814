// What a build removes from its output folder: only files this program wrote
// there that are still as it wrote them. A folder without a list loses
// nothing, a page the user replaced or edited stays and is named at the end,
// a build killed half-way leaves nothing the next complete build does not
// remove, and a planted list removes nothing of the user's. Reading a huge
// list and removing thousands of files leave the window answering.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "builder/outputlist.h"
#include "buildfixture.h"
#include "builder/stages.h"
#include "framework/dialogs.h"
#include "platform/filewriter.h"
#include "settings/vars.h"

namespace {

using OutputListTest = BuildTest;

const QString kListGateHash = QStringLiteral("$2y$10$aF/uaF/uaF/uaF/uaF/ua.616PApGPUbhk82VKpK9z2iE6ORn.s9n");
const char* const kKillFolderVariable = "PELLIVO_TEST_KILLED_BUILD_FOLDER";
const char* const kKillAlbumVariable = "PELLIVO_TEST_KILLED_BUILD_ALBUM";

void setUpListAlbum(bool gate, int images, const std::function<void(const QStringList&)>& add)
{
    Vars::ArraysRedim();
    vars.PHPLogin = gate;
    vars.PHPLoginPass = kListGateHash;
    vars.filesuffix = QStringLiteral(".html");
    vars.SSShow = true;
    QStringList names;
    for (int i = 0; i < images; ++i)
        names << QStringLiteral("img%1.jpg").arg(i);
    add(names);
}

// The build's questions about what it would replace, since the last reset.
int questionsAsked()
{
    int n = 0;
    for (const fw::Asked& a : fw::Dialogs::get().asked())
        n += a.kind == QLatin1String("confirm") ? 1 : 0;
    return n;
}

QStringList listMessages()
{
    return fw::Dialogs::get().messages();
}

// The line a build writes for a file it wrote, made from the file on disk.
QByteArray writtenRecord(const QString& folder, const QString& name)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &st) != 0)
        return {};
    const qint64 mtime = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return name.toUtf8() + "\tw\t" + QByteArray::number(qint64(st.st_size)) + '\t' + QByteArray::number(mtime) + '\n';
}

} // namespace

// Run only by the killed-build case below, in a program of its own: builds
// the album with the gate off into the folder it is given and is killed as
// `kill -9` would, half-way through.
TEST_F(OutputListTest, DISABLED_BuildKilledHalfway)
{
    const QString folder = qEnvironmentVariable(kKillFolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    albumModel.OutField = colon(folder);
    // The same album as the one that built the folder before.
    albumModel.AlbumToken = qEnvironmentVariable(kKillAlbumVariable);
    setUpListAlbum(false, 3, [this](const QStringList& names) { addImages(names); });
    builder::observer = [](const QString& moment, int index) {
        if (moment == QLatin1String("image") && index == 2)
            std::raise(SIGKILL);
    };
    createAndWait();
    FAIL() << "the build was not killed";
}

// Each case readies the output folder, then builds; afterwards only files the
// program wrote and that are still as it wrote them have gone.
TEST_F(OutputListTest, ABuildRemovesOnlyItsOwnUnchangedFiles)
{
    const auto addThese = [this](const QStringList& names) { addImages(names); };
    const auto build = [&](bool gate, int images) {
        setUpListAlbum(gate, images, addThese);
        // Answers queued before the build stay for it.
        const int queued = fw::Dialogs::get().pendingAnswers();
        QList<QVariant> answers;
        for (int i = 0; i < queued; ++i)
            answers << QStringLiteral("Replace");
        fw::Dialogs::get().reset();
        for (const QVariant& a : answers)
            fw::Dialogs::get().queue(a);
        createAndWait();
    };
    const struct Case {
        const char* name;
        std::function<void()> before;
        bool gate;
        int images;
        std::function<void()> check;
    } cases[] = {
        {"a folder without a list loses nothing",
         [&] {
             for (const char* f : {"index.php", "index.htm", "index.shtml", "index.asp", "slideshow.php",
                                   "img0jpg.php", "img1jpg.htm", "notes.txt"})
                 writeFile(out + QLatin1Char('/') + QLatin1String(f), QByteArray("the user's ") + f);
             // The user is asked about the folder's files, and goes on.
             fw::Dialogs::get().queue(QStringLiteral("Replace"));
         },
         false, 2,
         [&] {
             for (const char* f : {"index.php", "index.htm", "index.shtml", "index.asp", "slideshow.php",
                                   "img0jpg.php", "img1jpg.htm", "notes.txt"})
                 EXPECT_EQ(readFile(out + QLatin1Char('/') + QLatin1String(f)), QByteArray("the user's ") + f) << f;
             EXPECT_TRUE(QFile::exists(out + QStringLiteral("/index.html")));
             EXPECT_TRUE(listMessages().isEmpty()) << listMessages().join(" | ").toStdString();
         }},
        {"a replaced page and an edited page stay and are named",
         [&] {
             build(false, 2);
             writeFile(out + QStringLiteral("/index.html"), "my own page");
             QFile edited(out + QStringLiteral("/img1jpg.html"));
             ASSERT_TRUE(edited.open(QIODevice::Append));
             edited.write("<!-- my note -->");
             edited.close();
             albumModel.FileIndexName = QStringLiteral("start");
         },
         false, 1,
         [&] {
             EXPECT_EQ(readFile(out + QStringLiteral("/index.html")), "my own page");
             EXPECT_TRUE(readFile(out + QStringLiteral("/img1jpg.html")).endsWith("<!-- my note -->"));
             // What the album wrote and nobody touched went.
             EXPECT_FALSE(QFile::exists(out + QStringLiteral("/images/img1.jpg")));
             EXPECT_FALSE(QFile::exists(out + QStringLiteral("/thumbnails/img1.jpg")));
             EXPECT_TRUE(QFile::exists(out + QStringLiteral("/start.html")));
             const QString all = listMessages().join(QLatin1Char('\n'));
             EXPECT_TRUE(all.contains(QStringLiteral("index.html")) && all.contains(QStringLiteral("img1jpg.html")))
                 << all.toStdString();
             // Named once: the list forgets them, so the next build says nothing.
             EXPECT_FALSE(builder::outputlist::read(out).contains(QStringLiteral("index.html")));
             build(false, 1);
             EXPECT_TRUE(listMessages().isEmpty()) << listMessages().join(" | ").toStdString();
             EXPECT_EQ(readFile(out + QStringLiteral("/index.html")), "my own page");
         }},
        {"a build killed half-way leaves nothing the next build keeps",
         [&] {
             build(true, 3);
             QProcess child;
             QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
             env.insert(QString::fromLatin1(kKillFolderVariable), out);
             env.insert(QString::fromLatin1(kKillAlbumVariable), albumModel.AlbumToken);
             child.setProcessEnvironment(env);
             child.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=OutputListTest.DISABLED_BuildKilledHalfway"),
                          QStringLiteral("--gtest_also_run_disabled_tests")});
             ASSERT_TRUE(child.waitForFinished(120000));
             ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().constData();
             // It wrote ungated pages before it was killed.
             ASSERT_FALSE(filesUnder(out).filter(QStringLiteral(".html")).isEmpty()) << filesUnder(out).join(QLatin1Char(' ')).toStdString();
         },
         true, 3,
         [&] {
             EXPECT_TRUE(filesUnder(out).filter(QStringLiteral(".html")).isEmpty()) << filesUnder(out).join(QLatin1Char(' ')).toStdString();
             EXPECT_TRUE(QFile::exists(out + QStringLiteral("/index.php")));
             EXPECT_TRUE(QFile::exists(out + QStringLiteral("/img2jpg.php")));
         }},
        {"a planted list removes nothing of the user's",
         [&] {
             QDir().mkpath(out + QStringLiteral("/sub/comments"));
             writeFile(out + QStringLiteral("/notes.txt"), "the user's notes");
             writeFile(out + QStringLiteral("/sub/comments/y"), "the user's y");
             writeFile(out + QStringLiteral("/mine.html"), "the user's page");
             QByteArray forged = writtenRecord(out, QStringLiteral("mine.html"));
             forged.replace("\tw\t15\t", "\tw\t16\t"); // not the size it has
             writeFile(out + QLatin1Char('/') + builder::outputlist::fileName(),
                       "notes.txt\nsub/comments/y\n" + forged);
         },
         false, 1,
         [&] {
             EXPECT_EQ(readFile(out + QStringLiteral("/notes.txt")), "the user's notes");
             EXPECT_EQ(readFile(out + QStringLiteral("/sub/comments/y")), "the user's y");
             EXPECT_EQ(readFile(out + QStringLiteral("/mine.html")), "the user's page");
         }},
        {"what is not the program's is written over only once the user said so",
         [&] {
             // The site's own start page and photo, and a page and a show
             // the list only announced (as an earlier version wrote it): the
             // user's. Named in the question; Replace comes after Cancel.
             QDir().mkpath(out + QStringLiteral("/images"));
             writeFile(out + QStringLiteral("/index.php"), "the site's own start page");
             writeFile(out + QStringLiteral("/images/img0.jpg"), "the site's own photo");
             writeFile(out + QStringLiteral("/img1jpg.php"), "the user's page");
             writeFile(out + QStringLiteral("/slideshow.php"), "the user's show");
             writeFile(out + QLatin1Char('/') + builder::outputlist::fileName(),
                       writtenRecord(out, QStringLiteral("img1jpg.php")).replace("\tw\t", "\tc\t")
                           + "slideshow.php\tc\t-\n");
             const QStringList before = filesUnder(out);
             setUpListAlbum(true, 3, addThese);
             fw::Dialogs::get().reset();
             fw::Dialogs::get().queue(QStringLiteral("Cancel"));
             createAndWait();
             EXPECT_EQ(filesUnder(out), before);
             EXPECT_EQ(readFile(out + QStringLiteral("/index.php")), "the site's own start page");
             EXPECT_TRUE(listMessages().isEmpty()) << listMessages().join(" | ").toStdString();
             ASSERT_EQ(fw::Dialogs::get().asked().size(), 1);
             for (const char* f : {"index.php", "images/img0.jpg", "img1jpg.php", "slideshow.php"})
                 EXPECT_TRUE(fw::Dialogs::get().asked()[0].list.contains(QLatin1String(f))) << f;
             fw::Dialogs::get().queue(QStringLiteral("Replace"));
         },
         true, 3,
         [&] {
             EXPECT_TRUE(readFile(out + QStringLiteral("/index.php")).contains("<html") ||
                         readFile(out + QStringLiteral("/index.php")).contains("<HTML"));
             EXPECT_NE(readFile(out + QStringLiteral("/images/img0.jpg")), "the site's own photo");
             EXPECT_TRUE(readFile(out + QStringLiteral("/slideshow.php")).contains("PicList"));
             EXPECT_TRUE(listMessages().filter(QStringLiteral("not made by this program")).isEmpty())
                 << listMessages().join(" | ").toStdString();
             // Replaced once, they are the album's: the next build asks
             // nothing. A page edited since is named again.
             build(true, 3);
             EXPECT_EQ(questionsAsked(), 0);
             QFile edited(out + QStringLiteral("/index.php"));
             ASSERT_TRUE(edited.open(QIODevice::Append));
             edited.write("<!-- my note -->");
             edited.close();
             build(true, 3);
             EXPECT_EQ(questionsAsked(), 1);
             EXPECT_TRUE(readFile(out + QStringLiteral("/index.php")).endsWith("<!-- my note -->"));
         }},
        {"a list that is a second name of a file elsewhere is not written through",
         [&] {
             writeFile(tempPath(QStringLiteral("elsewhere.txt")), "notes.txt\n");
             ASSERT_EQ(::link(QFile::encodeName(tempPath(QStringLiteral("elsewhere.txt"))).constData(),
                              QFile::encodeName(out + QLatin1Char('/') + builder::outputlist::fileName()).constData()),
                       0);
         },
         false, 1,
         [&] {
             EXPECT_EQ(readFile(tempPath(QStringLiteral("elsewhere.txt"))), "notes.txt\n");
             EXPECT_TRUE(builder::outputlist::read(out).contains(QStringLiteral("index.html")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPellivoState();
        BuildTest::SetUp();
        c.before();
        if (HasFatalFailure())
            return;
        build(c.gate, c.images);
        c.check();
    }
}

// A list of 7 MB naming thousands of files the album wrote and no longer
// has: reading it and removing them is done off the interface thread, which
// keeps serving its events meanwhile.
TEST_F(OutputListTest, AHugeListIsWorkedOffTheInterfaceThread)
{
    constexpr int kStale = 3000;
    QDir().mkpath(out + QStringLiteral("/images"));
    QByteArray list = ".htpellivo-files\n";
    for (int i = 0; i < kStale; ++i) {
        const QString name = QStringLiteral("images/old%1.jpg").arg(i);
        writeFile(out + QLatin1Char('/') + name, "an old photo");
        list += writtenRecord(out, name);
    }
    // Names of files that are long gone fill the rest.
    const QByteArray filler = "gone/a-photo-taken-out-long-ago-";
    for (int i = 0; list.size() < (qint64(7) << 20); ++i)
        list += filler + QByteArray::number(i) + ".html\n";
    writeFile(out + QLatin1Char('/') + builder::outputlist::fileName(), list);

    setUpListAlbum(false, 2, [this](const QStringList& names) { addImages(names); });
    QThread* const interfaceThread = QThread::currentThread();
    std::atomic<int> ticks{0}, listWrites{0}, onInterface{0}, servedMeanwhile{0};
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(0);
    filewriter::setFaultHook([&](const QString& path) {
        if (!path.endsWith(builder::outputlist::fileName()))
            return false;
        ++listWrites;
        if (QThread::currentThread() == interfaceThread) {
            ++onInterface;
            return false;
        }
        // The interface thread serves its events while the list is worked on.
        const int start = ticks.load();
        for (int i = 0; i < 20000 && ticks.load() < start + 3; ++i)
            QThread::usleep(500);
        if (ticks.load() >= start + 3)
            ++servedMeanwhile;
        return false;
    });
    createAndWait();
    filewriter::setFaultHook(nullptr);
    ticker.stop();
    EXPECT_TRUE(listMessages().isEmpty()) << listMessages().join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/images/old0.jpg")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/images/old%1.jpg").arg(kStale - 1)));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/images/img1.jpg")));
    EXPECT_GT(listWrites.load(), 0);
    EXPECT_EQ(onInterface.load(), 0);
    EXPECT_EQ(servedMeanwhile.load(), listWrites.load());
    // The list now names this album's files only.
    EXPECT_LT(QFileInfo(out + QLatin1Char('/') + builder::outputlist::fileName()).size(), 4096);
}

// A list far larger than any album makes (planted, or grown by someone) is
// no list: it is not read, nothing it names goes, and the build's own list
// takes its place.
TEST_F(OutputListTest, AListLargerThanAnyAlbumMakesIsNoList)
{
    QDir().mkpath(out + QStringLiteral("/images"));
    writeFile(out + QStringLiteral("/images/old.jpg"), "an old photo");
    QByteArray list = ".htpellivo-files\n" + writtenRecord(out, QStringLiteral("images/old.jpg"));
    const QByteArray filler = "gone/a-photo-taken-out-long-ago-";
    for (int i = 0; list.size() < (qint64(31) << 20); ++i)
        list += filler + QByteArray::number(i) + ".html\n";
    writeFile(out + QLatin1Char('/') + builder::outputlist::fileName(), list);

    setUpListAlbum(false, 2, [this](const QStringList& names) { addImages(names); });
    const quint64 before = builder::outputlist::listBytesRead();
    createAndWait();
    EXPECT_TRUE(listMessages().isEmpty()) << listMessages().join(" | ").toStdString();
    EXPECT_EQ(readFile(out + QStringLiteral("/images/old.jpg")), "an old photo");
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/images/img1.jpg")));
    // Only the build's own list, a few KB, was ever read.
    EXPECT_LT(builder::outputlist::listBytesRead() - before, quint64(64 * 1024));
    EXPECT_LT(QFileInfo(out + QLatin1Char('/') + builder::outputlist::fileName()).size(), 4096);
}
