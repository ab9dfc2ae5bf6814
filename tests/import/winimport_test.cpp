// The import progress window as its two drivers write it: what it shows at
// each repaint during a folder load and a scan, and that it is gone after.
#include <QApplication>
#include <QDir>
#include <QLabel>

#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "import/iphotowin.h"
#include "import/winimport.h"
#include "importtools.h"
#include "mainwindow/main.h"
#include "support/fixture.h"

using ProgressWindow = PellivoTest;

namespace {

// Records, at every repaint of a progress label, the three lines it shows.
class Recorder : public QObject {
public:
    // Consecutive distinct "heading|file|type" snapshots taken at label repaints.
    QStringList seen;
    Recorder() { qApp->installEventFilter(this); }
    ~Recorder() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only paint events of the progress window's own children count, and exists() is checked
        // before instance() is used.
        if (e->type() == QEvent::Paint && winImport::exists() && o->parent() == &winImport::instance()) {
            const winImport& w = winImport::instance();
            const QString line = w.HeadingText->text() + "|" + w.fileText->text() + "|" + w.FileTypeText->text();
            // A snapshot is recorded only when the file or heading label repaints and the three
            // lines differ from the last one kept.
            if (o->objectName() == "fileText" || o->objectName() == "HeadingText")
                if (seen.isEmpty() || seen.last() != line)
                    seen << line;
        }
        // Returns false so the paint still reaches the label.
        return false;
    }
};

} // namespace

// Each item is named with its MIME type and then its step. notes.txt is not added. odd.dat, a PNG
// under another extension, gets the image check and is added. The window closes afterwards, and
// the album is marked changed.
TEST_F(ProgressWindow, AFolderLoadNamesEachItemAndItsStep)
{
    const QString dir = tempPath("load");
    QDir().mkpath(dir);
    importtools::writePicture(dir + "/a.jpg", 20, 10);
    importtools::writeText(dir + "/notes.txt", "text");
    importtools::writePicture(dir + "/odd.dat", 20, 10, "PNG");
    Main& m = Main::instance();
    m.Incoming = FolderItem(dir);
    Recorder rec;
    m.LoadFolder();
    const QString h = "importing folder....|";
    EXPECT_EQ(rec.seen, (QStringList{h + "|", h + "a.jpg|image/jpeg", h + "a.jpg|finding Path", h + "notes.txt|text/plain",
                                     h + "odd.dat|", h + "odd.dat|Checking to see if an image",
                                     h + "odd.dat|finding Path", h + "|"}));
    EXPECT_FALSE(winImport::exists());
    EXPECT_EQ(albumModel.contents, (QStringList{"a.jpg", "odd.dat"}));
    EXPECT_TRUE(albumModel.ModifiedMBS);
}

TEST_F(ProgressWindow, AScanShowsOnlyItsHeading)
{
    const QString dir = tempPath("scan");
    QDir().mkpath(dir);
    importtools::writePicture(dir + "/a.jpg", 20, 10);
    Recorder rec;
    fw::Dialogs::get().queue(dir);
    iphotowin::instance().browsebutton_Action();
    ASSERT_FALSE(rec.seen.isEmpty());
    // A scan leaves the file and type lines empty.
    EXPECT_EQ(rec.seen.last(), "Importing...||");
    EXPECT_FALSE(winImport::exists());
}

TEST_F(ProgressWindow, AFailedLoadLeavesNoWindow)
{
    Main& m = Main::instance();
    m.Incoming = FolderItem(tempPath("missing"));
    m.LoadFolder();
    // A missing folder gives one error message.
    EXPECT_EQ(importtools::messages(), QStringList{"Error in LoadFolder"});
    EXPECT_FALSE(winImport::exists());
}

TEST_F(ProgressWindow, LooksAsDuringALoad)
{
    winImport& w = winImport::Show();
    EXPECT_EQ(w.size(), QSize(229, 64));
    EXPECT_EQ(w.windowTitle(), "importing...");
    EXPECT_EQ(w.FirmText->text(), "ZRV Design");
    w.FileTypeText->setText("image/jpeg");
    // write sets plain text, so the markup is shown literally rather than as bold.
    winImport::write(w.fileText, "<b>not bold</b>.jpg");
    EXPECT_EQ(w.fileText->textFormat(), Qt::PlainText);
    EXPECT_TRUE(fw::saveScreenshot(&w, screenshotPath("winimport.png")));
    // The user cannot close it; its drivers can.
    w.close();
    EXPECT_TRUE(winImport::exists());
    winImport::Close();
    EXPECT_FALSE(winImport::exists());
}
