// The custom arrows window: its first opening, the choose step and the row
// of previews, Save's checks and what it stores, reopening, JPEG-only mode.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "builder/driver.h"
#include "builder/prebuildchecks.h"
#include "framework/screenshot.h"
#include "mainwindow/main.h"
#include "prefsdialog/customarrows.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "support/fixture.h"

namespace {

class CustomArrowsTest : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        // Dialogs are scripted, so file choices come from queue(), asked() records what was
        // offered and messages() returns what was said.
        fw::Dialogs::get().setScripted(true);
        QDir().mkpath(tempPath("arrows"));
    }
    // Writes a picture in one colour; QImage::save picks the format from the name's suffix.
    // EXPECT_TRUE is used rather than ASSERT_TRUE because a gtest ASSERT can only appear in a
    // function returning void.
    QString picture(const char* name, int w, int h, QColor colour = Qt::red)
    {
        const QString path = tempPath("arrows/") + name;
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        EXPECT_TRUE(img.save(path));
        return path;
    }
    // Left, up, right: the order every expected list below uses.
    static QList<QRect> previews(const CustomArrows& w)
    {
        return {w.LeftCanvas->geometry(), w.UpCanvas->geometry(), w.RightCanvas->geometry()};
    }
};

// The text Save shows for an empty field, compared exactly, including its \r.
const char* const kEmptyMessage = "Please Select all of the images\rLeft, Up, and Right Arrows";

} // namespace

TEST_F(CustomArrowsTest, FirstOpeningShowsEmptyFieldsAndThreeEmptyPreviews)
{
    Main& m = Main::instance();
    // The main window is moved so the placement check is relative. The window's top meets the main
    // window's top, and it is centred across it. For example, a main frame at left 200 and 900
    // wide with a 551-wide window frame gives 200 + (900 − 551) / 2 = 374.
    m.move(200, 150);
    CustomArrows& w = CustomArrows::openWindow();
    EXPECT_EQ(w.windowTitle(), "Custom Arrows Selection");
    EXPECT_EQ(w.size(), QSize(547, 400));
    EXPECT_EQ(w.frameGeometry().top(), m.frameGeometry().top());
    EXPECT_EQ(w.frameGeometry().left(), m.frameGeometry().left() + (m.frameGeometry().width() - w.frameGeometry().width()) / 2);
    // Empty previews are 35 × 35 squares at the fixed x positions 13, 194 and 378.
    EXPECT_EQ(previews(w), (QList<QRect>{{13, 138, 35, 35}, {194, 138, 35, 35}, {378, 138, 35, 35}}));
    for (QLineEdit* f : {w.LeftEditField, w.UpeditField, w.RightEditField})
        EXPECT_EQ(f->text(), "");
    EXPECT_TRUE(w.isModal());
    // Asked again while open: the same window, the open step not run again.
    w.LeftEditField->setText("typed");
    // Opening again returns the same object and keeps the typed text, which shows the open step
    // did not clear the fields.
    EXPECT_EQ(&CustomArrows::openWindow(), &w);
    EXPECT_EQ(w.LeftEditField->text(), "typed");
}

TEST_F(CustomArrowsTest, ChosenPicturesLineUpWithFifteenPixelGapsAndSaveStoresThem)
{
    Main::instance();
    CustomArrows& w = CustomArrows::openWindow();
    auto& d = fw::Dialogs::get();
    d.queue(picture("wide.png", 100, 20));
    w.LeftButton->click();
    // Once a picture is chosen, the row is laid out again with 15 pixels after each right edge: 13
    // + 100 + 15 = 128, then 128 + 35 + 15 = 178. After all three are chosen, 128 + 30 + 15 = 173.
    EXPECT_EQ(previews(w), (QList<QRect>{{13, 138, 100, 20}, {128, 138, 35, 35}, {178, 138, 35, 35}}));
    EXPECT_TRUE(d.asked().last().filter.contains("*.jpg")) << d.asked().last().filter.toStdString();
    d.queue(picture("up.jpg", 30, 40, Qt::green));
    w.UpButton->click();
    d.queue(picture("right.png", 50, 12, Qt::blue));
    w.RightButton->click();
    EXPECT_EQ(previews(w), (QList<QRect>{{13, 138, 100, 20}, {128, 138, 30, 40}, {173, 138, 50, 12}}));
    // The field holds the path in the Vars::GetFullPath(FolderItem(...)) form, the same form Save
    // stores.
    EXPECT_EQ(w.UpeditField->text(), Vars::GetFullPath(FolderItem(tempPath("arrows/up.jpg"))));
    fw::saveScreenshot(&w, screenshotPath("customarrows-chosen.png"));
    // The flag is cleared first, so its true value afterwards comes from this save.
    albumModel.ModifiedMBS = false;
    w.SaveButton->click();
    EXPECT_FALSE(CustomArrows::exists());
    const AlbumModel& m = albumModel;
    EXPECT_EQ(m.CustomLeftArrow, Vars::GetFullPath(FolderItem(tempPath("arrows/wide.png"))));
    // The up arrow's path is read from vars, while left and right are read from the album model,
    // which is where each one is stored.
    EXPECT_EQ(vars.CustomUpArrow, Vars::GetFullPath(FolderItem(tempPath("arrows/up.jpg"))));
    EXPECT_EQ(m.CustomRightArrow, Vars::GetFullPath(FolderItem(tempPath("arrows/right.png"))));
    EXPECT_EQ(QList<int>({m.CustomLeftWidth, m.CustomLeftHeight, m.CustomUpWidth, m.CustomUpHeight,
                          m.CustomRightWidth, m.CustomRightHeight}),
              QList<int>({100, 20, 30, 40, 50, 12}));
    EXPECT_TRUE(m.ModifiedMBS);
    EXPECT_EQ(vars.arrowPop, 0);
    // Save also hands the up picture to the main window's canvas, at its 30 × 40 size.
    EXPECT_EQ(Main::instance().Upcustomcanvas->backdrop().size(), QSize(30, 40));

    // Reopened: the three pictures at their own sizes in one row.
    CustomArrows& again = CustomArrows::openWindow();
    EXPECT_EQ(previews(again), (QList<QRect>{{13, 138, 100, 20}, {128, 138, 30, 40}, {173, 138, 50, 12}}));
    EXPECT_EQ(again.RightCanvas->backdrop().pixelColor(0, 0), QColor(Qt::blue));
    fw::saveScreenshot(&again, screenshotPath("customarrows-reopened.png"));
    EXPECT_TRUE(d.messages().isEmpty());
}

TEST_F(CustomArrowsTest, SaveRefusesAnEmptyFieldAndAFieldNamingNoPicture)
{
    Main::instance();
    CustomArrows& w = CustomArrows::openWindow();
    auto& d = fw::Dialogs::get();
    const QString left = picture("l.png", 10, 10), up = picture("u.png", 11, 11), right = picture("r.png", 12, 12);
    d.queue(left);
    w.LeftButton->click();
    d.queue(up);
    w.UpButton->click();
    // The right field is still empty: one message, the window stays open and nothing is stored.
    w.SaveButton->click();
    EXPECT_EQ(d.messages(), QStringList{kEmptyMessage});
    EXPECT_TRUE(CustomArrows::exists());
    EXPECT_EQ(vars.CustomUpArrow, "");
    // A typed path to no picture is refused, not stored with a 35 x 35 size.
    QFile text(tempPath("arrows/notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    for (const QString& typed : {Vars::GetFullPath(FolderItem(tempPath("arrows/notes.txt"))),
                                 Vars::GetFullPath(FolderItem(tempPath("arrows/gone.png")))}) {
        w.RightEditField->setText(typed);
        w.SaveButton->click();
        // The up arrow was chosen but is still not stored, which shows the refused save stored
        // nothing at all.
        EXPECT_EQ(vars.CustomUpArrow, "") << typed.toStdString();
    }
    // One message for the empty field and one for each of the two typed paths: 1 + 2 = 3.
    EXPECT_EQ(d.messages().size(), 3);
    // A typed path to another picture is stored with that picture's size.
    w.RightEditField->setText(Vars::GetFullPath(FolderItem(right)));
    w.SaveButton->click();
    EXPECT_EQ(albumModel.CustomRightWidth, 12);
    EXPECT_EQ(albumModel.CustomRightHeight, 12);
    EXPECT_FALSE(CustomArrows::exists());
}

TEST_F(CustomArrowsTest, ReopeningAfterTheRightFileWasDeletedSaysSoAndKeepsThePaths)
{
    Main::instance();
    albumModel.CustomLeftArrow = Vars::GetFullPath(FolderItem(picture("l.png", 20, 21)));
    vars.CustomUpArrow = Vars::GetFullPath(FolderItem(picture("u.png", 22, 23)));
    // The right arrow names a file that was never written, while left and up name real pictures.
    albumModel.CustomRightArrow = Vars::GetFullPath(FolderItem(tempPath("arrows/deleted.png")));
    albumModel.CustomLeftWidth = 20, albumModel.CustomLeftHeight = 21;
    albumModel.CustomUpWidth = 22, albumModel.CustomUpHeight = 23;
    albumModel.CustomRightWidth = 24, albumModel.CustomRightHeight = 25;
    CustomArrows& w = CustomArrows::openWindow();
    // Opening reports the failed load once, as its only message.
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"error in loading custom arrows"});
    // The fields keep the stored paths, including the one to the missing file.
    EXPECT_EQ(w.RightEditField->text(), albumModel.CustomRightArrow);
    EXPECT_EQ(w.LeftEditField->text(), albumModel.CustomLeftArrow);
    // Stored sizes, no pictures (the right one failed first), not laid out again.
    EXPECT_EQ(previews(w), (QList<QRect>{{13, 138, 20, 21}, {194, 138, 22, 23}, {378, 138, 24, 25}}));
    EXPECT_TRUE(w.LeftCanvas->backdrop().isNull());
    // The window is still shown after the message.
    EXPECT_TRUE(w.isVisible());
}

TEST_F(CustomArrowsTest, JpegOnlyModeIgnoresAPng)
{
    Main::instance();
    // With appState.quick at 0, a chosen PNG is ignored: the field stays empty, the preview keeps
    // 35 × 35 and no message is shown. A JPEG of the same size is taken.
    appState.quick = 0;
    CustomArrows& w = CustomArrows::openWindow();
    fw::Dialogs::get().queue(picture("arrow.png", 60, 10));
    w.LeftButton->click();
    EXPECT_EQ(w.LeftEditField->text(), "");
    EXPECT_EQ(w.LeftCanvas->geometry(), QRect(13, 138, 35, 35));
    fw::Dialogs::get().queue(picture("arrow.jpg", 60, 10));
    w.LeftButton->click();
    EXPECT_EQ(w.LeftCanvas->geometry(), QRect(13, 138, 60, 10));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(CustomArrowsTest, CancelAndEscapeStoreNothing)
{
    Main::instance();
    CustomArrows& w = CustomArrows::openWindow();
    fw::Dialogs::get().queue(picture("u.png", 5, 5));
    w.UpButton->click();
    // reject() leaves the window open; only Cancel closes it.
    w.reject(); // what Escape calls
    EXPECT_TRUE(CustomArrows::exists());
    w.CancelButton->click();
    EXPECT_FALSE(CustomArrows::exists());
    EXPECT_EQ(vars.CustomUpArrow, "");
    // The reopened window shows an empty up field, so the choice made before Cancel was kept
    // nowhere.
    EXPECT_EQ(CustomArrows::openWindow().UpeditField->text(), "");
}

// The PNG files drawing programs write (ImageMagick puts gamma, chromaticities,
// a background colour, dates and text chunks into each, and writes one or two
// colours as a palette or grey of one bit): the window takes each, and the
// build's check and copy take what the window took, showing as the file does.
TEST_F(CustomArrowsTest, EveryPngTheWindowTakesTheBuildUses)
{
    const QString magick = QStandardPaths::findExecutable("convert");
    // The test is skipped when no convert program is found on the search path.
    if (magick.isEmpty())
        GTEST_SKIP() << "ImageMagick (convert) is not installed";
    struct Kind {
        const char* name;
        QStringList args;
    };
    // Each entry's arguments draw one picture; a last argument ending in ':' is a format prefix.
    const Kind kinds[] = {
        {"one-bit palette", {"-size", "30x30", "xc:green"}},
        {"black and white", {"-size", "30x20", "xc:black", "-fill", "white", "-draw", "rectangle 5,5 20,12"}},
        {"palette of four", {"-size", "24x24", "gradient:red-blue", "-colors", "4"}},
        {"palette, background colour", {"-size", "17x9", "xc:orange", "-background", "#123456", "PNG8:"}},
        {"palette with a comment", {"-size", "12x12", "xc:navy", "-set", "comment", "made here", "PNG8:"}},
        {"grey with gamma only", {"-size", "9x9", "gradient:", "-define", "png:exclude-chunks=cHRM,bKGD"}},
        {"RGB with text", {"-size", "10x10", "gradient:yellow-purple", "-set", "comment", "note", "PNG24:"}},
    };
    const QString out = tempPath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    auto& d = fw::Dialogs::get();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        d.reset();
        d.setScripted(true);
        // Spaces and commas become underscores, so "palette, background colour" is written as
        // palette__background_colour.png.
        const QString file = tempPath("arrows/") + QString::fromLatin1(k.name).replace(' ', '_').replace(',', '_')
            + ".png";
        QStringList args = k.args;
        // A format prefix ("PNG8:") goes before the file's name.
        QString target = file;
        if (args.last().endsWith(':'))
            target = args.takeLast() + file;
        // execute returns the program's exit code, and 0 is required before the file is read.
        ASSERT_EQ(QProcess::execute(magick, args << target), 0);
        // Qt's own reading of the file serves as the reference for the preview's size and for the
        // copied pixels.
        const QImage shown(file);
        ASSERT_FALSE(shown.isNull());

        CustomArrows& w = CustomArrows::openWindow();
        // The same file is chosen for all three arrows so that Save's checks can pass.
        for (QPushButton* b : {w.LeftButton, w.UpButton, w.RightButton}) {
            d.queue(file);
            b->click();
        }
        EXPECT_EQ(w.UpeditField->text(), Vars::GetFullPath(FolderItem(file)));
        EXPECT_EQ(w.UpCanvas->size(), shown.size());
        w.SaveButton->click();
        // If Save refused, the messages are printed joined by '|' to show why.
        ASSERT_FALSE(CustomArrows::exists()) << d.messages().join('|').toStdString();

        // The arrow choice is set to 11, and the scoped fallback below is expected to leave it as
        // set.
        vars.arrowPop = 11;
        albumModel.OutField = Vars::GetFullPath(FolderItem(out));
        // An earlier copy is removed so that the check reads the copy made for this kind.
        QFile::remove(out + "/" + QFileInfo(file).fileName());
        {
            builder::CustomPictureFallback fallback;
            EXPECT_EQ(vars.arrowPop, 11);
            builder::folderCreate();
        }
        EXPECT_TRUE(d.messages().isEmpty()) << d.messages().join('|').toStdString();
        const QImage copied(out + "/" + QFileInfo(file).fileName());
        ASSERT_FALSE(copied.isNull());
        // Both pictures are converted to ARGB32, so palette, grey and RGB files compare by their
        // pixels alone.
        EXPECT_EQ(copied.convertToFormat(QImage::Format_ARGB32), shown.convertToFormat(QImage::Format_ARGB32));
    }
}
