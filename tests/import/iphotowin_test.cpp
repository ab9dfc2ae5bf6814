// The batch import window: the scan of a folder tree, the list and its
// commands, the preview, and adding the ticked files.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "import/importform.h"
#include "import/iphotowin.h"
#include "import/winimport.h"
#include "importtools.h"
#include "mainwindow/main.h"
#include "settings/vars.h"
#include "support/fixture.h"

using BatchWindow = PellivoTest;

namespace {

QStringList names(const iphotowin& w)
{
    QStringList out;
    // Reads column 1 of every row in row order.
    for (int row = 0; row < w.FileList->ListCount(); ++row)
        out << w.FileList->Cell(row, 1);
    return out;
}

// Scans `folder` through "Browse for other".
void browse(iphotowin& w, const QString& folder)
{
    // The queued folder is what the folder dialog returns when browsebutton_Action opens it.
    fw::Dialogs::get().queue(folder);
    w.browsebutton_Action();
}

void tick(iphotowin& w, int row)
{
    // Ticks the check box in column 0 directly, without a click.
    w.FileList->topLevelItem(row)->setCheckState(0, Qt::Checked);
}

// Five small JPEGs p0.jpg ... p4.jpg of different widths.
QString fivePictures(const QString& dir)
{
    QDir().mkpath(dir);
    // The widths run from 100 to 104, so the width label shows which row is previewed; p4.jpg
    // shows "104 pixels".
    for (int i = 0; i < 5; ++i)
        importtools::writePicture(dir + QStringLiteral("/p%1.jpg").arg(i), 100 + i, 50);
    return dir;
}

} // namespace

TEST_F(BatchWindow, ScanListsTheRowsOfThePassesAndEndsAtALinkLoop)
{
    const QString root = tempPath("tree");
    QDir().mkpath(root + "/sub1/deep");
    QDir().mkpath(root + "/sub2");
    QDir().mkpath(root + "/.hiddendir");
    QDir().mkpath(tempPath("other"));
    using importtools::writePicture;
    writePicture(root + "/a.jpg", 40, 30);
    writePicture(root + "/b.png", 40, 30, "PNG");
    writePicture(root + "/p.ppm", 40, 30, "PPM");
    writePicture(root + "/scan", 40, 30, "TIFF"); // no extension, no type codes
    writePicture(root + "/.hidden.jpg", 40, 30);
    writePicture(root + "/.hiddendir/x.jpg", 40, 30);
    writePicture(root + "/sub1/c.jpg", 40, 30);
    writePicture(root + "/sub1/deep/d.tif", 40, 30, "TIFF");
    writePicture(root + "/sub2/e.gif", 40, 30, "PNG");
    writePicture(tempPath("other/z.jpg"), 40, 30);
    importtools::writeText(root + "/clip.mov", "movie");
    importtools::writeText(root + "/notes.txt", "text");
    // linkpic.jpg is a symbolic link to a file outside the tree, and sub2/back (next) links back
    // to the root.
    ASSERT_TRUE(QFile::link(tempPath("other/z.jpg"), root + "/linkpic.jpg"));
    ASSERT_TRUE(QFile::link(root, root + "/sub2/back"));

    iphotowin& w = iphotowin::instance();
    browse(w, root);
    // Pass 1 expands the root, then sub1 and deep (sub2 waits behind the
    // removed sub1); pass 2 expands sub2, whose link back to the root ends.
    EXPECT_EQ(names(w), (QStringList{"a.jpg", "b.png", "z.jpg", "c.jpg", "d.tif", "e.gif"}));
    // The linked picture is listed under its target's name, z.jpg, with the target's path. Absent
    // from the rows are both hidden entries, p.ppm, the extension-less scan, clip.mov and
    // notes.txt.
    EXPECT_EQ(w.FileList->Cell(2, 2), Vars::GetFullPath(FolderItem(tempPath("other/z.jpg"))));
    EXPECT_EQ(w.TotalImagesText->text(), "6");
    // After a scan the first row is selected, in the list and in lb, and no row is ticked; the
    // height label shows a.jpg's 30 pixels.
    EXPECT_EQ(w.FileList->ListIndex(), 0);
    EXPECT_EQ(w.lb, 0);
    for (int row = 0; row < 6; ++row)
        EXPECT_FALSE(w.isTicked(row));
    EXPECT_FALSE(winImport::exists());
    EXPECT_EQ(w.heightText->text(), "30 pixels");
    EXPECT_TRUE(fw::saveScreenshot(&w, screenshotPath("iphotowin.png")));

    // A second scan replaces every row.
    const QString small = tempPath("small");
    QDir().mkpath(small);
    writePicture(small + "/only.jpg", 10, 10);
    browse(w, small);
    EXPECT_EQ(names(w), QStringList{"only.jpg"});
    EXPECT_EQ(w.TotalImagesText->text(), "1");

    // A folder without images: no rows, a count of 0.
    const QString none = tempPath("none");
    QDir().mkpath(none);
    browse(w, none);
    EXPECT_EQ(w.FileList->ListCount(), 0);
    EXPECT_EQ(w.TotalImagesText->text(), "0");
}

TEST_F(BatchWindow, TheWindowsKeepRunningWhileALargeTreeIsScanned)
{
    const QString root = tempPath("large");
    // Makes 20 folders of 150 files each: 3000 names ending in .jpg whose content is only "x", and
    // the list takes all of them.
    for (int d = 0; d < 20; ++d) {
        const QString dir = root + QStringLiteral("/d%1").arg(d);
        QDir().mkpath(dir);
        for (int f = 0; f < 150; ++f)
            importtools::writeText(dir + QStringLiteral("/f%1.jpg").arg(f), "x");
    }
    // Counts the timer's turns while the walk runs.
    int fired = 0;
    QTimer timer;
    iphotowin& w = iphotowin::instance();
    // A zero-interval timer fires only while the event loop runs. Counting the turns during which
    // scanning() is true shows that the scan hands control back to the loop while it walks.
    QObject::connect(&timer, &QTimer::timeout, [&fired, &w] { fired += w.scanning() ? 1 : 0; });
    timer.start(0);
    browse(w, root);
    timer.stop();
    EXPECT_EQ(w.FileList->ListCount(), 3000);
    EXPECT_GT(fired, 0);
}

TEST_F(BatchWindow, PreviewSizesAndLabels)
{
    struct Case {
        int w, h, pw, ph;
    };
    // The whole picture fits the canvas's room in the "Preview" frame (376 x 250).
    const Case cases[] = {{1600, 1200, 333, 250}, {1920, 1080, 376, 211}, {800, 200, 376, 94},
                          {300, 200, 300, 200},   {376, 250, 376, 250},   {400, 249, 376, 234},
                          {377, 251, 375, 250},   {1000, 250, 376, 94},   {100, 2000, 12, 250},
                          {5000, 1, 376, 1}};
    // 1920 x 1080 gives 1080 * 376 / 1920 = 211.5 and the expected height is 211, so fractions are
    // dropped. 5000 x 1 keeps a height of 1 where 376 / 5000 would give 0.
    for (const Case& c : cases)
        EXPECT_EQ(importform::batchPreviewSize(c.w, c.h), QSize(c.pw, c.ph)) << c.w << "x" << c.h;

    const QString dir = tempPath("big");
    QDir().mkpath(dir);
    importtools::writePicture(dir + "/big.jpg", 1600, 1200);
    importtools::writeText(dir + "/broken.jpg", "not a picture");
    iphotowin& w = iphotowin::instance();
    browse(w, dir);
    ASSERT_EQ(names(w), (QStringList{"big.jpg", "broken.jpg"}));
    // The 1600 x 1200 picture previews at 333 x 250 (1600 * 250 / 1200 = 333.3), and holdpic is
    // expected to have the same size.
    EXPECT_EQ(w.Pcanvas->size(), QSize(333, 250));
    EXPECT_EQ(vars.holdpic.size(), QSize(333, 250));
    EXPECT_EQ(w.heightText->text(), "1200 pixels");
    EXPECT_EQ(w.widthText->text(), "1600 pixels");
    // A file that does not decode leaves the preview and the labels.
    w.BevelNext_Action();
    // lb moves to the broken row even though the preview keeps the previous picture.
    EXPECT_EQ(w.lb, 1);
    EXPECT_EQ(w.Pcanvas->size(), QSize(333, 250));
    EXPECT_EQ(w.widthText->text(), "1600 pixels");
    EXPECT_TRUE(importtools::messages().isEmpty());

    // A wide, low picture is shown whole inside the frame.
    const QString wide = tempPath("wide");
    QDir().mkpath(wide);
    importtools::writePicture(wide + "/wide.jpg", 800, 200);
    browse(w, wide);
    ASSERT_EQ(names(w), QStringList{"wide.jpg"});
    // The window is shown so that the layout places the canvas inside the Preview group.
    w.show();
    EXPECT_EQ(w.Pcanvas->size(), QSize(376, 94));
    // Inside the frame's line, which takes the group's outer pixels.
    EXPECT_LT(w.Pcanvas->geometry().right(), w.PreviewGroup->width() - 2);
    EXPECT_LT(w.Pcanvas->geometry().bottom(), w.PreviewGroup->height() - 2);
    EXPECT_TRUE(fw::saveScreenshot(&w, screenshotPath("iphotowin_wide_preview.png")));
}

TEST_F(BatchWindow, RemovePreviousAndNext)
{
    const QString dir = fivePictures(tempPath("five"));
    iphotowin& w = iphotowin::instance();
    // Before any scan nothing may fail.
    w.BevelDelete_Action();
    w.BevelPrevious_Action();
    w.BevelNext_Action();
    w.BevelCheckAll_Action();
    EXPECT_EQ(w.FileList->ListCount(), 0);

    browse(w, dir);
    w.BevelPrevious_Action(); // from the first row to the last
    EXPECT_EQ(w.FileList->ListIndex(), 4);
    // Row 4 is p4.jpg, 104 pixels wide.
    EXPECT_EQ(w.widthText->text(), "104 pixels");
    w.BevelNext_Action(); // from the last row to the first
    EXPECT_EQ(w.FileList->ListIndex(), 0);

    // With row 3 selected and row 4 ticked, Remove deletes p3.jpg. The selection moves up to row
    // 2, previewing p2's 102 pixels, and the tick stays with p4.jpg, now at row 3.
    w.FileList->setListIndex(3);
    tick(w, 4);
    w.BevelDelete_Action();
    EXPECT_EQ(names(w), (QStringList{"p0.jpg", "p1.jpg", "p2.jpg", "p4.jpg"}));
    EXPECT_EQ(w.FileList->ListIndex(), 2);
    EXPECT_EQ(w.widthText->text(), "102 pixels");
    EXPECT_TRUE(w.isTicked(3));

    w.FileList->setListIndex(0);
    // Removing row 0 keeps the selection at row 0, which is now p1.jpg at 101 pixels.
    w.BevelDelete_Action();
    EXPECT_EQ(names(w), (QStringList{"p1.jpg", "p2.jpg", "p4.jpg"}));
    EXPECT_EQ(w.FileList->ListIndex(), 0);
    EXPECT_EQ(w.lb, 0);
    EXPECT_EQ(w.widthText->text(), "101 pixels");

    // Nothing selected: Remove removes nothing, Next starts at the first row.
    w.FileList->setListIndex(-1);
    w.BevelDelete_Action();
    EXPECT_EQ(w.FileList->ListCount(), 3);
    w.BevelNext_Action();
    EXPECT_EQ(w.FileList->ListIndex(), 0);

    // Check All ticks every remaining row.
    w.BevelCheckAll_Action();
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(w.isTicked(row));

    // The loop relies on each Remove leaving a row selected; if the selection became -1, Remove
    // would remove nothing and the loop would not end.
    while (w.FileList->ListCount() > 1)
        w.BevelDelete_Action();
    w.FileList->setListIndex(0);
    w.BevelDelete_Action();
    EXPECT_EQ(w.FileList->ListCount(), 0);
    // After the last row is removed, the preview is cleared while the width label keeps its last
    // text.
    EXPECT_TRUE(w.Pcanvas->backdrop().isNull());
    EXPECT_FALSE(w.widthText->text().isEmpty());
}

TEST_F(BatchWindow, AddingTheTickedRows)
{
    const QString dir = tempPath("add");
    QDir().mkpath(dir);
    importtools::writePicture(dir + "/a.b.tif", 30, 20, "TIFF");
    importtools::writePicture(dir + "/b.jpg", 30, 20);
    importtools::writePicture(dir + "/c.png", 30, 20, "PNG");
    Main& m = Main::instance();
    iphotowin& w = iphotowin::instance();
    browse(w, dir);
    ASSERT_EQ(names(w), (QStringList{"a.b.tif", "b.jpg", "c.png"}));

    // Nothing ticked: the message, and the window stays.
    w.AddButton_Action();
    // The message is shown, the window stays open and nothing is added to the album.
    EXPECT_EQ(importtools::messages(), QStringList{"No images checked. Please check the items that you wish to add"});
    EXPECT_TRUE(iphotowin::exists());
    EXPECT_TRUE(albumModel.contents.isEmpty());

    // With None, no descriptions; Convert to JPEG renames a.b.tif.
    w.Panel->SaveBox->setChecked(true);
    // Rows 0 and 1 are ticked, so c.png is left out.
    tick(w, 0);
    tick(w, 1);
    w.AddButton_Action();
    EXPECT_FALSE(iphotowin::exists());
    // a.b.tif becomes a.jpg, and with no name or custom text chosen, desc, sdesc and options stay
    // empty.
    EXPECT_EQ(albumModel.contents, (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(albumModel.desc, (QStringList{"", ""}));
    EXPECT_EQ(albumModel.sdesc, (QStringList{"", ""}));
    EXPECT_EQ(albumModel.options, (QStringList{"", ""}));
    EXPECT_EQ(vars.rotation, (QStringList{"0", "0"}));
    EXPECT_EQ(albumModel.paths.last(), Vars::GetFullPath(FolderItem(dir + "/b.jpg")));
    // The last added entry is selected in the album and in the order list.
    EXPECT_EQ(albumModel.lb, 1);
    EXPECT_EQ(m.OrderBox->ListIndex(), 1);
    EXPECT_TRUE(albumModel.ModifiedMBS);
    EXPECT_FALSE(m.CanvasIn->backdrop().isNull());

    // With the file name and a custom text, each image gets its description.
    iphotowin& again = iphotowin::instance();
    // Adding closed the window, so a fresh instance is set up and scanned again before row 2,
    // c.png, is ticked.
    again.Panel->FileNameBox->setChecked(true);
    again.Panel->CustomBox->setText(QStringLiteral("Trip"));
    browse(again, dir);
    tick(again, 2);
    again.AddButton_Action();
    EXPECT_EQ(albumModel.contents.last(), "c.jpg");
    // The options string and the description both carry the file-name choice and the custom text
    // "Trip".
    EXPECT_EQ(albumModel.options.last(), "N*/*Trip*/*");
    EXPECT_EQ(albumModel.desc.last(), "c.jpg\rTrip\r");
    EXPECT_EQ(importtools::arraysOutOfStep(), "");
}

TEST_F(BatchWindow, AnInvalidOrderAddsNothingAndKeepsTheWindow)
{
    const QString dir = fivePictures(tempPath("five"));
    iphotowin& w = iphotowin::instance();
    browse(w, dir);
    tick(w, 0);
    w.Panel->FileNameBox->setChecked(true);
    w.Panel->FileSizeBox->setChecked(true);
    // With both the file name and the file size ticked and OrderFS at index 0, the test expects
    // one message, no entries and a window still open.
    w.Panel->OrderFS->setCurrentIndex(0);
    w.AddButton_Action();
    EXPECT_TRUE(iphotowin::exists());
    EXPECT_TRUE(albumModel.contents.isEmpty());
    EXPECT_EQ(importtools::messages().size(), 1);
}

TEST_F(BatchWindow, TheDefaultLibraryMissingDoesNothing)
{
    EXPECT_TRUE(iphotowin::defaultLibrary().endsWith("/iPhoto Library"));
    iphotowin& w = iphotowin::instance();
    // Skipped when that folder exists, since the button would then scan it.
    if (QFileInfo(iphotowin::defaultLibrary()).exists())
        GTEST_SKIP() << "this machine has a photo library folder";
    // With no such folder the list stays empty, the counter is left blank rather than "0", and no
    // dialog is asked.
    w.iphotobutton_Action();
    EXPECT_EQ(w.FileList->ListCount(), 0);
    EXPECT_TRUE(w.TotalImagesText->text().isEmpty());
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
}
