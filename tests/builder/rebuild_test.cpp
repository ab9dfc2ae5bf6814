// A build into a folder an earlier build wrote: afterwards the folder holds
// this build's files, the visitors' comments and what the user put there,
// and nothing else an earlier build wrote; a list of files that came from
// elsewhere removes nothing outside the folder, no comment and no link; a
// build that stops half-way removes nothing and forgets nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include "builder/driver.h"
#include "builder/outputlist.h"
#include "builder/stages.h"
#include "builder/thumbsonlyrun.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "platform/filewriter.h"
#include "settings/vars.h"

namespace {

using RebuildTest = BuildTest;

const QString kHash = QStringLiteral("$2y$10$aF/uaF/uaF/uaF/uaF/ua.616PApGPUbhk82VKpK9z2iE6ORn.s9n");

// One build's settings.
struct Album {
    bool gate = false;
    const char* suffix = ".html"; // with the gate off
    int images = 3;
    bool comments = false;
    bool slideShow = true;
    bool frames = false;
};

const Album kPlain{};

QStringList imageNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("img%1.jpg").arg(i);
    return names;
}

// Sets the album up as `a` says, the images made afresh.
void prepare(const Album& a)
{
    Vars::ArraysRedim();
    vars.PHPLogin = a.gate;
    vars.PHPLoginPass = kHash;
    vars.UserComments = a.comments;
    vars.filesuffix = QString::fromLatin1(a.suffix);
    vars.SSShow = a.slideShow;
    vars.RadioBasic = !a.frames;
    vars.RadioHorz = a.frames;
}

QStringList withoutComments(const QStringList& files)
{
    QStringList kept;
    for (const QString& f : files)
        if (!f.startsWith(QStringLiteral("comments/")))
            kept << f;
    return kept;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

// Each case builds album A, then album B into the same folder: afterwards the
// folder holds what B alone gives in an empty folder, and the files the user
// and the visitors put there.
TEST_F(RebuildTest, TheFolderHoldsThisBuildsFilesOnly)
{
    const struct {
        const char* name;
        Album first, second;
    } cases[] = {
        {"password gate turned on", kPlain, {.gate = true}},
        {"password gate turned off", {.gate = true}, kPlain},
        {"page suffix changed", kPlain, {.suffix = ".htm"}},
        {"photos taken out", kPlain, {.images = 1}},
        {"comments turned off, photos taken out", {.comments = true}, {.images = 2}},
        {"slide show turned off", kPlain, {.slideShow = false}},
        {"frames turned off", {.frames = true}, kPlain},
    };
    const QString user[] = {QStringLiteral("mine.txt"), QStringLiteral(".htaccess"), QStringLiteral("notes.php"),
                            QStringLiteral("images/extra.jpg")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // B alone, in a folder of its own.
        resetPellivoState();
        BuildTest::SetUp();
        const QString alone = tempPath(QStringLiteral("alone"));
        QDir().mkpath(alone);
        albumModel.OutField = colon(alone);
        prepare(c.second);
        addImages(imageNames(c.second.images));
        createAndWait();
        const QStringList expected = filesUnder(alone);
        const QStringList expectedList = sorted(builder::outputlist::read(alone));
        ASSERT_TRUE(expected.contains(QStringLiteral("images/img0.jpg")));

        resetPellivoState();
        BuildTest::SetUp();
        QDir().mkpath(out + QStringLiteral("/images"));
        for (const QString& f : user)
            writeFile(out + QLatin1Char('/') + f, "the user's");
        prepare(c.first);
        addImages(imageNames(c.first.images));
        // The user's files in a folder without a list: asked about once,
        // and kept.
        fw::Dialogs::get().queue(QStringLiteral("Replace"));
        createAndWait();
        ASSERT_EQ(fw::Dialogs::get().pendingAnswers(), 0);
        // A visitor's words, beside those the build started.
        if (c.first.comments)
            writeFile(out + QStringLiteral("/comments/img0jpg.php.cf"), "a visitor wrote this");
        const QStringList comments = filesUnder(out).filter(QRegularExpression(QStringLiteral("^comments/")));

        prepare(c.second);
        addImages(imageNames(c.second.images));
        fw::Dialogs::get().reset();
        createAndWait();
        QStringList want = expected;
        for (const QString& f : user)
            want << f;
        EXPECT_EQ(withoutComments(filesUnder(out)), sorted(want));
        EXPECT_EQ(filesUnder(out).filter(QRegularExpression(QStringLiteral("^comments/"))), comments);
        if (c.first.comments)
            EXPECT_EQ(readFile(out + QStringLiteral("/comments/img0jpg.php.cf")), "a visitor wrote this");
        for (const QString& f : user)
            EXPECT_EQ(readFile(out + QLatin1Char('/') + f), "the user's") << f.toStdString();
        EXPECT_EQ(sorted(builder::outputlist::read(out)), expectedList);
        // The list is no file of the album: never uploaded.
        EXPECT_FALSE(uploadList().contains(builder::outputlist::fileName()));
    }
}

// A list edited by someone, or brought with a folder from elsewhere, names
// files outside the folder, through links, the visitors' comments and a FIFO:
// the build removes none of them, never blocks, and replaces the list.
TEST_F(RebuildTest, AHostileListRemovesNothingOutsideTheAlbumsOwnFiles)
{
    prepare({.comments = true});
    addImages(imageNames(2));
    createAndWait();
    const QString outside = tempPath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    writeFile(outside + QStringLiteral("/victim.txt"), "outside");
    writeFile(tempPath(QStringLiteral("outside.txt")), "outside");
    writeFile(out + QStringLiteral("/comments/x"), "a visitor wrote this");
    writeFile(out + QStringLiteral("/mine.txt"), "the user's");
    ASSERT_EQ(::symlink(QFile::encodeName(outside + QStringLiteral("/victim.txt")).constData(),
                        QFile::encodeName(out + QStringLiteral("/linked.html")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(out + QStringLiteral("/linkdir")).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(out + QStringLiteral("/pipe.html")).constData(), 0644), 0);
    const QString list = out + QLatin1Char('/') + builder::outputlist::fileName();
    QByteArray hostile = readFile(list);
    for (const QString& name :
         {QStringLiteral("../outside.txt"), QStringLiteral("../outside/victim.txt"), outside + QStringLiteral("/victim.txt"),
          QStringLiteral("/etc/x"), QStringLiteral("linked.html"), QStringLiteral("linkdir/victim.txt"),
          QStringLiteral("comments/x"), QStringLiteral("Comments/x"), QStringLiteral("images/../../outside.txt"),
          QStringLiteral("./mine.txt"), QStringLiteral("images//../mine.txt"), QStringLiteral("pipe.html"),
          QStringLiteral("images"), QStringLiteral(".pellivo-build.lock")})
        hostile += name.toUtf8() + "\n";
    writeFile(list, hostile);

    prepare({.images = 1});
    addImages(imageNames(1));
    createAndWait();
    EXPECT_EQ(readFile(outside + QStringLiteral("/victim.txt")), "outside");
    EXPECT_EQ(readFile(tempPath(QStringLiteral("outside.txt"))), "outside");
    EXPECT_EQ(readFile(out + QStringLiteral("/comments/x")), "a visitor wrote this");
    EXPECT_EQ(readFile(out + QStringLiteral("/mine.txt")), "the user's");
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/linked.html")).isSymLink());
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/linkdir")).isSymLink());
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/images")).isDir());
    struct stat st {};
    EXPECT_TRUE(::lstat(QFile::encodeName(out + QStringLiteral("/pipe.html")).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    // The album's own file of the photo taken out went all the same.
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/img1jpg.html")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/images/img1.jpg")));
    // The new list names this build's files only.
    for (const QString& name : builder::outputlist::read(out))
        EXPECT_TRUE(QFileInfo(out + QLatin1Char('/') + name).isFile()) << name.toStdString();

    // A list that is a link to a file elsewhere is no list. Without the
    // list nothing tells the album's files from the user's, so the build
    // names them before it writes: Cancel leaves everything as it was;
    // Replace replaces the link by a list, never writing through it.
    const QString elsewhere = tempPath(QStringLiteral("elsewhere.txt"));
    writeFile(elsewhere, "images/img0.jpg\n");
    ASSERT_TRUE(QFile::remove(list));
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(list).constData()), 0);
    const QByteArray photo = readFile(out + QStringLiteral("/images/img0.jpg"));
    const QStringList before = filesUnder(out);
    for (const QString& answer : {QStringLiteral("Cancel"), QStringLiteral("Replace")}) {
        SCOPED_TRACE(answer.toStdString());
        fw::Dialogs::get().reset();
        fw::Dialogs::get().queue(answer);
        createAndWait();
        ASSERT_EQ(fw::Dialogs::get().pendingAnswers(), 0);
        EXPECT_TRUE(fw::Dialogs::get().asked().value(0).list.contains(QStringLiteral("images/img0.jpg")));
        EXPECT_EQ(readFile(elsewhere), "images/img0.jpg\n");
        EXPECT_EQ(QFileInfo(list).isSymLink(), answer == QLatin1String("Cancel"));
        if (answer == QLatin1String("Cancel")) {
            EXPECT_EQ(filesUnder(out), before);
            EXPECT_EQ(readFile(out + QStringLiteral("/images/img0.jpg")), photo);
        }
    }
    EXPECT_TRUE(QFileInfo(list).isFile());

    // Nor is a FIFO at its name, which is never waited on.
    ASSERT_TRUE(QFile::remove(list));
    ASSERT_EQ(::mkfifo(QFile::encodeName(list).constData(), 0644), 0);
    fw::Dialogs::get().queue(QStringLiteral("Replace"));
    createAndWait();
    EXPECT_TRUE(QFileInfo(list).isFile());
}

// A list that cannot be saved (a full disk) lets no earlier file go: the
// build stops, naming the folder and why, and the old pages stay until a
// build can keep its list.
TEST_F(RebuildTest, NoFileGoesWhenTheListCannotBeSaved)
{
    prepare(kPlain);
    addImages(imageNames(2));
    createAndWait();
    const QStringList first = filesUnder(out);
    prepare({.gate = true});
    addImages(imageNames(2));
    fw::Dialogs::get().reset();
    filewriter::setFaultHook([](const QString& path) { return path.endsWith(builder::outputlist::fileName()); });
    createAndWait();
    filewriter::setFaultHook(nullptr);
    for (const QString& f : first)
        EXPECT_TRUE(QFile::exists(out + QLatin1Char('/') + f)) << f.toStdString();
    ASSERT_EQ(fw::Dialogs::get().messages().size(), 1) << fw::Dialogs::get().messages().join(" | ").toStdString();
    EXPECT_TRUE(fw::Dialogs::get().messages().first().startsWith(
        QStringLiteral("The album cannot be written into the output folder")));
}

// A build that stops half-way leaves the earlier build's files where they
// are; its list names them beside what it wrote, so the next build that runs
// to its end removes the files of both that it does not write.
TEST_F(RebuildTest, AStoppedBuildRemovesNothingAndForgetsNothing)
{
    const struct {
        const char* name;
        bool cancel; // else every image fails, as on a full disk
    } cases[] = {{"cancelled", true}, {"failed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetPellivoState();
        BuildTest::SetUp();
        prepare(kPlain);
        addImages(imageNames(3));
        createAndWait();
        const QStringList first = filesUnder(out);

        prepare({.gate = true});
        addImages(imageNames(3));
        if (c.cancel) {
            builder::observer = [&](const QString& moment, int index) {
                if (moment == QLatin1String("image") && index == 1)
                    ProgressWin::instance().CancelButton_Action();
            };
        } else {
            filewriter::setFaultHook([](const QString& path) { return path.contains(QStringLiteral("/images/")); });
        }
        createAndWait();
        filewriter::setFaultHook(nullptr);
        builder::observer = nullptr;
        const QStringList stopped = filesUnder(out);
        for (const QString& f : first)
            EXPECT_TRUE(stopped.contains(f)) << f.toStdString();
        ASSERT_TRUE(stopped.contains(QStringLiteral("img0jpg.php")));
        const QStringList listed = builder::outputlist::read(out);
        for (const QString& f : stopped)
            if (!f.startsWith(QLatin1Char('.')) && !f.startsWith(QStringLiteral("comments/")))
                EXPECT_TRUE(listed.contains(f)) << f.toStdString();

        prepare(kPlain);
        addImages(imageNames(3));
        createAndWait();
        EXPECT_EQ(filesUnder(out), first);
    }
}

// The thumbnails-only run removes nothing, but its thumbnails join the list:
// a build without their photos removes them.
TEST_F(RebuildTest, ThumbnailsOnlyRunListsWhatItWrites)
{
    prepare(kPlain);
    addImages(imageNames(2));
    createAndWait();
    const QStringList built = filesUnder(out);
    prepare(kPlain);
    addImages(imageNames(3));
    ASSERT_EQ(builder::CreateThumbnailsOnly(), builder::BuildEnd::Completed);
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/img0jpg.html")));
    EXPECT_TRUE(builder::outputlist::read(out).contains(QStringLiteral("thumbnails/img2.jpg")));

    prepare(kPlain);
    addImages(imageNames(2));
    createAndWait();
    EXPECT_EQ(filesUnder(out), built);
}
