// The Entry Page Creator as the user meets it: its form and hints, the
// pop-up and the unscaled preview, and the menu command that shows it.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "app/app.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "mainwindow/main.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "wizards/entrywin.h"
#include "wizardtools.h"

using EntryWindow = PellivoTest;

namespace {

// Computes the standard CRC-32 one bit at a time, as PNG stores it after each chunk: the register
// starts all ones and the result is inverted at the end.
quint32 crc32(const QByteArray& bytes)
{
    quint32 c = 0xffffffffu;
    for (char ch : bytes) {
        c ^= quint8(ch);
        // For each of the eight bits, (0u - (c & 1u)) is all ones when the low bit is set and zero
        // otherwise, so the polynomial is XORed in only after a 1 bit is shifted out, without a
        // branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A small PNG file whose header declares `w` x `h` pixels.
void writeBombPng(const QString& path, quint32 w, quint32 h)
{
    // Starts from a real 1 x 1 PNG saved by Qt, so the signature and every other chunk stay valid;
    // only the header's size fields and its checksum are rewritten.
    QImage(1, 1, QImage::Format_RGB32).save(path, "PNG");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray png = f.readAll();
    // Offset 12 skips the 8-byte PNG signature and the 4-byte chunk length; the 17 bytes are the
    // chunk type and its 13 data bytes, which is exactly the span the CRC covers.
    QByteArray ihdr = png.mid(12, 17); // "IHDR" and its 13 bytes
    // Width goes to bytes 4 to 7 and height to bytes 8 to 11 of the slice, most significant byte
    // first; 30000 becomes 0, 0, 117, 48.
    for (int i = 0; i < 4; ++i) {
        ihdr[4 + i] = char(w >> (24 - 8 * i));
        ihdr[8 + i] = char(h >> (24 - 8 * i));
    }
    const quint32 crc = crc32(ihdr);
    // The checksum is recomputed over the edited slice and written right after it at file offset
    // 29 (12 + 17), so a decoder that checks CRCs still accepts the chunk and reaches the declared
    // size.
    png.replace(12, 17, ihdr);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char(crc >> (24 - 8 * i));
    // Writes back over the same bytes; the length is unchanged, so nothing needs truncating.
    f.seek(0);
    f.write(png);
}

} // namespace

TEST_F(EntryWindow, FormHintsAndTheEmptyAlbumMessage)
{
    fw::Dialogs::get().setScripted(true);
    // An empty contents list is what triggers the import message checked below and leaves the
    // image pop-up empty.
    albumModel.contents.clear();
    App._WizardsEntryPageCreator_Action();
    ASSERT_TRUE(EntryWin::exists());
    EntryWin& w = EntryWin::instance();
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{QStringLiteral("Import all of your images first\rNo images will be available to use as the "
                                         "entry image")});
    EXPECT_EQ(w.ImagePop->count(), 0);
    EXPECT_EQ(w.size(), QSize(485, 492));
    EXPECT_EQ(w.windowTitle(), "Entry Page Creator");
    EXPECT_EQ(w.TitleField->text(), "Put a title here");
    EXPECT_FALSE(w.AboveBox->isChecked());
    EXPECT_TRUE(w.ImageBox->isChecked() && w.BelowBox->isChecked());
    // Fixed pixel geometry; the preview's 296 x 163 is also the size of the red block the preview
    // test relies on.
    EXPECT_EQ(w.SaveButton->geometry(), QRect(347, 461, 128, 20));
    EXPECT_EQ(w.PreviewCanvas->geometry(), QRect(171, 169, 296, 163));

    // Hints: shown while the pointer is over a control; the layout text
    // does not come back.
    const std::pair<QWidget*, const char*> hints[] = {
        {w.TitleField, "This is the window title that goes in the frame of the web browser"},
        {w.AboveBox, "Check this to show the text above the entry image as a link to your index page"},
        {w.AboveField, "Enter any text that you want to appear above the entry image"},
        {w.ImagePop, "Select the image to use as the entry image"},
        {w.ImageBox, "Check this to make the entry image a link to your index page"},
        {w.BelowBox, "Check this to make the text below the image a link to the index page"},
        {w.CancelButton, "Click to cancel and close this window"},
        {w.SaveButton, "Click this to make any entry page"},
        {w.PreviewCanvas, "This is a preview of the entry image"},
    };
    EXPECT_TRUE(w.MsgText->text().startsWith("You need to import all images first."));
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    // Each control must show its own hint on Enter and clear the message line on Leave, so a stale
    // hint never survives into the next control.
    for (auto [control, hint] : hints) {
        QCoreApplication::sendEvent(control, &enter);
        EXPECT_EQ(w.MsgText->text(), QString::fromLatin1(hint));
        QCoreApplication::sendEvent(control, &leave);
        EXPECT_EQ(w.MsgText->text(), "");
    }
    // Entering a control with no hint while another hint is showing, then leaving the first
    // control, must still end with an empty message line.
    QCoreApplication::sendEvent(w.BelowField, &enter);
    EXPECT_FALSE(w.MsgText->text().isEmpty());
    QCoreApplication::sendEvent(w.AlbumNeededText, &enter); // no hint of its own
    QCoreApplication::sendEvent(w.BelowField, &leave);
    EXPECT_EQ(w.MsgText->text(), "");

    // Shown again while open: the same window, not refilled.
    App._WizardsEntryPageCreator_Action();
    EXPECT_EQ(&EntryWin::instance(), &w);
    // A second show of the open window adds no second empty-album message, which is how the test
    // sees the window was not refilled.
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 1);
}

TEST_F(EntryWindow, PreviewIsTheUnscaledTopLeftAndRemovedImagesFail)
{
    fw::Dialogs::get().setScripted(true);
    const QString src = tempPath(QStringLiteral("src"));
    wizardtools::makeAlbum({QStringLiteral("small.jpg"), QStringLiteral("big.png")}, src, tempPath("out"));
    // A big picture: red in its top-left 296 x 163, blue beyond.
    QImage big(900, 600, QImage::Format_RGB32);
    big.fill(Qt::blue);
    for (int y = 0; y < 163; ++y)
        for (int x = 0; x < 296; ++x)
            big.setPixelColor(x, y, Qt::red);
    ASSERT_TRUE(big.save(src + QStringLiteral("/big.png")));

    EntryWin& w = EntryWin::instance();
    ASSERT_EQ(w.ImagePop->count(), 2);
    EXPECT_EQ(w.ImagePop->itemText(1), "big.png");
    // No item is selected after opening, so the backdrop is null and choice() reports -1.
    EXPECT_EQ(w.ImagePop->currentIndex(), -1);
    EXPECT_TRUE(w.PreviewCanvas->backdrop().isNull());
    EXPECT_EQ(w.choice().image, -1); // no pick, no image block

    w.ImagePop->setCurrentIndex(1);
    const QImage shown = w.PreviewCanvas->backdrop();
    ASSERT_EQ(shown.size(), QSize(296, 163));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(295, 162), QColor(Qt::red));
    EXPECT_EQ(w.choice().image, 1);
    // Grabbing the widget checks the painted pixels as well, not only the stored backdrop.
    const QImage grabbed = w.PreviewCanvas->grab().toImage();
    EXPECT_EQ(grabbed.pixelColor(290, 160), QColor(Qt::red));
    fw::saveScreenshot(&w, screenshotPath(QStringLiteral("entrywin.png")));

    // JPEG-only mode reads only JPEG files: the PNG leaves the preview alone.
    appState.quick = 0;
    // Index 0 is the JPEG small.jpg, shown at its own 64 x 48 since it is smaller than the canvas;
    // that size is the baseline the failure cases below compare against.
    w.ImagePop->setCurrentIndex(0);
    EXPECT_EQ(w.PreviewCanvas->backdrop().size(), QSize(64, 48));
    appState.quick = 1;

    // Images removed from the album while the window is open.
    albumModel.contents.removeLast();
    albumModel.paths.removeLast();
    w.ImagePop->setCurrentIndex(1);
    EXPECT_EQ(fw::Dialogs::get().messages().value(0), "Error in ImagePop");
    EXPECT_EQ(w.PreviewCanvas->backdrop().size(), QSize(64, 48));

    // A picture that declares 30000 x 30000 pixels is not decoded: the
    // preview stays as it was.
    writeBombPng(src + QStringLiteral("/bomb.png"), 30000, 30000);
    albumModel.contents << QStringLiteral("bomb.png");
    albumModel.paths << Vars::GetFullPath(FolderItem(src + QStringLiteral("/bomb.png")));
    w.ImagePop->addItem(QStringLiteral("bomb.png"));
    w.ImagePop->setCurrentIndex(w.ImagePop->count() - 1);
    EXPECT_EQ(w.PreviewCanvas->backdrop().size(), QSize(64, 48));
}

TEST_F(EntryWindow, ReturnCreatesAndCancelCloses)
{
    fw::Dialogs::get().setScripted(true);
    wizardtools::makeAlbum({QStringLiteral("a.jpg")}, tempPath("src"), QString());
    albumModel.OutField.clear();
    EntryWin& w = EntryWin::instance();
    // The queued empty answer cancels the folder chooser that the missing output folder brings up.
    fw::Dialogs::get().queue(QString());
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &ret);
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"You need to select an output folder first."});
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is sent but the window must stay open; only the Cancel button closes it here.
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_TRUE(EntryWin::exists());
    w.CancelButton->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(EntryWin::exists());
    // Runs the deferred deletion so the closed window is really destroyed before the next test.
    wizardtools::flushDeletes();
}
