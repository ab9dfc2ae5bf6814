// The main window as an object: opening, the toolbar, the output folder and
// the questions before an album is thrown away.
#include <QCoreApplication>
#include <QTimer>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "mainwindow/savebefore.h"
#include "mainwindow/toolbarep.h"
#include "platform/pictures.h"
#include "prefsdialog/customarrows.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"
#include "support/fixture.h"

using MainWindow = PellivoTest;

namespace {

// Gives the album two images by appending one entry per name to each of the parallel lists, so all
// six lists grow together; for "b.jpg" the path becomes "Pellivo:b.jpg". Tests that use it expect
// exactly two entries afterwards.
void twoImages(Main& m)
{
    // ArraysRedim runs before the appends, because the callers count exactly 2 contents and 2
    // rotations afterwards, whatever an earlier test left behind.
    Vars::ArraysRedim();
    for (const char* n : {"a.jpg", "b.jpg"}) {
        albumModel.contents << QString::fromLatin1(n);
        albumModel.desc << QString();
        albumModel.sdesc << QString();
        albumModel.paths << QStringLiteral("Pellivo:") + QString::fromLatin1(n);
        albumModel.options << QString();
        // Rotation lives on vars rather than albumModel, yet it must grow in step with the other
        // lists; the New test checks its size alongside contents.
        vars.rotation << QStringLiteral("0");
    }
    // The order list is rebuilt only after every list is filled, so it shows both rows; the New
    // test expects ListCount 2 when the album is kept.
    m.ReBuildOrderBox();
}

// Returns the text of each recorded dialog whose kind matches, such as "confirm" or "save", in the
// order they were asked. An empty result means no dialog of that kind came up.
QStringList askedOfKind(const QString& kind)
{
    QStringList out;
    for (const fw::Asked& a : fw::Dialogs::get().asked())
        if (a.kind == kind)
            out << a.text;
    return out;
}

} // namespace

TEST_F(MainWindow, OpeningSetsTitleVersionAndTableBorder)
{
    // The trailing space is part of the value; the version label must show the string unchanged,
    // space included.
    appState.CurrentVersionZRV = QStringLiteral("4.0.1 ");
    vars.AlbumName = QStringLiteral("Holiday");
    Main& m = Main::instance();
    // The title joins "Pellivo Web Albums - " with the album name, giving "Pellivo Web Albums -
    // Holiday" here.
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Pellivo Web Albums - Holiday"));
    EXPECT_EQ(m.VersionText->text(), QStringLiteral("4.0.1 "));
    EXPECT_EQ(vars.RowPop, 1);
    // tbBdr is an attribute fragment with its leading space, checked character for character.
    EXPECT_EQ(vars.tbBdr, QStringLiteral(" border=\"0\""));
    EXPECT_FALSE(m.stepAddImages->isVisibleTo(&m)); // revealed by the intro animation
    // The intro animation runs on a timer with an 1100 ms interval, and stepAddImages stays hidden
    // until then.
    EXPECT_TRUE(m.animTimer->isActive());
    EXPECT_EQ(m.animTimer->interval(), 1100);

    // A program just started has no album name; the title still names one.
    resetPellivoState();
    // After the reset, AlbumName is empty, but the title still falls back to "untitled".
    EXPECT_EQ(Main::instance().windowTitle(), QStringLiteral("Pellivo Web Albums - untitled"));
    EXPECT_EQ(vars.AlbumName, QString()); // so the first Save asks for a file
}

TEST_F(MainWindow, ToolbarHasItsSixItemsInOrder)
{
    Main& m = Main::instance();
    const QList<QAction*> items = m.MainToolbar->actions();
    // Asserted, not expected, so the indexed loop below never reads past the end of the list.
    ASSERT_EQ(items.size(), 6);
    // Names and captions pair up by index. The fifth item is named ToolItem6 and captioned
    // "Untitled".
    const char* names[] = {"ToolItemNew", "ToolItemSave", "ToolItemLoad", "ToolItemOptions", "ToolItem6",
                           "ToolItemHelp"};
    const char* captions[] = {"New", "Save", "Load", "Preferences", "Untitled", "Help"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(items[i]->objectName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(items[i]->text(), QString::fromLatin1(captions[i]));
        EXPECT_TRUE(items[i]->isEnabled());
    }
    EXPECT_EQ(m.MainToolbar->ToolItemSave->toolTip(), QStringLiteral("Save your Album setup"));
    EXPECT_EQ(m.MainToolbar->ToolItemHelp->toolTip(), QStringLiteral("Open Help"));
}

// The toolbar's New asks first: Discard starts an empty untitled album; a
// Save whose Save As is cancelled saved nothing, so the album stays.
TEST_F(MainWindow, ToolbarNewAsksThenStartsAnEmptyUntitledAlbumUnlessTheSaveSavedNothing)
{
    for (const char* answer : {"Discard", "Save"}) {
        SCOPED_TRACE(answer);
        // Only the first letter tells the two answers apart: 'D' for Discard, 'S' for Save.
        const bool started = answer[0] == 'D';
        resetPellivoState();
        Main& m = Main::instance();
        vars.AlbumName = QStringLiteral("Trip");
        twoImages(m); // no row selected
        albumModel.ModifiedMBS = true;
        const QString title = m.windowTitle();
        fw::Dialogs::get().queue(QString::fromLatin1(answer));
        // The queue is consumed in order: the first answer goes to the confirm question. After
        // Save, "Trip" has no file path, so Save As opens and takes the empty string as a cancel;
        // after Discard, the empty string is never used.
        fw::Dialogs::get().queue(QString()); // Save As of the unsaved album is cancelled
        m.MainToolbar->ToolItemNew->trigger();
        EXPECT_EQ(askedOfKind(QStringLiteral("confirm")), QStringList{QStringLiteral("Save before New?")});
        // The file dialog appears once, and only on the Save path.
        EXPECT_EQ(askedOfKind(QStringLiteral("save")).size(), started ? 0 : 1);
        EXPECT_EQ(vars.AlbumName, started ? QStringLiteral("untitled") : QStringLiteral("Trip"));
        EXPECT_EQ(m.windowTitle(), started ? QStringLiteral("Pellivo Web Albums - untitled") : title);
        EXPECT_EQ(albumModel.contents.size(), started ? 0 : 2);
        EXPECT_EQ(vars.rotation.size(), started ? 0 : 2);
        EXPECT_EQ(m.OrderBox->ListCount(), started ? 0 : 2);
        // Discard clears the changed flag along with the album; the cancelled save leaves it set.
        EXPECT_EQ(albumModel.ModifiedMBS, !started);
    }
}

TEST_F(MainWindow, ToolbarSaveFollowsTheSaveAlbumRule)
{
    Main& m = Main::instance();
    Vars::ArraysRedim(); // as the start-up's factory defaults leave it
    const QString album = tempPath(QStringLiteral("kept.alf"));
    struct Case {
        const char* name;
        bool withPath;
        bool asksForFile;
    };
    // Only a named album with a file path saves without asking. "untitled", an empty name, or
    // "Trip" without a path all open Save As.
    const Case cases[] = {{"untitled", true, true}, {"", true, true}, {"Trip", false, true}, {"Trip", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.withPath ? " with path" : " without path"));
        // The dialog record is cleared for each case, so the count below covers only this case's
        // dialogs.
        fw::Dialogs::get().reset();
        // The file is recreated empty each time, so a size above zero can only come from this
        // case's direct save.
        QFile::remove(album);
        QFile f(album);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        vars.AlbumName = QString::fromLatin1(c.name);
        vars.AlbumFilePath = c.withPath ? Vars::GetFullPath(FolderItem(album)) : QString();
        // If Save As opens, this empty answer cancels it; when the save goes straight to the file,
        // it is left unused.
        fw::Dialogs::get().queue(QString()); // cancels a Save As
        // The lower-case name still reaches the Save item, whose object name is ToolItemSave.
        m.MainToolbar_Action(QStringLiteral("toolitemsave"));
        EXPECT_EQ(askedOfKind(QStringLiteral("save")).size(), c.asksForFile ? 1 : 0);
        if (!c.asksForFile)
            EXPECT_GT(QFileInfo(album).size(), 0);
    }
}

TEST_F(MainWindow, FifthToolbarItemDoesNothing)
{
    Main& m = Main::instance();
    twoImages(m);
    // ToolItem6 is the fifth item; triggering it asks nothing and leaves both images in place.
    m.MainToolbar_Action(QStringLiteral("ToolItem6"));
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
    EXPECT_EQ(albumModel.contents.size(), 2);
}

TEST_F(MainWindow, ClosingAChangedNamedAlbumAsksToSaveFirst)
{
    struct Case {
        const char* name;
        bool changed;
        const char* asked;
    };
    // The exact question asked when a changed album has no real name.
    const QString unsaved =
        QStringLiteral("Unsaved Changes to your album. Do you want to save the album setup before quitting?");
    // A changed "Trip" gets the "Save before Close?" question. A changed "untitled", "UNTITLED" or
    // empty name gets the unsaved text, so the name check ignores case. Unchanged albums are asked
    // nothing.
    for (const Case& c : {Case{"Trip", true, "Save before Close?"}, Case{"Trip", false, nullptr},
                          Case{"untitled", true, "unsaved"}, Case{"UNTITLED", true, "unsaved"},
                          Case{"", true, "unsaved"}, Case{"", false, nullptr}}) {
        SCOPED_TRACE(std::string(c.name) + (c.changed ? " changed" : " unchanged"));
        resetPellivoState();
        Main& m = Main::instance();
        m.show();
        vars.AlbumName = QString::fromLatin1(c.name);
        albumModel.ModifiedMBS = c.changed;
        // The second button of whichever question comes.
        fw::Dialogs::get().queue(QLatin1String(c.name) == QLatin1String("Trip") ? QStringLiteral("Close")
                                                                                 : QStringLiteral("Don't Save"));
        // The queued answer is the second button of either question, so the close goes ahead
        // without saving.
        EXPECT_TRUE(m.close()); // nothing cancels the close
        QStringList expected;
        if (c.asked)
            expected << (qstrcmp(c.asked, "unsaved") == 0 ? unsaved : QString::fromLatin1(c.asked));
        EXPECT_EQ(askedOfKind(QStringLiteral("confirm")), expected);
        // No case opens a file dialog, because each answer declines to save.
        EXPECT_TRUE(askedOfKind(QStringLiteral("save")).isEmpty());
    }
}

TEST_F(MainWindow, SaveBeforeCloseSavesANamedAlbumToItsFile)
{
    const QString album = tempPath(QStringLiteral("trip.alf"));
    QFile f(album);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Main& m = Main::instance();
    Vars::ArraysRedim(); // as the start-up's factory defaults leave it
    m.show();
    albumModel.ModifiedMBS = true;
    // With a name and a path to an existing file, the "Save" answer writes to that file directly.
    vars.AlbumName = QStringLiteral("trip.alf");
    vars.AlbumFilePath = Vars::GetFullPath(FolderItem(album));
    fw::Dialogs::get().queue(QStringLiteral("Save"));
    m.close();
    EXPECT_TRUE(askedOfKind(QStringLiteral("save")).isEmpty()); // written without asking
    // The file was created empty, so any size proves the close wrote the album.
    EXPECT_GT(QFileInfo(album).size(), 0);
    EXPECT_FALSE(albumModel.ModifiedMBS);
    EXPECT_TRUE(SaveBeforeCloseWin::exists()); // hidden, kept for the run
    EXPECT_FALSE(SaveBeforeCloseWin::instance().isVisible());
}

TEST_F(MainWindow, SaveBeforeDialogsHaveTheirForm)
{
    struct Case {
        SaveBeforeWin* win;
        const char* title;
        const char* second;
        const char* firstLine;
    };
    const Case cases[] = {
        {&SaveBeforeNewWin::instance(), "Save before New?", "Discard",
         "Do you want to save the album and make a new album."},
        {&SaveBeforeCloseWin::instance(), "Save before Close?", "Close",
         "Do you want to save the album and then close Pellivo."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.win->windowTitle(), QString::fromLatin1(c.title));
        // Both dialogs share one form: 400 by 100, with the second button at (8, 73), 69 by 20.
        EXPECT_EQ(c.win->size(), QSize(400, 100));
        EXPECT_EQ(c.win->SaveButton->text(), QStringLiteral("Save"));
        EXPECT_TRUE(c.win->SaveButton->isDefault());
        EXPECT_EQ(c.win->CancelButton->text(), QString::fromLatin1(c.second));
        EXPECT_EQ(c.win->CancelButton->geometry(), QRect(8, 73, 69, 20));
        EXPECT_TRUE(c.win->QuestionText->text().startsWith(QString::fromLatin1(c.firstLine)));
    }
    SaveBeforeNewWin::instance().show();
    // Events are processed so the window is laid out and painted before the screenshot is taken.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fw::saveScreenshot(&SaveBeforeNewWin::instance(), screenshotPath(QStringLiteral("save_before_new.png"))));
    // Its close box saves nothing.
    SaveBeforeNewWin::instance().close();
    // Lets the close be handled before the record is checked for dialogs.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
}

TEST_F(MainWindow, OutputFolderChoiceSetsTheColonPathAndTheTick)
{
    res::setFolder(QStringLiteral(PELLIVO_SOURCE_ROOT "/resources/pictures"));
    Main& m = Main::instance();
    const QString first = tempPath(QStringLiteral("out one"));
    const QString second = tempPath(QStringLiteral("out two"));
    QDir().mkpath(first);
    QDir().mkpath(second);

    // The queued path answers the folder dialog that the click opens.
    fw::Dialogs::get().queue(first);
    m.OutButton->click();
    EXPECT_EQ(m.OutField->text(), Vars::GetFullPath(FolderItem(first)));
    // The field holds the path in the colon form that GetFullPath produces, not the plain path.
    EXPECT_TRUE(m.OutField->text().contains(QLatin1Char(':')));
    EXPECT_FALSE(m.CanvasOut->backdrop().isNull());
    EXPECT_EQ(m.CanvasOut->backdrop(), res::check());
    // Exactly one dialog was asked, which makes reading index 0 valid.
    ASSERT_EQ(fw::Dialogs::get().asked().size(), 1);
    EXPECT_EQ(fw::Dialogs::get().asked()[0].text, QStringLiteral("Select the output folder"));
    EXPECT_TRUE(fw::Dialogs::get().asked()[0].detail.isEmpty()); // no folder yet: the default start

    // The next choice starts in the chosen folder; cancelling keeps it.
    fw::Dialogs::get().queue(QString());
    m.OutButton_Action();
    // The dialog's detail carries its start folder: empty on the first choice, the chosen folder
    // on the second.
    EXPECT_EQ(fw::Dialogs::get().asked()[1].detail, first);
    // Cancelling leaves the field on the earlier folder.
    EXPECT_EQ(m.OutField->text(), Vars::GetFullPath(FolderItem(first)));

    fw::Dialogs::get().queue(second);
    m.OutButton_Action();
    EXPECT_EQ(m.OutField->text(), Vars::GetFullPath(FolderItem(second)));
    res::resetForTests();
}

TEST_F(MainWindow, ClosingWithUnsavedChangesAsksOnce)
{
    Main& m = Main::instance();
    m.show();
    albumModel.ModifiedMBS = true;
    vars.AlbumName = QStringLiteral("Trip");
    // Two answers are queued. "Close" answers the close question, and "Don't Save" would answer a
    // second question at program end; the check below shows only one was asked.
    fw::Dialogs::get().queue(QStringLiteral("Close"));
    fw::Dialogs::get().queue(QStringLiteral("Don't Save"));
    m.close();
    App.Event_Close(); // the end of the program asks no more
    EXPECT_EQ(askedOfKind(QStringLiteral("confirm")), QStringList{QStringLiteral("Save before Close?")});
    EXPECT_TRUE(askedOfKind(QStringLiteral("save")).isEmpty());
    // The flag stays set, because "Close" declined to save.
    EXPECT_TRUE(albumModel.ModifiedMBS);
}

TEST_F(MainWindow, DroppedFilesGoToTheImageList)
{
    const QString a = tempPath(QStringLiteral("a.png"));
    const QString b = tempPath(QStringLiteral("b.png"));
    // Two real 30 by 20 images, so the dropped entries name files that exist.
    QImage(30, 20, QImage::Format_RGB32).save(a);
    QImage(30, 20, QImage::Format_RGB32).save(b);
    Main& m = Main::instance();
    m.show();
    Vars::ArraysRedim();
    QMimeData data;
    // The third URL is not a local file; only the two local files reach the list.
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl(QStringLiteral("https://example.org/x.png"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m, &enter);
    // The window must accept the enter event before a drop is sent, as in a real drag.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m, &drop);
    EXPECT_EQ(albumModel.contents, (QStringList{QStringLiteral("a.png"), QStringLiteral("b.png")}));
    EXPECT_EQ(albumModel.paths[0], Vars::GetFullPath(FolderItem(a)));
    // After two drops the selection is row 1, the last file added.
    EXPECT_EQ(m.OrderBox->ListIndex(), 1);
    EXPECT_TRUE(albumModel.ModifiedMBS);
}

// The window shows what the album document and the older formats read: the
// album's name in its title, the list, the two ticks, the custom arrows.
TEST_F(MainWindow, ShowsTheAlbumThatWasRead)
{
    Main& m = Main::instance();
    const QString photo = tempPath(QStringLiteral("beach.jpg"));
    QImage(8, 6, QImage::Format_RGB32).save(photo);
    const QString out = tempPath(QStringLiteral("Out"));
    QDir().mkpath(out);
    const QString file = tempPath(QStringLiteral("Holiday.alf"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first image's fields use the Img0_ prefix, and fields are separated by carriage
        // returns.
        f.write(("<Img0_Name>beach.jpg</Img0_Name> <Img0_Desc></Img0_Desc> <Img0_Options></Img0_Options> "
                 "<Img0_Path>" + Vars::GetFullPath(FolderItem(photo)) + "</Img0_Path> "
                 "<Img0_Rotation>0</Img0_Rotation> <Img0_sDesc></Img0_sDesc> \r\r"
                 "<outField>" + Vars::GetFullPath(FolderItem(out)) + "</outField>\r"
                 "<albumName>Holiday.alf</albumName>\r").toUtf8());
    }
    albumdoc::PrefsLoadAllXML1(FolderItem(file));
    // On failure, the messages are joined with "|" so the assertion shows what the reader
    // complained about.
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
    EXPECT_EQ(m.windowTitle(), "Pellivo Web Albums - Holiday.alf");
    EXPECT_EQ(m.OrderBox->ListCount(), 1);
    // The single row is selected after reading, and both picture canvases are shown.
    EXPECT_EQ(m.OrderBox->ListIndex(), 0);
    EXPECT_FALSE(m.CanvasIn->isHidden());
    EXPECT_FALSE(m.CanvasOut->isHidden());
    EXPECT_EQ(m.OutField->text(), Vars::GetFullPath(FolderItem(out)));

    // The custom arrow set with no pictures named yet asks for them.
    vars.arrowPop = 11;
    vars.CustomUpArrow.clear();
    // With the custom set chosen and CustomUpArrow empty, loading the arrows creates the
    // CustomArrows window and shows it.
    albumdoc::LoadArrows();
    ASSERT_TRUE(CustomArrows::exists());
    EXPECT_TRUE(CustomArrows::instance().isVisible());
}

// Each line of the progress window keeps its text until the build writes
// the next: a new count line leaves the step line for the next step to replace.
TEST_F(MainWindow, ProgressStepLineStaysUntilTheNextStep)
{
    Main& m = Main::instance();
    // Main is driven through its BuildView base, the interface the build reports progress through.
    builder::BuildView& view = m;
    view.progressText(QStringLiteral("File #1 of 3"));
    view.progressDetail(QStringLiteral("Creating html file for Image 1"));
    EXPECT_EQ(ProgressWin::instance().subUpdateText->text(), "Creating html file for Image 1");
    view.progressText(QStringLiteral("File #2 of 3"));
    EXPECT_EQ(ProgressWin::instance().UpdateText->text(), "File #2 of 3");
    // Writing a new count line changes only UpdateText; the step line keeps its old text until the
    // next progressDetail call.
    EXPECT_EQ(ProgressWin::instance().subUpdateText->text(), "Creating html file for Image 1");
    view.progressDetail(QStringLiteral("Creating html file for Image 2"));
    EXPECT_EQ(ProgressWin::instance().subUpdateText->text(), "Creating html file for Image 2");
}
