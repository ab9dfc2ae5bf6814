// The info panel: preview sizes, the size texts, movies, and a missing source
// file found again.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>

#include "../platform/bombs.h"
#include "albumfixture.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "imagelist/imagelist.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "support/specialfiles.h"

using InfoPanel = PellivoTest;

namespace {

// Appends one entry without rebuilding the rows, so callers must call ReBuildOrderBox after their
// last entry. The path is stored in the album's own form, GetFullPath of a FolderItem.
void addEntry(Main& m, const QString& file, const QString& name)
{
    albumModel.contents << name;
    albumModel.desc << QStringLiteral("about ") + name;
    albumModel.sdesc << name.toUpper();
    albumModel.paths << Vars::GetFullPath(FolderItem(file));
    albumModel.options << QString();
    vars.rotation << QStringLiteral("0");
}

// Sets the selection in both the model and the list, then lets GetInfo fill the panel from that
// row.
void select(Main& m, int row)
{
    albumModel.lb = row;
    m.OrderBox->setListIndex(row);
    m.GetInfo();
}

} // namespace

TEST_F(InfoPanel, PreviewSizes)
{
    struct Case {
        int w, h, limit;
        bool standard;
        QSize canvas, drawn;
    };
    // Without standard, the cases bound the preview to 200 wide and 130 high. 1600x1200 becomes
    // 1600*130/1200 = 173 by 130, 400x100 becomes 200 by 50, and 100x80 stays as it is. With
    // standard, the canvas is always 160 by 120, and 1000x1000 at limit 148 is drawn 148 square on
    // it.
    const Case cases[] = {
        {1600, 1200, 148, false, {173, 130}, {173, 130}},
        {300, 1000, 148, false, {39, 130}, {39, 130}},
        {400, 100, 148, false, {200, 50}, {200, 50}},
        {100, 80, 148, false, {100, 80}, {100, 80}},
        {1600, 1200, 120, true, {160, 120}, {160, 120}},
        {1000, 1000, 148, true, {160, 120}, {148, 148}},
    };
    for (const Case& c : cases) {
        const imagelist::PreviewPlan p = imagelist::previewPlan(c.w, c.h, c.limit, c.standard);
        EXPECT_EQ(p.canvas, c.canvas) << c.w << "x" << c.h;
        EXPECT_EQ(p.drawn, c.drawn) << c.w << "x" << c.h;
    }
}

TEST_F(InfoPanel, SelectingAPhotoFillsBothPages)
{
    const QString photo = tempPath(QStringLiteral("big.jpg"));
    ASSERT_TRUE(albumfixture::writeQuadrants(photo, 1600, 1200));
    Main& m = Main::instance();
    Vars::ArraysRedim();
    addEntry(m, photo, QStringLiteral("big.jpg"));
    m.ReBuildOrderBox();
    select(m, 0);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_EQ(m.PCanvas->backdrop().size(), QSize(173, 130));
    EXPECT_EQ(vars.holdpic.size(), QSize(173, 130));
    for (QLabel* l : {m.HeightText, m.HeightText1})
        EXPECT_EQ(l->text(), QStringLiteral("1200 pixels"));
    for (QLabel* l : {m.WidthText, m.WidthText1})
        EXPECT_EQ(l->text(), QStringLiteral("1600 pixels"));
    // Sizes are given in kilobytes rounded up, as (bytes + 1023) / 1024.
    const QString kb = QString::number((QFileInfo(photo).size() + 1023) / 1024) + QStringLiteral(" K");
    EXPECT_EQ(m.LengthText->text(), kb);
    EXPECT_EQ(m.LengthText1->text(), kb);
    // Shown as the user knows the path; the album keeps its colon path.
    EXPECT_EQ(m.PathText->text(), photo);
    EXPECT_EQ(m.PathText1->text(), photo);
    EXPECT_EQ(albumModel.paths[0], Vars::GetFullPath(FolderItem(photo)));
    EXPECT_EQ(m.NewNameField->text(), QStringLiteral("big.jpg"));
    EXPECT_EQ(m.NewNameField1->text(), QStringLiteral("big.jpg"));
    EXPECT_EQ(m.DescField->toPlainText(), QStringLiteral("about big.jpg"));
    EXPECT_EQ(m.DescField1->toPlainText(), QStringLiteral("about big.jpg"));
    EXPECT_EQ(m.SDescField->text(), QStringLiteral("BIG.JPG"));
    EXPECT_EQ(m.TotalAlbumPictureText->text(), QStringLiteral("1 Pictures or Movies"));
    EXPECT_TRUE(m.rotate0Button->isChecked());

    m.rotate90Button->click();
    // After a 90-degree turn, the canvas takes a portrait size.
    EXPECT_EQ(m.PCanvas->size(), QSize(97, 129));
    EXPECT_TRUE(m.rotate90Button->isChecked());
    EXPECT_FALSE(m.rotate0Button->isChecked());
}

TEST_F(InfoPanel, SizeTextsCountStartedKilobytes)
{
    Main& m = Main::instance();
    Vars::ArraysRedim();
    // 1024 bytes shows as 1 K, and 1025 bytes rounds up to 2 K.
    for (int bytes : {1024, 1025}) {
        const QString file = tempPath(QStringLiteral("s%1.jpg").arg(bytes));
        ASSERT_TRUE(albumfixture::writeQuadrants(file, 8, 8));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Resizing sets the file to an exact byte count, and only the file's length is checked.
        ASSERT_TRUE(f.resize(bytes));
        f.close();
        addEntry(m, file, QFileInfo(file).fileName());
    }
    m.ReBuildOrderBox();
    select(m, 0);
    EXPECT_EQ(m.LengthText->text(), QStringLiteral("1 K"));
    select(m, 1);
    EXPECT_EQ(m.LengthText1->text(), QStringLiteral("2 K"));
    EXPECT_EQ(m.TotalAlbumPictureText->text(), QStringLiteral("2 Pictures or Movies"));
}

// A file that is no picture: the panel shows its entry all the same, with no
// preview, and says which file could not be read.
TEST_F(InfoPanel, APictureThatDoesNotOpenStillShowsItsEntry)
{
    const QString bad = tempPath(QStringLiteral("bad.jpg"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no picture here");
    f.close();
    Main& m = Main::instance();
    Vars::ArraysRedim();
    addEntry(m, bad, QStringLiteral("bad.jpg"));
    m.ReBuildOrderBox();
    m.NewNameField->setText(QStringLiteral("before"));
    vars.holdpic = QImage(40, 30, QImage::Format_ARGB32);
    // The held picture is 40x30 before the selection, so the check below shows the failed read
    // cleared it.
    select(m, 0);
    QCoreApplication::processEvents(); // the message follows the selection
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("The image bad.jpg could not be read as a picture.")});
    EXPECT_EQ(m.NewNameField->text(), QStringLiteral("bad.jpg"));
    EXPECT_EQ(m.DescField->toPlainText(), QStringLiteral("about bad.jpg"));
    // The entry's name and description are shown even though the picture fails, and the held
    // picture is cleared.
    EXPECT_TRUE(vars.holdpic.isNull());
}

// A pipe, a device, a socket or a folder where the entry's picture should
// be: never opened, the entry's own words shown, and the message names it.
TEST_F(InfoPanel, ASpecialFileIsRefusedAfterItsWordsAreShown)
{
    Main& m = Main::instance();
    // One pass for each special kind. The arrays, the rows and the message log are reset each
    // time, so each pass sees a single entry and a single message.
    for (const special::Kind kind : special::kKinds) {
        SCOPED_TRACE(special::kindName(kind));
        const QString path = tempPath(QStringLiteral("special_%1.jpg").arg(QLatin1String(special::kindName(kind))));
        special::make(path, kind);
        Vars::ArraysRedim();
        addEntry(m, path, QStringLiteral("photo.jpg"));
        m.ReBuildOrderBox();
        m.NewNameField->setText(QStringLiteral("before"));
        fw::Dialogs::get().reset();
        // The watch counts readers of the path, so a zero count proves the panel never opened it.
        special::PipeWatch watch(path);
        select(m, 0);
        QCoreApplication::processEvents(); // the message follows the selection
        EXPECT_EQ(watch.readersSeen(), 0);
        EXPECT_EQ(m.NewNameField->text(), QStringLiteral("photo.jpg"));
        EXPECT_EQ(m.DescField->toPlainText(), QStringLiteral("about photo.jpg"));
        const QStringList shown = fw::Dialogs::get().messages();
        ASSERT_EQ(shown.size(), 1);
        // The message names the file and then quotes its full path.
        EXPECT_TRUE(shown.front().startsWith(QStringLiteral("The image ") + QFileInfo(path).fileName()
                                             + QStringLiteral(" could not be read as a picture: \"") + path + QLatin1Char('"')))
            << shown.front().toStdString();
    }
}

TEST_F(InfoPanel, MovieShowsThePreviewButtonInstead)
{
    const QString movie = tempPath(QStringLiteral("clip.mov"));
    QFile f(movie);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("movie bytes");
    f.close();
    Main& m = Main::instance();
    // The window is shown because isVisible is true only when every parent is visible.
    m.show();
    Vars::ArraysRedim();
    addEntry(m, movie, QStringLiteral("clip.mov"));
    m.ReBuildOrderBox();
    select(m, 0);
    EXPECT_TRUE(m.PreviewMovieButton->isVisible());
    EXPECT_FALSE(m.PCanvas->isVisible());
    EXPECT_FALSE(m.StaticImageRotationText->isVisible());
    for (QLabel* l : {m.HeightText, m.HeightText1, m.WidthText, m.WidthText1})
        EXPECT_EQ(l->text(), QStringLiteral(" "));
}

TEST_F(InfoPanel, MissingFileIsFoundAgain)
{
    const QString moved = tempPath(QStringLiteral("moved"));
    QDir().mkpath(moved);
    for (const char* n : {"one.jpg", "two.tif"})
        albumfixture::writeQuadrants(moved + QLatin1Char('/') + QString::fromLatin1(n), 40, 30);
    Main& m = Main::instance();
    Vars::ArraysRedim();
    addEntry(m, tempPath(QStringLiteral("gone/one.jpg")), QStringLiteral("one.jpg"));
    addEntry(m, tempPath(QStringLiteral("gone/two.tif")), QStringLiteral("two.jpg")); // converted on output
    addEntry(m, tempPath(QStringLiteral("gone/three.jpg")), QStringLiteral("three.jpg"));
    m.ReBuildOrderBox();

    // Cancelling leaves the entry as it was.
    fw::Dialogs::get().queue(QString());
    // The cancelled question is recorded, so its title, prompt and accept text can be checked.
    select(m, 0);
    // The title names the image; the request stands apart inside the dialog.
    ASSERT_FALSE(fw::Dialogs::get().asked().isEmpty());
    const fw::Asked ask = fw::Dialogs::get().asked().last();
    EXPECT_EQ(ask.kind, QStringLiteral("folder"));
    EXPECT_EQ(ask.text, QStringLiteral("Unable to find image one.jpg"));
    EXPECT_EQ(ask.prompt, QStringLiteral("Unable to find image one.jpg: please select the folder where the image is located"));
    EXPECT_EQ(ask.accept, QStringLiteral("Select"));
    {
        // The same folder dialog is built from the recorded question to check that the prompt
        // label is visible, and a screenshot of it is saved.
        const std::unique_ptr<QFileDialog> shown =
            fw::folderDialog(nullptr, ask.text, moved, ask.prompt, ask.accept);
        shown->resize(640, 420);
        shown->show();
        EXPECT_EQ(shown->windowTitle(), ask.text);
        const QLabel* line = shown->findChild<QLabel*>(QStringLiteral("folderPrompt"));
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text(), ask.prompt);
        fw::saveScreenshot(shown.get(), screenshotPath("missing_image_folder_dialog.png"));
    }
    // After cancelling, the stored path still points into "gone", and the shown path is empty.
    EXPECT_EQ(albumModel.paths[0], Vars::GetFullPath(FolderItem(tempPath(QStringLiteral("gone/one.jpg")))));
    EXPECT_TRUE(m.PathText->text().isEmpty());

    // Chosen once, then remembered for the next missing file.
    fw::Dialogs::get().queue(moved);
    select(m, 0);
    const QString newPath = Vars::GetFullPath(FolderItem(moved + QStringLiteral("/one.jpg")));
    // The found path reaches both the array and cell 2 of the row, while PathText shows the plain
    // file path.
    EXPECT_EQ(albumModel.paths[0], newPath);
    EXPECT_EQ(m.OrderBox->Cell(0, 2), newPath);
    EXPECT_EQ(m.PathText->text(), moved + QStringLiteral("/one.jpg"));
    EXPECT_EQ(m.PathText1->text(), moved + QStringLiteral("/one.jpg"));
    // The chosen folder is remembered in the album's path form.
    EXPECT_EQ(m.PathForLastMissingImage, Vars::GetFullPath(FolderItem(moved)));
    const int asked = fw::Dialogs::get().asked().size();
    // two.tif is found in the remembered folder without a question. Its path keeps .tif while its
    // name stays two.jpg.
    select(m, 1);
    EXPECT_EQ(fw::Dialogs::get().asked().size(), asked); // no question this time
    EXPECT_EQ(albumModel.paths[1], Vars::GetFullPath(FolderItem(moved + QStringLiteral("/two.tif"))));

    // A folder without the file: not found, the remembered folder stays.
    const QString other = tempPath(QStringLiteral("other"));
    QDir().mkpath(other);
    fw::Dialogs::get().queue(other);
    // The folder "other" has no three.jpg, so the search fails and the question is recorded again.
    select(m, 2);
    EXPECT_EQ(m.PathForLastMissingImage, Vars::GetFullPath(FolderItem(moved)));
    ASSERT_FALSE(fw::Dialogs::get().asked().isEmpty());
    EXPECT_TRUE(fw::Dialogs::get().asked().last().text.startsWith(QStringLiteral("Unable to find image three.jpg")));
}

TEST_F(InfoPanel, ScreenshotOfALoadedAlbum)
{
    // The resources folder is pointed at the source tree's pictures, so the window's images can
    // load for the screenshots.
    res::setFolder(QStringLiteral(PELLIVO_SOURCE_ROOT "/resources/pictures"));
    const QString dir = tempPath(QStringLiteral("album"));
    QDir().mkpath(dir);
    Main& m = Main::instance();
    Vars::ArraysRedim();
    const char* names[] = {"harbour.jpg", "market.jpg", "tower.jpg", "beach.jpg"};
    for (int i = 0; i < 4; ++i) {
        const QString file = dir + QLatin1Char('/') + QString::fromLatin1(names[i]);
        // The pictures are 1600, 1300, 1000 and 700 pixels wide, all 1200 high.
        albumfixture::writeQuadrants(file, 1600 - i * 300, 1200);
        addEntry(m, file, QString::fromLatin1(names[i]));
    }
    m.show();
    // The step canvases are shown explicitly so that they appear in the screenshots.
    for (fw::Canvas* c : {m.stepAddImages, m.stepAddImagesArrow, m.stepOrganize, m.stepOrganizeArrow, m.stepHeaderFooter, m.stepHeaderFooterArrow,
                          m.stepCreate, m.stepCreateArrow})
        c->show();
    m.ReBuildOrderBox();
    select(m, 1);
    m.rotate90Button->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fw::saveScreenshot(&m, screenshotPath(QStringLiteral("main_loaded_album.png"))));
    m.AdvancedEditButton->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fw::saveScreenshot(&m, screenshotPath(QStringLiteral("main_loaded_album_advanced.png"))));
}

// A thumbnail size written with a unit reads as its number, as everywhere
// else: the preview is made at that size and no error is shown.
TEST_F(InfoPanel, ThumbnailSizeWithAUnitStillGivesAPreview)
{
    const QString photo = tempPath(QStringLiteral("big.jpg"));
    ASSERT_TRUE(albumfixture::writeQuadrants(photo, 1600, 1200));
    Main& m = Main::instance();
    Vars::ArraysRedim();
    addEntry(m, photo, QStringLiteral("big.jpg"));
    m.ReBuildOrderBox();
    // "150px" must read as 150, so no error is shown.
    vars.ThumbField = QStringLiteral("150px");
    select(m, 0);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join('|').toStdString();
    // The preview is the same 173x130 given by the default size in PreviewSizes.
    EXPECT_EQ(m.PCanvas->backdrop().size(), QSize(173, 130));
}

// A picture that declares more pixels than the bound shows no preview and is
// not decoded; the panel reports it like any picture that does not open.
TEST_F(InfoPanel, PictureOverThePixelBoundIsNotDecoded)
{
    const QString bomb = tempPath(QStringLiteral("bomb.jpg"));
    QFile f(bomb);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file declares 30000 by 30000 pixels, nine hundred million in all.
    f.write(bombs::progressiveJpeg(30000, 30000));
    f.close();
    Main& m = Main::instance();
    Vars::ArraysRedim();
    addEntry(m, bomb, QStringLiteral("bomb.jpg"));
    m.ReBuildOrderBox();
    select(m, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 1);
    // Either nothing is held or the held picture stays under a million pixels, so the declared
    // size was never decoded.
    EXPECT_TRUE(vars.holdpic.isNull() || vars.holdpic.width() * vars.holdpic.height() < 1000000);
    EXPECT_FALSE(imagelist::opensAsPicture(FolderItem(bomb)));
}

// A picture decoded whole whatever size is shown (here a GIF of under a
// hundred bytes declaring 2500 x 1200 pixels) is decoded on a worker: the
// panel answers at once with a blank preview, and the preview follows.
TEST_F(InfoPanel, APreviewDecodedWholeIsMadeAside)
{
    const QString gif = tempPath(QStringLiteral("wide.gif"));
    QFile f(gif);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bombs::gif(2500, 1200));
    f.close();
    appState.quick = 1;
    Main& m = Main::instance();
    Vars::ArraysRedim();
    addEntry(m, gif, QStringLiteral("wide.gif"));
    m.ReBuildOrderBox();
    select(m, 0);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_EQ(m.WidthText->text(), QStringLiteral("2500 pixels"));
    // Nothing decoded here yet: the canvas is blank at the preview's size.
    EXPECT_TRUE(vars.holdpic.isNull());
    // The blank canvas already has the final size: 2500*130/1200 = 270 by 130.
    EXPECT_EQ(m.PCanvas->backdrop().size(), QSize(270, 130));
    // The loop waits up to 500 times 20 ms for the worker's result to arrive through the event
    // loop.
    for (int i = 0; i < 500 && vars.holdpic.isNull(); ++i) {
        QThread::msleep(20);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(vars.holdpic.size(), QSize(270, 130));
    // The canvas shows exactly the picture that arrived from the worker.
    EXPECT_EQ(m.PCanvas->backdrop(), vars.holdpic);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}
