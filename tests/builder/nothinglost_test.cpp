// Builds that meet a full disk, a read-only folder or links planted in the
// output folder: nothing is replaced by less, nothing outside is written, and
// every failure is told within the build's three messages.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QThread>
#include <atomic>

#include "builder/outputlist.h"
#include "builder/stages.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "platform/filewriter.h"
#include "settings/vars.h"
#include "support/smalldisk.h"

namespace {

// Every file under `root` (hidden ones too) with its bytes.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(root).relativeFilePath(path), f.readAll());
    }
    files.remove(QStringLiteral(".filler"));
    // The build's own record of what it set out to write, written or not:
    // no file of the album's or the user's.
    files.remove(builder::outputlist::fileName());
    return files;
}

// A build into a folder that takes no more files stops with one message
// naming the folder and why, and nothing else.
void expectFolderStop(const QStringList& messages, const QString& why)
{
    ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The album cannot be written into the output folder")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(why)) << messages[0].toStdString();
}

} // namespace

using NothingLostTest = BuildTest;

// A rebuild that cannot write anything (a full tmpfs, or the writer's fault
// hook where no tmpfs can be mounted) leaves every earlier file byte for byte.
TEST_F(NothingLostTest, FullDiskRebuildLeavesEveryEarlierFile)
{
    for (const bool realDisk : {true, false}) {
        SCOPED_TRACE(realDisk ? "tmpfs" : "fault hook");
        std::unique_ptr<SmallDisk> disk;
        if (realDisk) {
            disk = std::make_unique<SmallDisk>(out, 2 * 1024 * 1024);
            if (!disk->mounted()) {
                std::cout << "[  SKIPPED ] tmpfs pass: " << disk->skipReason().toStdString() << "\n";
                continue;
            }
        }
        albumModel.ModifiedMBS = false;
        Vars::ArraysRedim();
        addImages(QStringList{"a.jpg", "b.jpg", "c.jpg"}, {}, {"one", "two", "three"});
        createAndWait();
        ASSERT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join(" | ").toStdString();
        const QMap<QString, QByteArray> before = snapshot(out);
        ASSERT_TRUE(before.contains("thumbnails/b.jpg"));
        ASSERT_TRUE(before.contains("index.html"));

        // Changed pictures and texts, so every file would be written anew.
        vars.titleField = QStringLiteral("Another title");
        vars.ThumbField = QStringLiteral("20");
        vars.ImgHeightField = QStringLiteral("25");
        if (realDisk)
            disk->fill();
        else
            filewriter::setFaultHook([](const QString&) { return true; });
        fw::Dialogs::get().reset();
        createAndWait();
        filewriter::setFaultHook(nullptr);
        EXPECT_EQ(snapshot(out), before);
        expectFolderStop(fw::Dialogs::get().messages(), QStringLiteral("No space left on device"));
        fw::Dialogs::get().reset();
        disk.reset();
        QDir(out).removeRecursively();
        QDir().mkpath(out);
    }
}

// A first build onto a disk too small for the album: the build stops as the
// disk fills, with one message naming the folder and why, and every file
// that stands under its final name is whole (the same bytes a roomy disk
// gets).
TEST_F(NothingLostTest, FirstBuildOnASmallDiskLeavesNoPartialFile)
{
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names << QStringLiteral("photo%1.jpg").arg(i);
    addImages(names);
    createAndWait();
    ASSERT_TRUE(fw::Dialogs::get().messages().isEmpty());
    const QMap<QString, QByteArray> whole = snapshot(out);
    QDir(out).removeRecursively();
    QDir().mkpath(out);

    SmallDisk disk(out, 96 * 1024);
    SKIP_UNLESS_MOUNTED(disk);
    fw::Dialogs::get().reset();
    createAndWait();
    const QMap<QString, QByteArray> made = snapshot(out);
    EXPECT_LT(made.size(), whole.size());
    for (auto it = made.cbegin(); it != made.cend(); ++it) {
        EXPECT_FALSE(it.key().startsWith(QLatin1Char('.')) || it.key().contains(QStringLiteral("/.")))
            << "temporary file left: " << it.key().toStdString();
        EXPECT_EQ(it.value(), whole.value(it.key())) << it.key().toStdString();
    }
    expectFolderStop(fw::Dialogs::get().messages(), QStringLiteral("No space left on device"));
}

// A read-only output folder: one message naming the folder and why, and
// nothing written.
TEST_F(NothingLostTest, ReadOnlyOutputFolderStopsWithOneMessage)
{
    SmallDisk disk(out, 256 * 1024);
    SKIP_UNLESS_MOUNTED(disk);
    ASSERT_TRUE(disk.setReadOnly(true));
    addImages(30);
    createAndWait();
    disk.setReadOnly(false);
    expectFolderStop(fw::Dialogs::get().messages(), QStringLiteral("Read-only file system"));
    EXPECT_TRUE(snapshot(out).isEmpty());
}

// Links planted in the output folder at the name of every kind of output
// file: they are not the program's, so the build names them all in its one
// question first. Cancel writes nothing; Replace puts the album's files in
// their place. Either way nothing is written through a link, and what they
// point to stays untouched.
TEST_F(NothingLostTest, PlantedLinksAreNeitherFollowedNorWrittenOver)
{
    const QString outside = tempPath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    QDir().mkpath(out + QStringLiteral("/images"));
    QDir().mkpath(out + QStringLiteral("/thumbnails"));
    vars.SSShow = true;
    vars.SSIcon = 0;
    addImages(QStringList{"x.jpg", "y.jpg"});

    for (const bool frames : {false, true})
        for (const QString& answer : {QStringLiteral("Cancel"), QStringLiteral("Replace")}) {
            SCOPED_TRACE((frames ? "frame layout, " : "regular layout, ") + answer.toStdString());
            vars.RadioBasic = !frames;
            vars.RadioVert = frames;
            const QStringList planted{"images/x.jpg", "thumbnails/x.jpg", "xjpg.html", "index.html",
                                      frames ? "index1.html" : "yjpg.html", "up.jpg", "left.jpg", "right.jpg",
                                      "pcreated.jpg", "ss.jpg"};
            QMap<QString, QByteArray> victims;
            for (int i = 0; i < planted.size(); ++i) {
                const QString victim = outside + QStringLiteral("/victim%1").arg(i);
                QFile f(victim);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("do not touch " + QByteArray::number(i));
                f.close();
                victims.insert(victim, "do not touch " + QByteArray::number(i));
                const QString link = out + QLatin1Char('/') + planted[i];
                QFile::remove(link);
                ASSERT_TRUE(QFile::link(victim, link)) << planted[i].toStdString();
            }
            const QStringList before = filesUnder(out);
            fw::Dialogs::get().reset();
            fw::Dialogs::get().queue(answer);
            createAndWait();
            QList<fw::Asked> questions;
            for (const fw::Asked& a : fw::Dialogs::get().asked())
                if (a.kind == QLatin1String("confirm"))
                    questions << a;
            ASSERT_EQ(questions.size(), 1);
            for (const QString& name : planted)
                EXPECT_TRUE(questions[0].list.contains(name)) << name.toStdString();
            // Five in the text, the rest counted.
            EXPECT_TRUE(questions[0].detail.contains(QStringLiteral("and %1 more").arg(planted.size() - 5)))
                << questions[0].detail.toStdString();
            const bool replaced = answer == QLatin1String("Replace");
            for (const QString& name : planted)
                EXPECT_EQ(QFileInfo(out + QLatin1Char('/') + name).isSymLink(), !replaced) << name.toStdString();
            if (!replaced)
                EXPECT_EQ(filesUnder(out), before);
            for (const QString& name : planted)
                QFile::remove(out + QLatin1Char('/') + name);
            for (auto it = victims.cbegin(); it != victims.cend(); ++it) {
                QFile f(it.key());
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll(), it.value()) << it.key().toStdString();
            }
            EXPECT_EQ(QDir(outside).entryList(QDir::Files | QDir::Hidden).size(), planted.size());
            QDir(outside).removeRecursively();
            QDir().mkpath(outside);
        }
}

// The output folder chosen so that its "images" folder holds the sources:
// the build stops before writing, naming the image; the photos stay whole.
TEST_F(NothingLostTest, OutputFolderHoldingTheSourcesStopsTheBuild)
{
    const QString images = out + QStringLiteral("/images");
    QDir().mkpath(images);
    Main& m = Main::instance();
    QImage photo(200, 150, QImage::Format_RGB32);
    photo.fill(Qt::darkRed);
    QMap<QString, QByteArray> originals;
    for (const char* name : {"first.jpg", "second.jpg"}) {
        const QString path = images + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(photo.save(path, "JPEG"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        originals.insert(QStringLiteral("images/") + QLatin1String(name), f.readAll());
        albumModel.contents << QLatin1String(name);
        albumModel.desc << QString();
        albumModel.sdesc << QString();
        albumModel.paths << Vars::GetFullPath(FolderItem(path));
        albumModel.options << QStringLiteral("N");
        vars.rotation << QStringLiteral("0");
    }
    // The second one reached through a link to the sources folder.
    albumModel.paths[1] = Vars::GetFullPath(FolderItem(tempPath(QStringLiteral("photos")) + QStringLiteral("/second.jpg")));
    ASSERT_TRUE(QFile::link(images, tempPath(QStringLiteral("photos"))));
    m.ReBuildOrderBox();
    albumModel.lb = 0;
    vars.ImgHeightField = QStringLiteral("60");
    createAndWait();
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{QStringLiteral("The source file of image \"first.jpg\" lies where the album writes its files, "
                                         "so the build would replace it.\rPlease choose another output folder. "
                                         "Nothing was written.")});
    EXPECT_EQ(snapshot(out), originals);

    // Only the linked one left in the album: still seen.
    Vars::ArrayRemove(0);
    m.ReBuildOrderBox();
    albumModel.lb = 0;
    fw::Dialogs::get().reset();
    createAndWait();
    ASSERT_EQ(fw::Dialogs::get().messages().size(), 1);
    EXPECT_TRUE(fw::Dialogs::get().messages()[0].contains(QStringLiteral("\"second.jpg\"")));
    EXPECT_EQ(snapshot(out), originals);
}

// The files of a build are renamed into place whole, but none is synced on
// its own: the build syncs the output folder's file system once, before the
// album is shown. A slide show written after the build syncs on its own.
TEST_F(NothingLostTest, ABuildSyncsItsFilesOnceAtTheEnd)
{
    addImages(6);
    vars.SSShow = true;
    const quint64 files = filewriter::fileSyncCount(), batches = filewriter::batchSyncCount();
    quint64 filesAtPreview = 0, batchesAtPreview = 0;
    builder::observer = [&](const QString& moment, int) {
        if (moment == QLatin1String("preview")) {
            filesAtPreview = filewriter::fileSyncCount() - files;
            batchesAtPreview = filewriter::batchSyncCount() - batches;
        }
    };
    createAndWait();
    builder::observer = nullptr;
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join(" | ").toStdString();
    EXPECT_EQ(filesAtPreview, 0u);
    EXPECT_EQ(batchesAtPreview, 1u);
    EXPECT_EQ(filewriter::fileSyncCount() - files, 1u); // the slide show
    const QStringList made = filesUnder(out);
    for (int i = 0; i < 6; ++i)
        for (const QString& f : {QStringLiteral("images/img%1.jpg"), QStringLiteral("thumbnails/img%1.jpg"),
                                 QStringLiteral("img%1jpg.html")})
            EXPECT_TRUE(made.contains(f.arg(i))) << f.arg(i).toStdString();
    EXPECT_TRUE(made.contains(QStringLiteral("index.html")));
}

// A final sync that fails: the build says so and ends there, without the
// preview, the upload or the slide show; the files written stay.
TEST_F(NothingLostTest, AFailedFinalSyncFailsTheBuild)
{
    addImages(3);
    vars.SSShow = true;
    const QString folder = QDir::cleanPath(QFileInfo(out).absoluteFilePath());
    filewriter::setFaultHook([&](const QString& p) { return p == folder; });
    builder::observer = [&](const QString& moment, int index) {
        moments << moment + QLatin1Char(':') + QString::number(index);
    };
    createAndWait();
    builder::observer = nullptr;
    filewriter::setFaultHook(nullptr);
    const QStringList messages = fw::Dialogs::get().messages();
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The album's files could not be saved to the disk:")))
        << messages[0].toStdString();
    EXPECT_TRUE(fw::Dialogs::get().opened().isEmpty());
    EXPECT_FALSE(moments.contains(QStringLiteral("preview:-1")));
    EXPECT_FALSE(moments.contains(QStringLiteral("slideshow:-1")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/index.html")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/images/img2.jpg")));
}

// The final sync waits for the disk, seconds on a busy one: it runs on a
// worker while the window answers, never on the interface thread.
TEST_F(NothingLostTest, TheFinalSyncWaitsOffTheInterfaceThread)
{
    addImages(2);
    const QString folder = QDir::cleanPath(QFileInfo(out).absoluteFilePath());
    std::atomic<int> syncs{0}, onInterface{0};
    QThread* const interfaceThread = QThread::currentThread();
    filewriter::setFaultHook([&](const QString& p) {
        if (p == folder) {
            ++syncs;
            if (QThread::currentThread() == interfaceThread)
                ++onInterface;
        }
        return false;
    });
    createAndWait();
    filewriter::setFaultHook(nullptr);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join(" | ").toStdString();
    EXPECT_EQ(syncs.load(), 1);
    EXPECT_EQ(onInterface.load(), 0);
}
