// The Add Images window: its form and modes, hover help, preview, choosing,
// inserting, folders and drops, as the user meets them.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "app/app.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "import/addimages.h"
#include "import/importform.h"
#include "import/iphotowin.h"
#include "import/winimport.h"
#include "importtools.h"
#include "mainwindow/main.h"
#include "settings/vars.h"
#include "support/fixture.h"

using AddImagesWindow = PellivoTest;

namespace {

QString colon(const QString& posix)
{
    // Turns a POSIX path into the form Vars::GetFullPath makes, which is the form albumModel.paths
    // and w.paths hold.
    return Vars::GetFullPath(FolderItem(posix));
}

// Chooses `path` through "Select Individual".
void chooseFile(AddImages& w, const QString& path)
{
    // The queued path is what the scripted file dialog returns when ImageButton_Action opens it,
    // so the file is chosen without user input.
    fw::Dialogs::get().queue(path);
    w.ImageButton_Action();
}

} // namespace

TEST_F(AddImagesWindow, OpensOverTheMainWindowInSingleImageMode)
{
    Main& m = Main::instance();
    // The main window is 710 wide at x = 100, and the Add Images window is 576 wide. The expected
    // left edge is 100 + (710 - 576) / 2 = 167, which centres it, and its top matches the main
    // window's y of 60.
    m.resize(710, m.height());
    m.move(100, 60);
    AddImages& w = AddImages::instance();
    EXPECT_EQ(w.geometry().topLeft(), QPoint(167, 60));
    EXPECT_EQ(w.size(), QSize(576, 508));
    EXPECT_EQ(w.windowTitle(), "Add Single Image, Movie, or Folder of Images and Movies");
    EXPECT_EQ(w.Namefield->palette().color(QPalette::Disabled, QPalette::Text), QColor(0x72, 0x72, 0x8C));
    EXPECT_EQ(w.MessageText->palette().color(QPalette::WindowText), QColor(0x72, 0x72, 0x8C));
    EXPECT_EQ(w.Panel->OrderFN->font().pixelSize(), 9);
    EXPECT_EQ(w.InstructionText->font().pixelSize(), 10);
    EXPECT_EQ(w.MessageText->font().pixelSize(), 11);
    EXPECT_FALSE(w.Namefield->isEnabled());

    // The mode table, both ways.
    struct State {
        // Records one mode as a whole: which radio is checked, which of the four buttons are
        // enabled, and which button defaultButton() reports.
        bool image, folderButton, imageButton, insertNext, insertClose;
        QPushButton* defaultButton;
    };
    auto state = [&w] {
        return State{w.ImageRadio->isChecked(), w.FolderButton->isEnabled(), w.ImageButton->isEnabled(),
                     w.INButton->isEnabled(), w.ICButton->isEnabled(), w.defaultButton()};
    };
    State s = state();
    // In image mode only Select Folder is disabled, and Select Individual is drawn as the default.
    EXPECT_TRUE(s.image && !s.folderButton && s.imageButton && s.insertNext && s.insertClose);
    EXPECT_TRUE(w.ImageButton->isDefault());
    EXPECT_FALSE(w.FolderButton->isDefault());
    // Switching to folder mode flips every flag. The default moves to the folder button, both as
    // drawn (isDefault) and as defaultButton() reports.
    w.FolderRadio->setChecked(true);
    s = state();
    EXPECT_TRUE(!s.image && s.folderButton && !s.imageButton && !s.insertNext && !s.insertClose);
    EXPECT_TRUE(w.FolderButton->isDefault());
    EXPECT_FALSE(w.ImageButton->isDefault());
    EXPECT_EQ(s.defaultButton, w.FolderButton);

    // Shown again from a menu while open: nothing in it changes.
    w.Namefield->setText(QStringLiteral("kept"));
    // The menu action, run while the window is open, must hand back the same instance and keep
    // both the folder mode and the typed name.
    App._AddtoAlbumImage_Action();
    EXPECT_EQ(&AddImages::instance(), &w);
    EXPECT_TRUE(w.FolderRadio->isChecked());
    EXPECT_EQ(w.Namefield->text(), "kept");
}

// Over a main window that is on the screen, with its frame, the import
// windows' contents line up with the main window's content: the frame's
// title bar is no part of either top.
TEST_F(AddImagesWindow, ImportWindowsStandOnTheMainWindowsContent)
{
    Main& m = Main::instance();
    m.resize(710, m.height());
    // The window is shown before it is moved so that it has a frame; processEvents lets the show
    // and the move take effect before geometry() is read.
    m.show();
    m.move(100, 60);
    QCoreApplication::processEvents();
    const QRect main = m.geometry();

    AddImages& add = AddImages::instance();
    add.show();
    QCoreApplication::processEvents();
    // The same centring formula as in the first test, computed from the live widths. The top
    // equals main.y(), and Qt's geometry() excludes the frame, so the title bar plays no part.
    EXPECT_EQ(add.geometry().topLeft(), QPoint(main.x() + (main.width() - add.width()) / 2, main.y()));

    iphotowin& batch = iphotowin::instance();
    batch.show();
    QCoreApplication::processEvents();
    // The batch window is not centred: its top-left matches the main window's exactly.
    EXPECT_EQ(batch.geometry().topLeft(), main.topLeft());
}

TEST_F(AddImagesWindow, HoverHelpShowsOneSentencePerControl)
{
    AddImages& w = AddImages::instance();
    // Enter and Leave are sent directly, as the mouse would send them, so no pointer movement is
    // needed.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.ICButton, &enter);
    EXPECT_EQ(w.MessageText->text(), "Insert - Close will insert the current image and close this window");
    QCoreApplication::sendEvent(w.ICButton, &leave);
    QCoreApplication::sendEvent(w.INButton, &enter);
    EXPECT_EQ(w.MessageText->text(),
              "Insert - Next will insert the image and allow you to select additional images");
    QCoreApplication::sendEvent(w.INButton, &leave);
    // Leaving a control clears the message text.
    EXPECT_TRUE(w.MessageText->text().isEmpty());
    QCoreApplication::sendEvent(w.Panel->SaveBox, &enter);
    EXPECT_EQ(w.MessageText->text(), "Make the full size image jpeg format (will not change the orginal image)");
    QCoreApplication::sendEvent(w.Panel->SaveBox, &leave);
    QCoreApplication::sendEvent(w.Panel->NoneBox, &enter);
    EXPECT_EQ(w.MessageText->text(), ""); // None has no help
}

TEST_F(AddImagesWindow, PreviewSizes)
{
    struct Case {
        int w, h, pw, ph;
    };
    // The first case keeps the source shape at a height of 130: 800 * 130 / 600 = 173.3, and the
    // expected width is 173.
    const Case cases[] = {{800, 600, 173, 130}, {262, 131, 260, 130}, {400, 100, 200, 50},
                          {201, 119, 200, 118}, {201, 120, 201, 120}, {200, 100, 200, 100},
                          {100, 80, 100, 80},   {1000, 125, 1000, 125}};
    // A failure streams the source size of the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(importform::addImagesPreviewSize(c.w, c.h), QSize(c.pw, c.ph)) << c.w << "x" << c.h;
}

TEST_F(AddImagesWindow, ChoosingAFileShowsItsNameAndPreview)
{
    const QString jpg = tempPath("photo.jpg");
    ASSERT_TRUE(importtools::writePicture(jpg, 800, 600));
    AddImages& w = AddImages::instance();
    chooseFile(w, jpg);
    // Name, w.paths and the name field all come from the chosen file; w.paths is in the album's
    // path form.
    EXPECT_EQ(w.name, "photo.jpg");
    EXPECT_EQ(w.paths, colon(jpg));
    EXPECT_EQ(w.Namefield->text(), "photo.jpg");
    // The 800 x 600 file previews at 173 x 130, the first case of PreviewSizes, both as the canvas
    // size and as its backdrop size.
    EXPECT_EQ(w.PCanvas->size(), QSize(173, 130));
    EXPECT_EQ(w.PCanvas->backdrop().size(), QSize(173, 130));
    // The filter offers images and movies.
    const fw::Asked& asked = fw::Dialogs::get().asked().last();
    EXPECT_EQ(asked.text, "Select the image to import");
    EXPECT_TRUE(asked.detail.contains("*.mov")) << asked.detail.toStdString();
    // The rich text and the ticked file-name box only appear in the screenshot; nothing after this
    // asserts them.
    w.DescField->setPlainText(QStringLiteral("A <b>bold</b> line"));
    w.Panel->FileNameBox->setChecked(true);
    EXPECT_TRUE(fw::saveScreenshot(&w, screenshotPath("addimages.png")));

    // A second file that cannot be read leaves the first preview, silently.
    const QString broken = tempPath("broken.png");
    importtools::writeText(broken, "not a picture");
    chooseFile(w, broken);
    // The name field still takes the unreadable file's name; only the preview keeps the first
    // picture's size, and no message is shown.
    EXPECT_EQ(w.Namefield->text(), "broken.png");
    EXPECT_EQ(w.PCanvas->size(), QSize(173, 130));
    EXPECT_TRUE(importtools::messages().isEmpty());

    // JPEG-only mode offers JPEG files alone.
    appState.quick = 0;
    // The empty queued answer cancels the dialog, so only the filter it was asked with is checked.
    fw::Dialogs::get().queue(QString());
    w.ImageButton_Action();
    EXPECT_FALSE(fw::Dialogs::get().asked().last().detail.contains("*.mov"));
}

TEST_F(AddImagesWindow, AMoviePreviewsItsFirstFrameExceptInJpegOnlyMode)
{
    const QString movie = tempPath("clip.mov");
    // The test is skipped, not failed, when ffmpeg cannot make the clip.
    if (!importtools::makeMovie(movie))
        GTEST_SKIP() << "ffmpeg could not make a test movie";
    AddImages& w = AddImages::instance();
    chooseFile(w, movie);
    EXPECT_EQ(w.PCanvas->backdrop().size(), QSize(173, 130));

    // The window is destroyed and built again after quick is set to 0, so the second choice is
    // made in a freshly created window.
    AddImages::destroyInstance();
    appState.quick = 0;
    AddImages& j = AddImages::instance();
    chooseFile(j, movie);
    // In this mode the movie gets no preview, and still no message is shown.
    EXPECT_TRUE(j.PCanvas->backdrop().isNull());
    EXPECT_TRUE(importtools::messages().isEmpty());
}

TEST_F(AddImagesWindow, InsertAppendsOneWholeEntryWithTheExifRotation)
{
    const QString jpg = tempPath("turned.jpg");
    ASSERT_TRUE(importtools::writePicture(jpg, 64, 48));
    // The test is skipped, not failed, when exiftool cannot set Exif orientation 6.
    if (!importtools::setOrientation(jpg, 6))
        GTEST_SKIP() << "exiftool is missing";
    Main& m = Main::instance();
    AddImages& w = AddImages::instance();
    w.Panel->FileNameBox->setChecked(true);
    chooseFile(w, jpg);
    // The typed "\n" is expected to be stored as "\r" in desc, and the trailing blank is kept.
    w.DescField->setPlainText(QStringLiteral("line one\nline two "));
    w.INButton_Action();
    // Insert - Next must append exactly one entry to each of the six arrays. With the file-name
    // box ticked, options is expected to be "N", and orientation 6 is expected to give the
    // rotation entry "3".
    ASSERT_EQ(albumModel.contents, QStringList{"turned.jpg"});
    EXPECT_EQ(albumModel.desc, QStringList{"line one\rline two "});
    EXPECT_EQ(albumModel.sdesc, QStringList{""});
    EXPECT_EQ(albumModel.paths, QStringList{colon(jpg)});
    EXPECT_EQ(albumModel.options, QStringList{"N"});
    EXPECT_EQ(vars.rotation, QStringList{"3"});
    // The new entry becomes the selection in the album and in the order list, the album is marked
    // modified, and the main preview is filled.
    EXPECT_EQ(albumModel.lb, 0);
    EXPECT_EQ(m.OrderBox->ListIndex(), 0);
    EXPECT_TRUE(albumModel.ModifiedMBS);
    EXPECT_FALSE(m.CanvasIn->backdrop().isNull());
    // Insert - Next clears the window for the next file and stays open.
    EXPECT_TRUE(AddImages::exists());
    EXPECT_TRUE(w.Namefield->text().isEmpty());
    EXPECT_TRUE(w.DescField->toPlainText().isEmpty());
    EXPECT_TRUE(w.PCanvas->backdrop().isNull());

    // Pressed again without a new file: the name is missing; nothing is added.
    w.INButton_Action();
    // A single message, with its two lines joined by \r.
    EXPECT_EQ(importtools::messages(), QStringList{"Missing Name Field\rPlease add a name"});
    EXPECT_EQ(albumModel.contents.size(), 1);

    // Insert - Close then adds a second entry, selects it at index 1 and destroys the window.
    chooseFile(w, jpg);
    w.ICButton_Action();
    EXPECT_FALSE(AddImages::exists());
    EXPECT_EQ(albumModel.contents.size(), 2);
    EXPECT_EQ(albumModel.lb, 1);
    // An empty result means all six arrays now have length 2.
    EXPECT_EQ(importtools::arraysOutOfStep(), "");
}

TEST_F(AddImagesWindow, OutputNamesOfInsertedFiles)
{
    struct Case {
        const char* file;
        bool copy;
        const char* out;
    };
    // Without Copy, the ticked save box renames from the first dot, so "a.b.tif" becomes "a.jpg",
    // while ".JPEG" stays as it is. With Copy ticked the original name is kept.
    const Case cases[] = {
        {"photo.tif", false, "photo.jpg"},  {"a.b.tif", false, "a.jpg"},   {"IMG.JPEG", false, "IMG.JPEG"},
        {"photo.tif", true, "photo.tif"},   {"plain.png", false, "plain.jpg"},
        // A movie keeps its name, as in a folder load.
        {"clip.mov", false, "clip.mov"},    {"clip.mp4", false, "clip.mp4"},
    };
    Main& m = Main::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = tempPath(QString::fromLatin1(c.file));
        // TIFF data for .tif names and PNG data for every other name, including the .JPEG and
        // movie names; the expected outputs depend on the names.
        importtools::writePicture(path, 20, 10, QString::fromLatin1(c.file).endsWith(".tif") ? "TIFF" : "PNG");
        // Insert - Close destroys the window, so each case gets a new instance.
        AddImages& w = AddImages::instance();
        // Copy and Save are set opposite to each other, so each case exercises exactly one of
        // them.
        w.Panel->CopyBox->setChecked(c.copy);
        w.Panel->SaveBox->setChecked(!c.copy);
        chooseFile(w, path);
        w.ICButton_Action();
        ASSERT_FALSE(albumModel.contents.isEmpty());
        EXPECT_EQ(albumModel.contents.last(), QString::fromLatin1(c.out));
    }
    EXPECT_EQ(importtools::arraysOutOfStep(), "");
}

TEST_F(AddImagesWindow, OnlyAnAlbumWithoutImagesIsEmptiedFirst)
{
    const QString jpg = tempPath("new.jpg");
    ASSERT_TRUE(importtools::writePicture(jpg, 20, 10));
    Main& m = Main::instance();
    struct Case {
        QStringList contents, paths;
        int after;
    };
    const Case cases[] = {
        {{""}, {""}, 1},                      // the placeholder entry
        {{"", "b.jpg"}, {"Disk:a", "Disk:b"}, 3}, // an image whose name was emptied stays
        {{"a.jpg"}, {"Disk:a"}, 2},
    };
    // Each case starts from reset arrays filled by hand, then adds new.jpg with Insert - Close.
    // Only the first case ends with a single entry: its one entry has both an empty name and an
    // empty path. The others end with count + 1, for example 2 + 1 = 3 in the second case.
    for (const Case& c : cases) {
        Vars::ArraysRedim();
        for (int i = 0; i < c.contents.size(); ++i) {
            albumModel.contents << c.contents[i];
            albumModel.paths << c.paths[i];
            albumModel.desc << QString();
            albumModel.sdesc << QString();
            albumModel.options << QString();
            vars.rotation << QStringLiteral("0");
        }
        AddImages& w = AddImages::instance();
        chooseFile(w, jpg);
        w.ICButton_Action();
        EXPECT_EQ(albumModel.contents.size(), c.after);
        EXPECT_EQ(albumModel.contents.last(), "new.jpg");
    }
}

TEST_F(AddImagesWindow, DialogsStartInTheFolderOfTheLastImageFromThreeImages)
{
    Main& m = Main::instance();
    Vars::ArraysRedim();
    QDir().mkpath(tempPath("pics"));
    // Images are put into the album one at a time. After each, a new window opens Select Folder
    // with a cancelled dialog, and the start folder it was given (asked detail) is checked.
    for (int n = 1; n <= 3; ++n) {
        albumModel.contents << QStringLiteral("p%1.jpg").arg(n);
        albumModel.paths << colon(tempPath(QStringLiteral("pics/p%1.jpg").arg(n)));
        albumModel.desc << QString();
        albumModel.sdesc << QString();
        albumModel.options << QString();
        vars.rotation << QStringLiteral("0");
        AddImages& w = AddImages::instance();
        w.FolderRadio->setChecked(true);
        fw::Dialogs::get().queue(QString());
        w.FolderButton_Action();
        const QString start = fw::Dialogs::get().asked().last().detail;
        // The dialog is expected to start in pics only once the third image is in the album, not
        // with one or two.
        if (n < 3)
            EXPECT_FALSE(start.contains(tempPath("pics")));
        else
            EXPECT_TRUE(start.contains(tempPath("pics"))) << start.toStdString();
    }
}

TEST_F(AddImagesWindow, DroppedItems)
{
    const QString jpg = tempPath("drop.jpg");
    ASSERT_TRUE(importtools::writePicture(jpg, 20, 10));
    const QString text = tempPath("notes.txt");
    importtools::writeText(text, "text");
    const QString odd = tempPath("picture.dat");
    ASSERT_TRUE(importtools::writePicture(odd, 20, 10, "PNG"));
    const QString folder = tempPath("folder");
    QDir().mkpath(folder);
    ASSERT_TRUE(importtools::writePicture(folder + "/f.jpg", 20, 10));
    Main& m = Main::instance();

    AddImages& w = AddImages::instance();
    w.Event_DropObject({FolderItem(text), FolderItem(jpg)});
    EXPECT_TRUE(w.Namefield->text().isEmpty()); // only the first item counts
    // The picture comes first here, so it is chosen even though a text file follows it.
    w.Event_DropObject({FolderItem(jpg), FolderItem(text)});
    EXPECT_EQ(w.Namefield->text(), "drop.jpg");
    // The expected {""} shows the album holds one empty entry at this point, and the drops leave
    // it unchanged.
    EXPECT_EQ(albumModel.contents, QStringList{""}); // a drop only chooses
    // picture.dat holds PNG data under an extension that is not a picture's, and it is still
    // chosen.
    w.Event_DropObject({FolderItem(odd)});
    EXPECT_EQ(w.Namefield->text(), "picture.dat"); // it opens as a picture

    // A dropped folder is loaded, the window closes, and the album is marked.
    w.Event_DropObject({FolderItem(folder)});
    EXPECT_FALSE(AddImages::exists());
    EXPECT_EQ(albumModel.contents, QStringList{"f.jpg"});
    EXPECT_TRUE(albumModel.ModifiedMBS);
    // No batch-import window is left open after the folder load.
    EXPECT_FALSE(winImport::exists());
}

TEST_F(AddImagesWindow, SelectFolderLoadsItClosesAndMarksTheAlbumEvenWhenEmpty)
{
    const QString folder = tempPath("empty");
    QDir().mkpath(folder);
    Main& m = Main::instance();
    AddImages& w = AddImages::instance();
    w.FolderRadio->setChecked(true);
    // The queued folder is what the folder dialog returns.
    fw::Dialogs::get().queue(folder);
    w.FolderButton_Action();
    // Even for a folder with no images, the window closes, a message explains why, the album is
    // marked modified and the main preview is filled.
    EXPECT_FALSE(AddImages::exists());
    EXPECT_FALSE(winImport::exists());
    EXPECT_EQ(importtools::messages(),
              QStringList{"No images were found in this folder.\rPlease make sure the images have extensions and "
                          "Choose Again"});
    EXPECT_TRUE(albumModel.ModifiedMBS);
    EXPECT_FALSE(m.CanvasIn->backdrop().isNull());
    // The first dialog asked is the "Import folder" chooser, so the message was shown after the
    // folder had been picked.
    EXPECT_EQ(fw::Dialogs::get().asked().first().text, "Import folder");
}

// Each folder load describes its images with the custom text the window
// shows as it loads: typed just now, or kept from the window's last use.
TEST_F(AddImagesWindow, FolderLoadsTakeTheCustomTextShown)
{
    struct Load {
        const char* typed; // nullptr: the text the window opens with
        const char* desc;
    };
    // Each description is the file name, then the custom text, each followed by \r. The second
    // load types nothing and still gets "Holiday", left over from the first load although that
    // window was closed.
    const Load loads[] = {
        {"Holiday", "p0.jpg\rHoliday\r"},
        {nullptr, "p1.jpg\rHoliday\r"},
        {"Beach", "p2.jpg\rBeach\r"},
    };
    // Each load uses its own folder with one picture, so the album grows by exactly one per load
    // (n + 1).
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const QString folder = tempPath(QStringLiteral("load%1").arg(n));
        QDir().mkpath(folder);
        ASSERT_TRUE(importtools::writePicture(folder + QStringLiteral("/p%1.jpg").arg(n), 20, 10));
        AddImages& w = AddImages::instance();
        w.Panel->FileNameBox->setChecked(true);
        if (loads[n].typed)
            w.Panel->CustomBox->setText(QString::fromLatin1(loads[n].typed));
        w.FolderRadio->setChecked(true);
        fw::Dialogs::get().queue(folder);
        w.FolderButton_Action();
        EXPECT_FALSE(AddImages::exists());
        ASSERT_EQ(albumModel.contents.size(), n + 1);
        // desc and sdesc are expected to hold the same text.
        EXPECT_EQ(albumModel.desc[n].toStdString(), loads[n].desc);
        EXPECT_EQ(albumModel.sdesc[n].toStdString(), loads[n].desc);
    }
}

TEST_F(AddImagesWindow, DropsOnTheMainWindowAndFolderLoadsMarkTheAlbum)
{
    const QString jpg = tempPath("main.jpg");
    ASSERT_TRUE(importtools::writePicture(jpg, 20, 10));
    Main& m = Main::instance();
    // A drop on the main window itself marks the album modified.
    m.Event_DropObject({FolderItem(jpg)});
    EXPECT_TRUE(albumModel.ModifiedMBS);

    // A folder load with no Add Images window open neither opens one nor
    // runs its close (which would compose the panel into the order string).
    albumModel.ModifiedMBS = false;
    // With FileName on and FileAddons emptied first, the final check is sensitive: FileAddons must
    // still be empty after the load.
    vars.FileName = true;
    albumModel.FileAddons.clear();
    // Incoming is set to the temp folder and LoadFolder is called directly, with no import window
    // involved.
    m.Incoming = FolderItem(tempPath());
    m.LoadFolder();
    EXPECT_TRUE(albumModel.ModifiedMBS);
    EXPECT_FALSE(AddImages::exists());
    EXPECT_TRUE(albumModel.FileAddons.isEmpty());
}

// Return presses the button drawn as the default, and only one is drawn so.
TEST_F(AddImagesWindow, ReturnPressesTheDefaultButtonDrawn)
{
    AddImages& w = AddImages::instance();
    w.show();
    // Collects the text of every push button drawn as the default; exactly one entry is expected
    // each time.
    auto defaults = [&w] {
        QStringList out;
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->isDefault())
                out << b->text();
        return out;
    };
    EXPECT_EQ(defaults(), QStringList{"Select Individual"});
    fw::Dialogs& d = fw::Dialogs::get();
    d.queue(QString()); // the file dialog is cancelled
    // Return is sent to the window as a key press; it must open exactly one dialog, of kind
    // "open", and raise no message.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &enter);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.asked().size(), 1);
    EXPECT_EQ(d.asked().first().kind, "open");
    EXPECT_TRUE(d.messages().isEmpty()) << d.messages().join(" / ").toStdString();

    // Switching modes moves the default between the two select buttons, in both directions.
    w.FolderRadio->setChecked(true);
    EXPECT_EQ(defaults(), QStringList{"Select Folder"});
    w.ImageRadio->setChecked(true);
    EXPECT_EQ(defaults(), QStringList{"Select Individual"});
}
