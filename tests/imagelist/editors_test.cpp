// The edit panel's three editor buttons and the text editor window: what each
// button stores, the markers the editor inserts, its Exif field list, and how
// its buttons hand the text back.
#include <QComboBox>
#include <QCoreApplication>
#include <QStackedWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "../metadata/jpegbuilder.h"
#include "albumfixture.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "imagelist/edittextwin.h"
#include "imagelist/toallwindow.h"
#include "mainwindow/main.h"
#include "settings/vars.h"
#include "support/fixture.h"

using Editors = PellivoTest;

namespace {

// Unlike albumShowing in the edit fields test, this also fills the simple page's field DescField1,
// which "Edit Auto Format" reads.
Main& albumShowing(int row)
{
    Main& m = Main::instance();
    albumfixture::load(m, {"A", "B", "C"});
    albumModel.lb = row;
    m.OrderBox->setListIndex(row);
    m.DescField->setPlainText(albumModel.desc[row]);
    m.SDescField->setText(albumModel.sdesc[row]);
    m.DescField1->setPlainText(albumModel.desc[row]);
    return m;
}

// Queues what the user does once the editor is shown: the modal show waits in
// its own event loop, where the queued action runs.
void whenEditorShows(const std::function<void(EditTextWin&)>& act)
{
    // A zero-delay timer runs inside the modal editor's own event loop. The ASSERT can only return
    // from this lambda, not from the test.
    QTimer::singleShot(0, [act] {
        ASSERT_TRUE(EditTextWin::exists());
        act(EditTextWin::instance());
    });
}

// A JPEG whose metadata holds Make and Model in IFD0 and ExposureTime in the
// Exif directory.
QString cameraJpeg(const QString& path)
{
    // IFD0 holds two ASCII entries and the Exif directory holds one rational of 1/125. The list
    // the editor shows later adds ExifOffset, the IFD0 entry that points to that directory.
    jpegfix::Tiff t;
    t.ifd0 = {jpegfix::asciiEntry(0x010F, "Pellivo"), jpegfix::asciiEntry(0x0110, "Model X")};
    t.sub = {jpegfix::rationalEntry(0x829A, 1, 125, true)};
    QFile f(path);
    // An empty path means the file could not be written, and the caller asserts against that.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(jpegfix::jpeg(jpegfix::app1(t.build())));
    return path;
}

} // namespace

TEST_F(Editors, EditorButtonsStoreFieldsArraysAndCells)
{
    // Save answers with the editor's SaveCloseButton, and Close answers with its CloseButton.
    enum class Answer { Save, Close };
    struct Case {
        const char* title;
        QPushButton* Main::*button;
        int page;
        Answer answer;
        // In "long ... saved", the long field and desc get the edited text while the short field
        // and sdesc keep "short B".
        QString field, longField, shortField; // fields afterwards ("" : not looked at)
        QString desc, sdesc;                  // arrays and cells afterwards
    };
    const QString edited = QStringLiteral("edited <!--PellivoFileName-->");
    const Case cases[] = {
        {"long ... saved", &Main::ExpandDescButton2, 1, Answer::Save, edited, edited, "short B", edited, "short B"},
        // "Close" hands nothing back, yet the typed text is still committed.
        {"long ... closed", &Main::ExpandDescButton2, 1, Answer::Close, "typed", "typed", "short B", "typed",
         "short B"},
        // The short "..." also stores the long field as it stands.
        {"short ... saved", &Main::ExpandSDescButton, 1, Answer::Save, edited, "typed", edited, "typed", edited},
        {"short ... closed", &Main::ExpandSDescButton, 1, Answer::Close, "short B", "typed", "short B", "typed",
         "short B"},
        // "Edit Auto Format" reaches both advanced fields as well.
        {"auto format saved", &Main::ExpandSDescButton1, 0, Answer::Save, edited, edited, edited, edited, edited},
        {"auto format closed", &Main::ExpandSDescButton1, 0, Answer::Close, "typed", "typed", "typed", "typed",
         "typed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        resetPellivoState();
        Main& m = albumShowing(1);
        m.EditPagePanel->setCurrentIndex(c.page);
        // "typed" goes into the advanced long field for both advanced buttons and into the simple
        // field for "Edit Auto Format", the field each of these opens from.
        if (c.button == &Main::ExpandDescButton2)
            m.DescField->setPlainText(QStringLiteral("typed"));
        else if (c.button == &Main::ExpandSDescButton)
            m.DescField->setPlainText(QStringLiteral("typed"));
        else
            m.DescField1->setPlainText(QStringLiteral("typed"));
        QString opened;
        // The lambda captures by reference, which works because the click below blocks in the
        // modal loop until the lambda has closed the editor.
        whenEditorShows([&](EditTextWin& w) {
            opened = w.TextField->toPlainText();
            if (c.answer == Answer::Save) {
                w.TextField->setPlainText(edited);
                w.SaveCloseButton->click();
            } else {
                w.TextField->setPlainText(QStringLiteral("thrown away"));
                w.CloseButton->click();
            }
        });
        (m.*c.button)->click();
        EXPECT_FALSE(opened.isEmpty());
        // The field checked as the editor's own is DescField1 for "Edit Auto Format" and DescField
        // otherwise. The short "..." is checked through SDescField below.
        const QTextEdit* source = c.button == &Main::ExpandSDescButton1 ? m.DescField1 : m.DescField;
        if (c.button == &Main::ExpandSDescButton)
            EXPECT_EQ(m.SDescField->text(), c.field);
        else
            EXPECT_EQ(source->toPlainText(), c.field);
        EXPECT_EQ(m.DescField->toPlainText(), c.longField);
        EXPECT_EQ(m.SDescField->text(), c.shortField);
        // The arrays and the cells of row 1 must hold the same text right after the editor closes,
        // before any further commit.
        EXPECT_EQ(albumModel.desc[1], c.desc);
        EXPECT_EQ(albumModel.sdesc[1], c.sdesc);
        EXPECT_EQ(m.OrderBox->Cell(1, 1), c.desc);
        EXPECT_EQ(m.OrderBox->Cell(1, 5), c.sdesc);
        // The next commit of the panel keeps what the editor gave.
        m.update();
        EXPECT_EQ(albumModel.desc[1], c.desc);
        EXPECT_EQ(albumModel.sdesc[1], c.sdesc);
        // Row 0 must keep its loaded text, so the editor only ever wrote to the selected row.
        EXPECT_EQ(albumModel.desc[0], QStringLiteral("long A"));
        // After either answer, no editor window remains.
        EXPECT_FALSE(EditTextWin::exists());
    }
}

TEST_F(Editors, WithoutASelectedImageTheEditorDoesNotOpen)
{
    Main& m = albumShowing(0);
    m.OrderBox->setListIndex(-1);
    bool opened = false;
    // The timer runs only after all three clicks. If any click had opened an editor, its existence
    // would be seen here.
    QTimer::singleShot(0, [&] { opened = EditTextWin::exists(); });
    for (QPushButton* b : {m.ExpandDescButton2, m.ExpandSDescButton, m.ExpandSDescButton1})
        b->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(albumfixture::outOfStep(m), QString());
}

TEST_F(Editors, MarkersGoInAtTheCaretBehindNoSelection)
{
    struct Case {
        const char* title;
        QString text;
        int from, to;  // selection (caret when equal)
        int item;      // MarkerPop item, or -1 for the Exif insert with no field
        QString want;
    };
    // A selection is not replaced: the marker goes in at the selection's start. With "bcd"
    // selected, "abcdef" becomes "a<marker>bcdef", and the caret ends directly after the marker
    // with no selection.
    const Case cases[] = {
        {"caret after abc", "abcdef", 3, 3, 1, "abc<!--PellivoFileSize-->def"},
        {"selection bcd", "abcdef", 1, 4, 1, "a<!--PellivoFileSize-->bcdef"},
        {"empty text", "", 0, 0, 0, "<!--PellivoFileName-->"},
        {"Image Height with its blank", "x", 1, 1, 2, "x<!--PellivoImgHeight-->"},
        {"last item", "", 0, 0, 6, "<!--PellivoFileNameNoExtension-->"},
        {"no Exif field chosen", "ab", 1, 1, -1, "a<!--EXIF...-->b"},
    };
    EditTextWin& w = EditTextWin::instance();
    // The menu item keeps a trailing blank, but the inserted marker has none, as the "Image
    // Height" case shows.
    EXPECT_EQ(w.MarkerPop->itemText(2), QStringLiteral("Image Height "));
    EXPECT_EQ(w.MarkerPop->count(), 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        w.TextField->setPlainText(c.text);
        QTextCursor cur = w.TextField->textCursor();
        cur.setPosition(c.from);
        cur.setPosition(c.to, QTextCursor::KeepAnchor);
        w.TextField->setTextCursor(cur);
        if (c.item >= 0) {
            w.MarkerPop->setCurrentIndex(c.item);
            w.InsertButton->click();
        } else {
            w.exifpop->clear();
            w.EXIFinsertButton->click();
        }
        EXPECT_EQ(w.TextField->toPlainText(), c.want);
        // An Exif insert with no field chosen puts in the bare "<!--EXIF...-->".
        const QString marker = c.item >= 0 ? EditTextWin::descriptionMarker(c.item) : QStringLiteral("<!--EXIF...-->");
        // For "selection bcd", the caret lands at 1 plus the marker's length.
        EXPECT_EQ(w.TextField->textCursor().position(), std::min(c.from, c.to) + marker.size());
        EXPECT_FALSE(w.TextField->textCursor().hasSelection());
    }
}

TEST_F(Editors, ExifControlsListTheSelectedImagesFields)
{
    Main& m = albumShowing(0);
    const QString photo = cameraJpeg(tempPath(QStringLiteral("camera.jpg")));
    ASSERT_FALSE(photo.isEmpty());
    m.PathText->setText(photo);
    // The caller's text uses \r line ends, and the editor shows it with \n.
    vars.tmpEditText = QStringLiteral("caption\rsecond line");
    EditTextWin& w = EditTextWin::instance();
    // A new editor takes its picture from PathText, which was set just before the editor was
    // created.
    EXPECT_EQ(w.CurrentPicFile.path(), photo);
    QStringList items;
    for (int i = 0; i < w.exifpop->count(); ++i)
        items << w.exifpop->itemText(i);
    EXPECT_EQ(items, (QStringList{"Make", "Model", "ExifOffset", "ExposureTime"}));
    EXPECT_FALSE(w.exifpop->isHidden());
    EXPECT_FALSE(w.exifText->isHidden());
    EXPECT_FALSE(w.EXIFinsertButton->isHidden());
    EXPECT_EQ(w.TextField->toPlainText(), QStringLiteral("caption\nsecond line"));

    w.exifpop->setCurrentIndex(1);
    QTextCursor cur = w.TextField->textCursor();
    // Position 7 is right after "caption", before the line break, so the Exif marker goes in
    // between.
    cur.setPosition(7);
    w.TextField->setTextCursor(cur);
    w.EXIFinsertButton->click();
    EXPECT_EQ(w.TextField->toPlainText(), QStringLiteral("caption<!--EXIF...Model-->\nsecond line"));

    w.show();
    w.TextField->setPlainText(QStringLiteral("A <!--EXIF...Model--> photo of <!--PellivoFileName-->"));
    EXPECT_TRUE(fw::saveScreenshot(&w, screenshotPath(QStringLiteral("edittextwin.png"))));
    // Saved: the text comes back with the album's line ends.
    w.SaveCloseButton->click();
    // The saved text contains no line break, so it comes back unchanged into tmpEditText.
    EXPECT_EQ(vars.tmpEditText, QStringLiteral("A <!--EXIF...Model--> photo of <!--PellivoFileName-->"));
    EXPECT_FALSE(EditTextWin::exists());
}

TEST_F(Editors, WithoutReadableMetadataTheEditorOpensWithoutExifControls)
{
    struct Case {
        const char* title;
        QString path;
    };
    QFile notes(tempPath(QStringLiteral("notes.jpg")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("just some words");
    notes.close();
    // Missing, unreadable, folder and empty paths: each must open the editor without any Exif
    // control and without any message.
    const Case cases[] = {
        {"file moved away", tempPath(QStringLiteral("gone.jpg"))},
        {"not a picture", tempPath(QStringLiteral("notes.jpg"))},
        {"a folder", tempPath()},
        {"no path", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        resetPellivoState();
        Main& m = albumShowing(0);
        m.PathText->setText(c.path);
        vars.tmpEditText = QStringLiteral("the caller's text");
        EditTextWin& w = EditTextWin::instance();
        EXPECT_TRUE(w.exifpop->isHidden());
        EXPECT_TRUE(w.exifText->isHidden());
        EXPECT_TRUE(w.EXIFinsertButton->isHidden());
        EXPECT_EQ(w.TextField->toPlainText(), QStringLiteral("the caller's text"));
        // The caret is at the start after the text is loaded, so the first menu item's marker is
        // prepended.
        w.InsertButton->click();
        EXPECT_EQ(w.TextField->toPlainText(), QStringLiteral("<!--PellivoFileName-->the caller's text"));
        w.CloseButton->click();
        // Close hands nothing back, so the caller's text is unchanged.
        EXPECT_EQ(vars.tmpEditText, QStringLiteral("the caller's text"));
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    }
}

TEST_F(Editors, ApplyToAllImagesHandsTheTextBackAndOpensTheApplyWindow)
{
    Main& m = albumShowing(2);
    m.EditPagePanel->setCurrentIndex(1);
    whenEditorShows([](EditTextWin& w) {
        w.TextField->setPlainText(QStringLiteral("for everyone"));
        // "Apply to all" hands the text back like Save, closes the editor and opens the apply
        // window without making it modal.
        w.ToAllButton->click();
    });
    m.ExpandDescButton2->click();
    EXPECT_FALSE(EditTextWin::exists());
    EXPECT_EQ(vars.tmpEditText, QStringLiteral("for everyone"));
    EXPECT_EQ(m.DescField->toPlainText(), QStringLiteral("for everyone"));
    EXPECT_EQ(albumModel.desc[2], QStringLiteral("for everyone"));
    ASSERT_TRUE(ToAllWindow::exists());
    ToAllWindow& all = ToAllWindow::instance();
    EXPECT_TRUE(all.isVisible());
    EXPECT_EQ(all.windowModality(), Qt::NonModal);
    // Replacing with item 0 writes the text into every long description, while the short
    // descriptions stay as they were.
    all.ReplacePop->setCurrentIndex(0);
    all.SaveButton1->click();
    EXPECT_EQ(albumModel.desc, (QStringList{"for everyone", "for everyone", "for everyone"}));
    EXPECT_EQ(albumModel.sdesc[0], QStringLiteral("short A"));
}

TEST_F(Editors, ChangeWithNoSelectedImageRenamesNothing)
{
    Main& m = albumShowing(1);
    m.OrderBox->setListIndex(-1);
    for (QPushButton* change : {m.NewNameButton, m.NewNameButton1}) {
        // The message log is cleared per button, so each button must report exactly one error.
        fw::Dialogs::get().reset();
        m.NewNameField->setText(QStringLiteral("renamed.jpg"));
        m.NewNameField1->setText(QStringLiteral("renamed.jpg"));
        change->click();
        // Renaming with no row selected reports "Error on newName" and leaves the names, arrays
        // and rows as they were.
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error on newName")});
        EXPECT_EQ(albumfixture::order(m), QStringLiteral("ABC"));
        EXPECT_EQ(albumfixture::outOfStep(m), QString());
    }
}
