// The build driver's checks, output-name stops, page arithmetic, and the
// output folder's skeleton.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTextEdit>

#include "builder/driver.h"
#include "builder/outputnames.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "settings/vars.h"

using DriverTest = BuildTest;

namespace {
// The text is compared exactly, \r line break included, so any change to the driver's wording must
// be made here too.
const QString kSelectOutput = QStringLiteral("Select the Output folder\rThis folder will include the a copy of the graphics and the new html files.");
}

TEST_F(DriverTest, NoOutputFolderAsksForOneAndWritesNothing)
{
    addImages(2);
    Main& m = Main::instance();
    albumModel.OutField = (QString());
    fw::Dialogs::get().queue(QString()); // the folder dialog is cancelled
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Stopped);
    ASSERT_FALSE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_EQ(fw::Dialogs::get().messages().first(), kSelectOutput);
    EXPECT_EQ(fw::Dialogs::get().asked().last().kind, QStringLiteral("folder"));
    // No progress window shows the stop came before the build's own work began.
    EXPECT_FALSE(ProgressWin::exists());
    EXPECT_TRUE(QDir(out).isEmpty());
}

TEST_F(DriverTest, DeletedOutputFolderAsksAgain)
{
    addImages(1);
    QDir(out).removeRecursively();
    fw::Dialogs::get().queue(QString());
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Stopped);
    EXPECT_EQ(fw::Dialogs::get().messages().value(0), kSelectOutput);
    EXPECT_FALSE(ProgressWin::exists());
    EXPECT_FALSE(QDir(out).exists());
}

TEST_F(DriverTest, NoImagesStopsWithoutADialog)
{
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Stopped);
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{QStringLiteral("Select the folder containing the graphic files\rThis can include .jpg, .gif, or others. See the Readme.")});
    EXPECT_EQ(fw::Dialogs::get().asked().size(), 1);
    EXPECT_TRUE(QDir(out).isEmpty());
}

TEST_F(DriverTest, ComparisonNames)
{
    struct {
        const char* name;
        bool copy;
        const char* expected;
    } cases[] = {
        {"Beach.JPG", false, "Beach.JPG"},       {"beach.png", false, "beach.jpg"},
        {"beach", false, "beach.jpg"},           {"beach.2004.png", false, "beach.jpg"},
        {"beach.2004.jpg", false, "beach.jpg"},  {"beach.png", true, "beach.png"},
        {"a.jpe", false, "a.jpe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(builder::comparisonName(QString::fromLatin1(c.name), c.copy), QString::fromLatin1(c.expected))
            << c.name;
}

TEST_F(DriverTest, NameStopsSelectTheImageAndWriteNothing)
{
    struct {
        const char* title;
        QStringList names;
        bool fileCopy;
        int stoppedAt; // -1: no stop
        QString message;
    } cases[] = {
        {"different names", {"a.jpg", "b.jpg"}, false, -1, {}},
        {"same name twice", {"x.jpg", "y.jpg", "z.jpg", "a.jpg", "q.jpg", "r.jpg", "s.jpg", "a.jpg"}, false, 3,
         QStringLiteral("You have duplicate file names with the a.jpg name \rPlease rename one of the titles")},
        {"png and gif become jpg", {"a.png", "a.gif"}, false, 0,
         QStringLiteral("You have duplicate file names with the a.png name \rPlease rename one of the titles")},
        {"copies keep their endings", {"a.png", "a.gif"}, true, -1, {}},
        {"png and jpg", {"a.png", "a.jpg"}, false, 0,
         QStringLiteral("You have duplicate file names with the a.png name \rPlease rename one of the titles")},
        {"three of a kind name the first", {"k.jpg", "a.jpg", "b.jpg", "c.jpg", "a.jpg", "d.jpg", "a.jpg"}, false, 1,
         QStringLiteral("You have duplicate file names with the a.jpg name \rPlease rename one of the titles")},
        {"a later pair does not hide an earlier clash", {"a.jpg", "b.jpg", "b.jpg", "a.jpg"}, false, 0,
         QStringLiteral("You have duplicate file names with the a.jpg name \rPlease rename one of the titles")},
        {"same page after dots are dropped", {"a.b.jpg", "ab.jpg"}, true, 0,
         QStringLiteral("You have duplicate file names with the a.b.jpg name \rPlease rename one of the titles")},
        {"empty name", {"a.jpg", ""}, false, 1,
         QStringLiteral("The name \"\" of image 2 can not be used as a file name\rPlease rename the image")},
        {"parent folder", {"..", "b.jpg"}, true, 0,
         QStringLiteral("The name \"..\" of image 1 can not be used as a file name\rPlease rename the image")},
        {"dot", {"."}, true, 0,
         QStringLiteral("The name \".\" of image 1 can not be used as a file name\rPlease rename the image")},
        {"slash", {"ok.jpg", "../../escape.jpg"}, false, 1,
         QStringLiteral("The name \"../../escape.jpg\" of image 2 can not be used as a file name\rPlease rename the image")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A fresh state and SetUp for each case give new folders and settings, since the test
        // framework calls SetUp only once.
        resetPellivoState();
        SetUp();
        addImages(c.names);
        vars.FileCopy = c.fileCopy;
        Main& m = Main::instance();
        // Starting from entry 0 lets the check see the driver move the selection.
        albumModel.lb = 0;
        const builder::BuildEnd end = builder::CreatePageRegular();
        if (c.stoppedAt < 0) {
            EXPECT_EQ(end, builder::BuildEnd::Completed);
            continue;
        }
        EXPECT_EQ(end, builder::BuildEnd::Stopped);
        EXPECT_EQ(fw::Dialogs::get().messages().value(0), c.message);
        // Both the model's index and the order box selection must follow the stop.
        EXPECT_EQ(albumModel.lb, c.stoppedAt);
        EXPECT_EQ(m.OrderBox->ListIndex(), c.stoppedAt);
        EXPECT_FALSE(ProgressWin::exists());
        EXPECT_TRUE(QDir(out).isEmpty());
    }
}

TEST_F(DriverTest, DuplicateStopCommitsTheEditPanelToTheImageShownBefore)
{
    addImages({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("b.jpg")},
              {QStringLiteral("s0"), QStringLiteral("s1"), QStringLiteral("s2")});
    Main& m = Main::instance();
    albumModel.lb = 0;
    m.OrderBox->setListIndex(0);
    m.DescField->setPlainText(QStringLiteral("typed before Create"));
    m.DescField->document()->setModified(true); // as typed
    m.SDescField->setText(QStringLiteral("typed short"));
    m.SDescField->setModified(true);
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Stopped);
    EXPECT_EQ(albumModel.desc.value(0), QStringLiteral("typed before Create"));
    EXPECT_EQ(albumModel.sdesc.value(0), QStringLiteral("typed short"));
    EXPECT_EQ(albumModel.sdesc.value(1), QStringLiteral("s1"));
    EXPECT_EQ(albumModel.lb, 1);
}

TEST_F(DriverTest, NulInANameStops)
{
    addImages(QStringList{QStringLiteral("a") + QChar(0) + QStringLiteral("b.jpg")});
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Stopped);
    EXPECT_TRUE(QDir(out).isEmpty());
}

TEST_F(DriverTest, LongDescriptionsDecideWhetherDescriptionsAreFound)
{
    addImages({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}, {QStringLiteral("short"), QString()});
    Main& m = Main::instance();
    builder::CreatePageRegular();
    EXPECT_FALSE(albumModel.DescriptionsFound);
    albumModel.desc[1] = QStringLiteral("long");
    // The order box is rebuilt after the model is edited, as the window does after an edit.
    m.ReBuildOrderBox();
    builder::CreatePageRegular();
    EXPECT_TRUE(albumModel.DescriptionsFound);
}

TEST_F(DriverTest, PageCounts)
{
    struct {
        int images;
        const char* rowsPerPage;
        QStringList pages;
        int thumbnailsOnLast;
    } cases[] = {
        {23, "5", {"index.html", "index1.html"}, 8},
        {30, "5", {"index.html", "index1.html"}, 15},
        {15, "5", {"index.html"}, 15},
        {7, "5", {"index.html"}, 7},
        {40, "", {"index.html"}, 40},
        {1, "5", {"index.html"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.images);
        resetPellivoState();
        SetUp();
        addImages(c.images);
        albumModel.FileMaxIndex = QString::fromLatin1(c.rowsPerPage);
        EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
        // Sorting by name puts index.html before index1.html, since '.' sorts before '1'.
        QStringList written = QDir(out).entryList({QStringLiteral("index*.html")}, QDir::Files, QDir::Name);
        EXPECT_EQ(written, c.pages);
        EXPECT_EQ(table(c.pages.last()).count(QStringLiteral("<img src=")), c.thumbnailsOnLast);
    }
}

TEST_F(DriverTest, FortyImagesOnOnePageMakeFourteenRows)
{
    addImages(40);
    albumModel.FileMaxIndex.clear();
    builder::CreatePageRegular();
    const QString t = table(QStringLiteral("index.html"));
    EXPECT_EQ(t.count(QStringLiteral("<tr height=")), 14);
    EXPECT_EQ(t.count(QStringLiteral(">&nbsp;</td>")), 2);
}

TEST_F(DriverTest, VisitorCommentsMakePhpPages)
{
    addImages(2);
    vars.UserComments = true;
    vars.indextype1 = QStringLiteral("TEXT");
    builder::CreatePageRegular();
    EXPECT_EQ(vars.filesuffix, QStringLiteral(".php"));
    EXPECT_EQ(vars.indextype1, QStringLiteral("HTML"));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/index.php")));
    EXPECT_TRUE(QDir(out + QStringLiteral("/comments")).exists());
}

TEST_F(DriverTest, DefaultSkeletonAndUploadOrder)
{
    addImages(1);
    builder::CreatePageRegular();
    EXPECT_TRUE(QDir(out + QStringLiteral("/images")).exists());
    EXPECT_TRUE(QDir(out + QStringLiteral("/thumbnails")).exists());
    EXPECT_FALSE(QDir(out + QStringLiteral("/comments")).exists());
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/sHome.jpg")));
    const QStringList pictures{QStringLiteral("ss.jpg"), QStringLiteral("up.jpg"), QStringLiteral("right.jpg"),
                               QStringLiteral("left.jpg"), QStringLiteral("pcreated.jpg")};
    EXPECT_EQ(uploadList().mid(0, 5), pictures);
    for (const QString& p : pictures) {
        EXPECT_TRUE(QFile::exists(out + QLatin1Char('/') + p)) << p.toStdString();
        // A navigation picture carries either no creator code or "ogle".
        EXPECT_EQ(FolderItem(out + QLatin1Char('/') + p).MacCreator().isEmpty()
                      || FolderItem(out + QLatin1Char('/') + p).MacCreator() == QLatin1String("ogle"),
                  true);
    }
    EXPECT_EQ(uploadList().last(), QStringLiteral("index.html"));
}

TEST_F(DriverTest, SkeletonChoices)
{
    QImage pic(8, 8, QImage::Format_RGB32);
    pic.fill(Qt::red);
    const QString up = sources + QStringLiteral("/my up.png"), right = sources + QStringLiteral("/r.png"),
                  left = sources + QStringLiteral("/l.png");
    for (const QString& f : {up, right, left})
        pic.save(f);
    addImages(1);
    vars.arrowPop = 11;
    vars.CustomUpArrow = Vars::GetFullPath(FolderItem(up));
    albumModel.CustomRightArrow = Vars::GetFullPath(FolderItem(right));
    albumModel.CustomLeftArrow = Vars::GetFullPath(FolderItem(left));
    vars.SSIcon = 2;
    vars.SSPath = QStringLiteral("http://127.0.0.1:8765/show.gif");
    vars.LogoPop = 1;
    vars.ShowHome = true;
    builder::CreatePageRegular();
    EXPECT_EQ(uploadList().mid(0, 5),
              (QStringList{QStringLiteral("sHome.jpg"), QStringLiteral("my up.png"), QStringLiteral("r.png"),
                           QStringLiteral("l.png"), QStringLiteral("pcreated.jpg")}));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/ss.jpg")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/up.jpg")));
}

// One custom arrow that cannot be used takes the whole set back to the
// built-in arrows, and the message says so, not only which file failed.
TEST_F(DriverTest, OneUnusableCustomArrowTellsTheWholeSetFellBack)
{
    QImage pic(8, 8, QImage::Format_RGB32);
    pic.fill(Qt::red);
    const QString up = sources + QStringLiteral("/up.png"), right = sources + QStringLiteral("/r.png"),
                  left = sources + QStringLiteral("/l.png");
    pic.save(up);
    pic.save(left);
    // A file with text instead of picture data stands in as the unusable right arrow.
    QFile broken(right);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    addImages(1);
    vars.arrowPop = 11;
    vars.CustomUpArrow = Vars::GetFullPath(FolderItem(up));
    albumModel.CustomRightArrow = Vars::GetFullPath(FolderItem(right));
    albumModel.CustomLeftArrow = Vars::GetFullPath(FolderItem(left));
    builder::CreatePageRegular();
    const QStringList said = fw::Dialogs::get().messages();
    ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
    // The message names the file that failed as well as saying the whole set fell back.
    EXPECT_TRUE(said[0].contains(right)) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("None of the custom arrows is used: the pages show the built-in "
                                                "arrows instead.")))
        << said[0].toStdString();
    // All three built-in arrows are written, and no custom arrow, even the good ones, is copied.
    for (const char* name : {"up.jpg", "right.jpg", "left.jpg"})
        EXPECT_TRUE(QFile::exists(out + QLatin1Char('/') + QLatin1String(name))) << name;
    for (const char* name : {"up.png", "l.png", "r.png"})
        EXPECT_FALSE(QFile::exists(out + QLatin1Char('/') + QLatin1String(name))) << name;
    EXPECT_EQ(vars.arrowPop, 11); // the album keeps what the user chose
}

TEST_F(DriverTest, ImagesFolderThatCannotBeMade)
{
    // An output "folder" that is a plain file: nothing can be made inside it.
    const QString file = out + QStringLiteral("/plain");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    albumModel.OutField = (Vars::GetFullPath(FolderItem(file)));
    // folderCreate is called alone; it reports the failure and puts nothing on the upload list.
    builder::folderCreate();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Unable to make image sub folder")});
    EXPECT_TRUE(WizSocketUtils.FTPmyList.isEmpty());
}

TEST_F(DriverTest, ACancelLeftFromAnEarlierBuildDoesNotStopADirectBuild)
{
    addImages(1);
    vars.cancelEverything = true; // a wizard's preview calls the builder directly
    // The flag left set before the direct call does not stop the build: it completes and writes
    // index.html.
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/index.html")));
}
