// Phone photos, with any of the eight Exif orientations, come out of the
// build standing as ImageMagick's auto-orient stands them, whichever way they
// entered the album.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTreeWidgetItem>
#include <functional>

#include "buildfixture.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "import/addimages.h"
#include "import/iphotowin.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "builder/stages.h"
#include "platform/picture.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"
#include "support/quarters.h"
#include "wizards/assistant.h"

namespace {

const int kOrientations[] = {1, 2, 3, 4, 5, 6, 7, 8};

// Red, green, blue and white quarters (top-left, top-right, bottom-left,
// bottom-right), wider than high.
bool writeQuarters(const QString& path)
{
    return bool(picture::writeJpeg(quarters(160, 100), path, 95));
}

char family(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (r > 180 && g > 180 && b > 180)
        return 'W';
    if (r >= g && r >= b)
        return 'R';
    return g >= b ? 'G' : 'B';
}

// The colours of the four quarters and whether the picture stands upright
// (higher than wide): what a viewer of the album sees.
QString looks(const QImage& img)
{
    if (img.isNull())
        return QStringLiteral("(no picture)");
    const int w = img.width(), h = img.height();
    return QString() + family(img.pixel(w / 4, h / 4)) + family(img.pixel(3 * w / 4, h / 4))
        + family(img.pixel(w / 4, 3 * h / 4)) + family(img.pixel(3 * w / 4, 3 * h / 4))
        + (h > w ? QStringLiteral(" tall") : QStringLiteral(" wide"));
}

// A picture file as a browser shows it: a stale orientation tag left in a
// written file would turn it once more.
QImage asShown(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

void addThroughBatchWindow(iphotowin& w, const QString& folder)
{
    fw::Dialogs::get().queue(folder);
    w.browsebutton_Action();
    for (int row = 0; row < w.FileList->ListCount(); ++row)
        w.FileList->topLevelItem(row)->setCheckState(0, Qt::Checked);
    w.AddButton_Action();
}

} // namespace

using Upright = BuildTest;

TEST_F(Upright, EveryWayOfAddingStandsPhonePhotosAsAutoOrientDoes)
{
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (exiftool.isEmpty() || convert.isEmpty())
        GTEST_SKIP() << "exiftool and convert are needed";

    // The photos, each with the look auto-orient gives it.
    const QString photos = tempPath(QStringLiteral("phone"));
    QDir().mkpath(photos);
    QStringList files;
    QHash<QString, QString> expected;
    for (int o : kOrientations) {
        const QString name = QStringLiteral("o%1.jpg").arg(o);
        const QString photo = photos + QLatin1Char('/') + name;
        ASSERT_TRUE(writeQuarters(photo));
        ASSERT_EQ(QProcess::execute(exiftool, {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                               QStringLiteral("-Orientation#=%1").arg(o), photo}),
                  0);
        const QString upright = tempPath(QStringLiteral("o%1-upright.png").arg(o));
        ASSERT_EQ(QProcess::execute(convert, {photo, QStringLiteral("-auto-orient"), upright}), 0);
        expected[name] = looks(QImage(upright));
        files << photo;
    }
    ASSERT_EQ(expected[QStringLiteral("o6.jpg")].right(4), QStringLiteral("tall"));

    Main& m = Main::instance();
    struct Way {
        const char* name;
        std::function<void()> add;
    };
    const Way ways[] = {
        {"dropped on the window", [&] {
             QList<FolderItem> items;
             for (const QString& f : files)
                 items << FolderItem(f);
             m.Event_DropObject(items);
         }},
        {"folder dropped on the window", [&] { m.Event_DropObject({FolderItem(photos)}); }},
        {"Add Images, one by one", [&] {
             for (const QString& f : files) {
                 AddImages& w = AddImages::Show();
                 fw::Dialogs::get().queue(f);
                 w.ImageButton_Action();
                 w.ICButton_Action();
             }
         }},
        {"Add Images, a folder", [&] {
             AddImages& w = AddImages::Show();
             w.FolderRadio->click();
             fw::Dialogs::get().queue(photos);
             w.FolderButton_Action();
         }},
        {"batch import", [&] { addThroughBatchWindow(iphotowin::instance(), photos); }},
        {"the assistant's batch import", [&] {
             Assistant1& a = Assistant1::Show();
             a.ImportIphotoButton_Action();
             ASSERT_TRUE(iphotowin::exists());
             addThroughBatchWindow(iphotowin::instance(), photos);
             a.close();
         }},
        {"a version-1 image list without rotation codes", [&] {
             QString list;
             for (const QString& f : files)
                 list += QFileInfo(f).fileName() + ",:;:,,:;:," + colon(f) + ",:;:,,:;:,,:;:,\r";
             const QString listFile = tempPath(QStringLiteral("list.txt"));
             writeFile(listFile, list.toUtf8());
             fw::Dialogs::get().queue(listFile);
             albumdoc::LoadPicListv1();
         }},
        {"a version-2 album whose image list has no rotation codes", [&] {
             QString album = QString::fromUtf8(readFile(fixturePath(QStringLiteral("settings/default_config.txt"))));
             const QString listStart = QStringLiteral("Image List Start %^!");
             ASSERT_GT(album.indexOf(listStart), 0);
             album.truncate(album.indexOf(listStart) + listStart.size());
             for (const QString& f : files)
                 album += QFileInfo(f).fileName() + ",:;:,,:;:," + colon(f) + ",:;:,,:;:,,:;:,###";
             const QString albumFile = tempPath(QStringLiteral("version2.txt"));
             writeFile(albumFile, album.toUtf8());
             fw::Dialogs::get().queue(albumFile);
             albumdoc::LoadPrefsAs();
             // The old values name no output folder of their own.
             albumModel.OutField = Vars::GetFullPath(FolderItem(out));
         }},
    };
    // The progress window's picture as each image's step ends: looked at as
    // the next image begins, and for the last one as the preview begins.
    QStringList shownWhileBuilding;
    builder::observer = [&](const QString& moment, int index) {
        if ((moment == QLatin1String("image") && index > 0) || moment == QLatin1String("preview"))
            shownWhileBuilding << looks(ProgressWin::instance().PCanvas->backdrop());
    };
    // What a viewer of the album sees of each photo: its image, its thumbnail
    // and what the progress window showed of it.
    const auto checkAlbum = [&](const std::function<QString(const QString& name)>& wanted) {
        ASSERT_EQ(shownWhileBuilding.size(), albumModel.contents.size());
        for (int i = 0; i < albumModel.contents.size(); ++i) {
            const QString name = albumModel.contents[i];
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(looks(asShown(out + QStringLiteral("/images/") + name)), wanted(name));
            EXPECT_EQ(looks(asShown(out + QStringLiteral("/thumbnails/") + name)), wanted(name));
            EXPECT_EQ(shownWhileBuilding[i], wanted(name));
        }
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join('|').toStdString();
        fw::Dialogs::get().reset();
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Vars::ArraysRedim();
        m.ReBuildOrderBox();
        QDir(out + QStringLiteral("/images")).removeRecursively();
        QDir(out + QStringLiteral("/thumbnails")).removeRecursively();
        way.add();
        ASSERT_EQ(albumModel.contents.size(), 8) << albumModel.contents.join(QLatin1Char('|')).toStdString();
        shownWhileBuilding.clear();
        // An imported album is another album: the folder the one before was
        // built into is named first, and replaced.
        fw::Dialogs::get().queue(QStringLiteral("Replace"));
        createAndWait();
        checkAlbum([&](const QString& name) { return expected.value(name); });
    }

    // A photo turned a quarter further by the user is the standing photo
    // turned: its mirror stays undone whatever its code.
    QHash<QString, QString> turnedFurther;
    for (int o : kOrientations) {
        const QString name = QStringLiteral("o%1.jpg").arg(o);
        turnedFurther[name] = looks(picture::rotate(QImage(tempPath(QStringLiteral("o%1-upright.png").arg(o))), 90));
    }
    // Each photo turned a quarter more with the edit panel's buttons.
    for (int row = 0; row < albumModel.contents.size(); ++row) {
        albumModel.lb = row;
        m.OrderBox->setListIndex(row);
        m.GetInfo();
        m.pressRotation((vars.rotation[row].toInt() + 1) % 4);
    }
    QDir(out + QStringLiteral("/images")).removeRecursively();
    QDir(out + QStringLiteral("/thumbnails")).removeRecursively();
    shownWhileBuilding.clear();
    createAndWait();
    checkAlbum([&](const QString& name) { return turnedFurther.value(name); });
}

// The import windows' previews stand the photo as the album will, mirrored
// orientations mirrored back.
TEST_F(Upright, TheImportPreviewsStandThePhotoAsTheAlbumWill)
{
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exiftool.isEmpty())
        GTEST_SKIP() << "exiftool is needed";
    struct Case {
        int orientation;
        const char* looks; // the camera's quarters red, green / blue, white
    };
    for (const Case c : {Case{6, "BRWG tall"}, Case{5, "RBGW tall"}, Case{7, "WGBR tall"}, Case{2, "GRWB wide"},
                         Case{4, "BWRG wide"}}) {
        SCOPED_TRACE(c.orientation);
        const QString photos = tempPath(QStringLiteral("phone%1").arg(c.orientation));
        QDir().mkpath(photos);
        const QString photo = photos + QStringLiteral("/o.jpg");
        ASSERT_TRUE(writeQuarters(photo));
        ASSERT_EQ(QProcess::execute(exiftool, {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                               QStringLiteral("-Orientation#=%1").arg(c.orientation), photo}),
                  0);
        iphotowin& w = iphotowin::instance();
        fw::Dialogs::get().queue(photos);
        w.browsebutton_Action();
        ASSERT_EQ(w.FileList->ListCount(), 1);
        EXPECT_EQ(looks(w.Pcanvas->backdrop()), QString::fromLatin1(c.looks));
        // The labels keep the file's own size.
        EXPECT_EQ(w.widthText->text(), QStringLiteral("160 pixels"));

        AddImages& a = AddImages::Show();
        fw::Dialogs::get().queue(photo);
        a.ImageButton_Action();
        EXPECT_EQ(looks(a.PCanvas->backdrop()), QString::fromLatin1(c.looks));
    }
}
