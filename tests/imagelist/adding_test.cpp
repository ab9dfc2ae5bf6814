// Adding images by drop and by folder, their output names, first rotations
// and automatic descriptions.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "albumfixture.h"
#include "app/app.h"
#include "framework/dialogs.h"
#include "imagelist/imagelist.h"
#include "mainwindow/main.h"
#include "settings/vars.h"
#include "support/fixture.h"

using AddingImages = PellivoTest;
using imagelist::Adder;

namespace {

// ASSERT_TRUE in a void helper returns only from the helper, so a failed open leaves the calling
// test running with the file unwritten.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Writes the numeric EXIF Orientation in place, with no backup copy. Returns false when exiftool
// is not on the path or exits with a non-zero status.
bool setOrientation(const QString& path, int orientation)
{
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    return !exiftool.isEmpty() &&
           QProcess::execute(exiftool, {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                        QStringLiteral("-Orientation#=%1").arg(orientation), path}) == 0;
}

// A folder with JPEGs of orientation 1, 6, 8 and 3, a PNG, a hidden JPEG, a
// text file, a zip that is really a picture, and a sub-folder with a JPEG.
QString makeFolder(const QString& dir)
{
    // mkpath makes the folder and its sub-folder in one call. f.zip is saved explicitly in PNG
    // format despite its extension.
    QDir().mkpath(dir + QStringLiteral("/sub"));
    const int orientations[] = {1, 6, 8, 3};
    const char* names[] = {"a1.jpg", "b6.jpg", "c8.jpg", "d3.jpg"};
    for (int i = 0; i < 4; ++i) {
        const QString p = dir + QLatin1Char('/') + QString::fromLatin1(names[i]);
        albumfixture::writeQuadrants(p, 64, 48);
        setOrientation(p, orientations[i]);
    }
    QImage(20, 10, QImage::Format_RGB32).save(dir + QStringLiteral("/e.png"));
    QImage(20, 10, QImage::Format_RGB32).save(dir + QStringLiteral("/f.zip"), "PNG");
    albumfixture::writeQuadrants(dir + QStringLiteral("/.hidden.jpg"), 8, 8);
    albumfixture::writeQuadrants(dir + QStringLiteral("/sub/g.jpg"), 8, 8);
    writeBytes(dir + QStringLiteral("/notes.txt"), "not a picture");
    return dir;
}

} // namespace

// The output name depends on the file's type, on whether it is a movie, on the copy option and on
// how it was added. Without copying, a TIFF becomes name.jpg with everything from its first dot
// dropped ("a.b.tif" gives "a.jpg"). A JPEG with no extension keeps its name when dropped, gains
// ".jpeg" from a folder, and is kept when copied. A movie becomes .jpg only when dropped.
TEST_F(AddingImages, OutputNamesFollowTheAdderAndTheCopyOption)
{
    struct Case {
        const char* name;
        const char* type;
        bool movie, fileCopy;
        Adder adder;
        const char* out;
    };
    const Case cases[] = {
        {"a.b.tif", "image/tiff", false, false, Adder::Drop, "a.jpg"},
        {"a.b.tif", "image/tiff", false, false, Adder::Folder, "a.jpg"},
        {"a.b.tif", "image/tiff", false, true, Adder::Folder, "a.b.tif"},
        {"scan", "image/tiff", false, false, Adder::Drop, "scan.jpg"},
        {"x.jfif", "image/jpeg2", false, false, Adder::Folder, "x.jpg"},
        {"IMG_1.JPG", "image/jpeg", false, false, Adder::Folder, "IMG_1.JPG"},
        {"pic", "image/jpeg", false, false, Adder::Drop, "pic"},
        {"pic", "image/jpeg", false, false, Adder::Folder, "pic.jpeg"},
        {"pic", "image/jpeg", false, true, Adder::Folder, "pic"},
        {"clip.mov", "video/quicktime", true, false, Adder::Drop, "clip.jpg"},
        {"clip.mov", "video/quicktime", true, false, Adder::Folder, "clip.mov"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imagelist::outputName(QString::fromLatin1(c.name), QString::fromLatin1(c.type), c.movie,
                                        c.fileCopy, c.adder),
                  QString::fromLatin1(c.out))
            << c.name << (c.adder == Adder::Drop ? " dropped" : " from a folder");
}

// Each file holds only the byte "x", so the type can come only from the extension. Case is ignored
// ("x.JPG" and "p.PNG"), and an unknown or missing extension gives an empty type.
TEST_F(AddingImages, FileTypesComeFromTheExtension)
{
    const QString dir = tempPath();
    struct Case {
        const char* name;
        const char* type;
    };
    for (const Case& c : {Case{"x.JPG", "image/jpeg"}, Case{"a.jfif", "image/jpeg2"}, Case{"p.PNG", "image/png"},
                          Case{"m.mov", "video/quicktime"}, Case{"n.txt", "text/plain"}, Case{"w.html", "text/html"},
                          Case{"u.xyz", ""}, Case{"noext", ""}}) {
        const QString path = dir + QLatin1Char('/') + QString::fromLatin1(c.name);
        writeBytes(path, "x");
        EXPECT_EQ(imagelist::fileType(FolderItem(path)), QString::fromLatin1(c.type)) << c.name;
    }
    EXPECT_EQ(imagelist::fileType(FolderItem(dir)), QStringLiteral("special/folder"));
}

// Skipped without exiftool, because the expected rotations depend on the orientations it writes.
TEST_F(AddingImages, FolderLoaderAddsTheFolderOwnPicturesWithTheirRotation)
{
    if (QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty())
        GTEST_SKIP() << "exiftool is needed to make the fixture";
    const QString dir = makeFolder(tempPath(QStringLiteral("photos")));
    Main& m = Main::instance();
    Vars::ArraysRedim();
    // FileAddons becomes every new entry's options, and "NT" gives the name then type descriptions
    // checked below.
    albumModel.FileAddons = QStringLiteral("NT");
    m.Incoming = FolderItem(dir);
    m.LoadFolder();
    // Only the folder's own pictures are added: the hidden JPEG, the text file, the PNG named
    // f.zip and the sub-folder's JPEG are all left out.
    EXPECT_EQ(albumModel.contents, (QStringList{"a1.jpg", "b6.jpg", "c8.jpg", "d3.jpg", "e.png"}));
    // Orientations 1, 6, 8 and 3 give rotations "0", "3", "1" and "2"; the PNG has no orientation
    // and gets "0".
    EXPECT_EQ(vars.rotation, (QStringList{"0", "3", "1", "2", "0"}));
    EXPECT_EQ(albumModel.paths[1], Vars::GetFullPath(FolderItem(dir + QStringLiteral("/b6.jpg"))));
    EXPECT_EQ(albumModel.options, QStringList(5, QStringLiteral("NT")));
    EXPECT_EQ(albumModel.desc[0], QStringLiteral("a1.jpg\rImage Type: jpeg\r"));
    EXPECT_EQ(albumModel.sdesc[4], QStringLiteral("e.png\rImage Type: png\r"));
    EXPECT_EQ(m.OrderBox->ListCount(), 5);
    EXPECT_EQ(albumModel.lb, 0); // the first new entry of an album that was empty
    EXPECT_EQ(m.OrderBox->ListIndex(), 0);
    EXPECT_TRUE(albumModel.ModifiedMBS); // adding images is a change to the album

    // Into an album that has entries: the last one ends selected.
    m.Incoming = FolderItem(dir + QStringLiteral("/sub"));
    m.LoadFolder();
    EXPECT_EQ(albumModel.contents.last(), QStringLiteral("g.jpg"));
    // g.jpg is the sixth entry, so the selection lands on index 5.
    EXPECT_EQ(albumModel.lb, 5);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(AddingImages, EmptyFolderLoadsNothing)
{
    const QString empty = tempPath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    Main& m = Main::instance();
    Vars::ArraysRedim();
    m.Incoming = FolderItem(empty);
    m.LoadFolder();
    // The empty folder adds nothing and shows the one message; reset clears it for the next check.
    EXPECT_TRUE(albumModel.contents.isEmpty());
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{QStringLiteral("No images were found in this folder.\rPlease make sure the images "
                                         "have extensions and Choose Again")});
    fw::Dialogs::get().reset();
    // Once the album holds entries, loading the same empty folder adds nothing and shows no
    // message, and lb points at the last existing entry.
    albumfixture::load(m, {"A", "B"});
    m.LoadFolder();
    EXPECT_EQ(albumModel.contents.size(), 2);
    EXPECT_EQ(albumModel.lb, 1);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(AddingImages, DropTakesFilesAndLoadsFolders)
{
    const QString dir = tempPath(QStringLiteral("drop"));
    QDir().mkpath(dir + QStringLiteral("/folder"));
    albumfixture::writeQuadrants(dir + QStringLiteral("/folder/in.jpg"), 16, 16);
    albumfixture::writeQuadrants(dir + QStringLiteral("/turned.jpg"), 16, 16);
    setOrientation(dir + QStringLiteral("/turned.jpg"), 6);
    albumfixture::writeQuadrants(dir + QStringLiteral("/.hidden.jpg"), 16, 16);
    QImage(10, 10, QImage::Format_RGB32).save(dir + QStringLiteral("/real.dat"), "PNG");
    writeBytes(dir + QStringLiteral("/junk.dat"), "no picture");
    writeBytes(dir + QStringLiteral("/notes.txt"), "text");
    writeBytes(dir + QStringLiteral("/scan.tif"), "taken by its type alone");

    Main& m = Main::instance();
    Vars::ArraysRedim();
    vars.FileCopy = false;
    QList<FolderItem> dropped;
    for (const char* n : {"turned.jpg", "folder", ".hidden.jpg", "real.dat", "junk.dat", "notes.txt", "scan.tif"})
        dropped << FolderItem(dir + QLatin1Char('/') + QString::fromLatin1(n));
    m.Event_DropObject(dropped);
    // Dropped files are taken even when hidden. A dropped folder is loaded in place. real.dat is a
    // picture by its content and becomes real.jpg. scan.tif is taken by its type alone. junk.dat
    // and notes.txt are left out.
    EXPECT_EQ(albumModel.contents, (QStringList{"turned.jpg", "in.jpg", ".hidden.jpg", "real.jpg", "scan.jpg"}));
    // A dropped photo turns upright as it would when loaded with its folder.
    if (!QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty())
        EXPECT_EQ(vars.rotation, (QStringList{"3", "0", "0", "0", "0"}));
    // Dropped entries get no automatic description here.
    EXPECT_TRUE(albumModel.desc[0].isEmpty());
    // Incoming ends at the last dropped item.
    EXPECT_EQ(m.Incoming, FolderItem(dir + QStringLiteral("/scan.tif")));
    EXPECT_EQ(m.OrderBox->ListCount(), 5);
    EXPECT_EQ(albumModel.lb, 4);
    EXPECT_EQ(m.OrderBox->ListIndex(), 4);
    EXPECT_TRUE(albumModel.ModifiedMBS); // adding images is a change to the album
}

TEST_F(AddingImages, AutomaticDescriptionFollowsTheOrderString)
{
    // The data file is 2500 bytes of text named .jpg. Its type comes from the name, but it cannot
    // give pixel sizes.
    const QString data = tempPath(QStringLiteral("b.jpg"));
    writeBytes(data, QByteArray(2500, 'x'));
    const QString photo = tempPath(QStringLiteral("photo.jpg"));
    albumfixture::writeQuadrants(photo, 640, 480);
    Main& m = Main::instance();
    Vars::ArraysRedim();
    albumModel.contents << QStringLiteral("b.jpg");
    albumModel.options << QString();
    vars.FileCustom = QStringLiteral("custom");
    struct Case {
        const char* order;
        const QString* file;
        const char* text;
    };
    const Case cases[] = {
        {"", &data, ""},
        {"XYZ", &data, ""},
        {"NS", &data, "b.jpg\rSize: 3k\r"},
        {"ns", &data, "b.jpg\rSize: 3k\r"},
        {"TN", &data, "Image Type: jpeg\rb.jpg\r"},
        {"NT", &data, "b.jpg\rImage Type: jpeg\r"},
        {"*/*abc*/*N", &data, "custom\rb.jpg\r"},
        {"*/*N", &data, "custom\r"},
        {"W", &photo, "640 Pixels by 480 Pixels\r"},
    };
    for (const Case& c : cases) {
        albumModel.options[0] = QString::fromLatin1(c.order);
        EXPECT_EQ(m.InOption(FolderItem(*c.file), 0), QString::fromLatin1(c.text)) << c.order;
    }
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());

    // A size piece for a file that is no picture fails whole, under the limit.
    albumModel.options[0] = QStringLiteral("NW");
    EXPECT_EQ(m.InOption(FolderItem(data), 0), QString());
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error in InOptions")});
    // With TooManyErrors at 3, the same failure still returns empty but adds no second message.
    vars.TooManyErrors = 3;
    EXPECT_EQ(m.InOption(FolderItem(data), 0), QString());
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 1);
}

TEST_F(AddingImages, ADropRebuildsTheListOnce)
{
    const QString dir = tempPath(QStringLiteral("many"));
    QDir().mkpath(dir);
    QList<FolderItem> dropped;
    for (int i = 0; i < 20; ++i) {
        // Zero-padded names, p00 to p19.
        const QString p = dir + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        albumfixture::writeQuadrants(p, 8, 8);
        dropped << FolderItem(p);
    }
    Main& m = Main::instance();
    Vars::ArraysRedim();
    int batches = 0;
    // rowsInserted fires once per insertion into the list model, so a count of 1 shows all twenty
    // entries went in as one batch.
    QObject::connect(m.OrderBox->model(), &QAbstractItemModel::rowsInserted, [&] { ++batches; });
    m.Event_DropObject(dropped);
    EXPECT_EQ(albumModel.contents.size(), 20);
    EXPECT_EQ(m.OrderBox->ListCount(), 20);
    EXPECT_EQ(batches, 1);
    // The last of the twenty entries, index 19, ends selected.
    EXPECT_EQ(albumModel.lb, 19);
}
