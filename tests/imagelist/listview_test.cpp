// The list view of the album: rows dragged into a new order, header sorts,
// rows read back into the arrays, and the commit of the edit panel on a click.
#include <QCoreApplication>
#include <QLineEdit>
#include <QTextEdit>

#include "albumfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "settings/vars.h"
#include "support/fixture.h"

using ImageListView = PellivoTest;
using albumfixture::order;
using albumfixture::outOfStep;

// Each case selects a row, drags it onto a gap and checks four things: the new order, that the
// arrays still agree, and that both the model's selection and the list's selection follow the
// dragged image.
TEST_F(ImageListView, DraggedRowsCarryAllSixValues)
{
    // A gap is numbered from 0 (above the first row) to the row count (below the last row), so
    // five rows have gaps 0 to 5.
    struct Case {
        int row, gap;
        const char* after;
        int selected;
    };
    // For example, in {4, 1} E leaves row 4 and goes into gap 1, giving AEBCD with E selected at
    // row 1. Gaps 2 and 3 are on either side of row 2, so dropping C there leaves ABCDE unchanged.
    const Case cases[] = {
        {2, 5, "ABDEC", 4}, // C below the last row
        {4, 1, "AEBCD", 1}, // E into the gap after A
        {2, 2, "ABCDE", 2}, // onto the gap before itself
        {2, 3, "ABCDE", 2}, // onto the gap after itself
        {0, 5, "BCDEA", 4},
        {3, 0, "DABCE", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("row %1 to gap %2").arg(c.row).arg(c.gap).toStdString());
        // Each case starts from a fresh state, so one drag's order and selection cannot leak into
        // the next case.
        resetPellivoState();
        Main& m = Main::instance();
        albumfixture::load(m, {"A", "B", "C", "D", "E"});
        // The dragged row is selected before the drop so that the expected selection can only come
        // from the selection following the move.
        m.OrderBox->setListIndex(c.row);
        m.OrderBox->dropRowAt(c.row, c.gap);
        EXPECT_EQ(order(m), QString::fromLatin1(c.after));
        EXPECT_EQ(outOfStep(m), QString());
        EXPECT_EQ(albumModel.lb, c.selected);
        EXPECT_EQ(m.OrderBox->ListIndex(), c.selected);
        // "ABCDE"[c.row] is the letter that started at the dragged row, so the selected row's
        // first cell must still name the moved image.
        EXPECT_EQ(m.OrderBox->Cell(c.selected, 0), QString(QChar::fromLatin1("ABCDE"[c.row])));
    }
}

TEST_F(ImageListView, SortCommitsTheEditPanelToItsOwnImageAndFollowsIt)
{
    Main& m = Main::instance();
    albumfixture::load(m, {"C", "A", "B"});
    // C is loaded first, so row 0 is C before the sort.
    albumModel.lb = 0; // C is shown in the edit panel
    m.OrderBox->setListIndex(0);
    albumfixture::typeDescriptions(m, QStringLiteral("edited long"), QStringLiteral("edited short"));
    // A preview is set because a rotation press with no preview only presses the 0 button, as the
    // rotation tests show.
    vars.holdpic = QImage(40, 30, QImage::Format_ARGB32);
    m.pressRotation(1);

    EXPECT_FALSE(m.OrderBox_SortColumn(0));
    EXPECT_EQ(order(m), QStringLiteral("ABC"));
    // Sorting by column 0 gives ABC, so C moves from row 0 to row 2 and the selection moves with
    // it.
    EXPECT_EQ(albumModel.lb, 2);
    EXPECT_EQ(m.OrderBox->ListIndex(), 2);
    EXPECT_EQ(albumModel.desc[2], QStringLiteral("edited long"));
    EXPECT_EQ(albumModel.sdesc[2], QStringLiteral("edited short"));
    // The rotation code is stored as text, and pressRotation(1) stores "1".
    EXPECT_EQ(vars.rotation[2], QStringLiteral("1"));
    EXPECT_EQ(albumModel.desc[0], QStringLiteral("long A")); // the image now at the old row is untouched
    EXPECT_EQ(albumModel.sdesc[0], QStringLiteral("short A"));
    EXPECT_EQ(vars.rotation[0], albumfixture::rotationOf(QStringLiteral("A")));
    EXPECT_EQ(m.OrderBox->Cell(2, 1), QStringLiteral("edited long"));
}

TEST_F(ImageListView, ReadingRowsBackNeverTruncatesTheAlbum)
{
    Main& m = Main::instance();
    albumfixture::load(m, {"A", "B", "C", "D", "E"});
    // Extra rows beyond the album are ignored.
    m.OrderBox->AddRow({QStringLiteral("X")});
    // Five images and six rows: the read succeeds and the extra X row adds nothing.
    EXPECT_TRUE(m.updateOrderBox());
    EXPECT_EQ(order(m), QStringLiteral("ABCDE"));

    // Too few rows: the read fails and the album stays whole.
    albumfixture::load(m, {"A", "B", "C", "D", "E"});
    // Removing row 3 leaves four rows for five images.
    m.OrderBox->RemoveRow(3);
    EXPECT_FALSE(m.updateOrderBox());
    // The expected text must match the dialog message character for character.
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral(" An Error has occured UpdateOrderBox")});
    EXPECT_EQ(order(m), QStringLiteral("ABCDE"));
    // Each of the five parallel arrays keeps all five entries.
    for (const QStringList* a : {&albumModel.desc, &albumModel.sdesc, &albumModel.paths, &albumModel.options, &vars.rotation})
        EXPECT_EQ(a->size(), 5);
}

TEST_F(ImageListView, RowClickStoresThePanelIntoThePreviousImageFirst)
{
    Main& m = Main::instance();
    albumfixture::load(m, {"A", "B", "C"});
    albumModel.lb = 1;
    // Because the descriptions are typed before the click, they belong to B, the image selected at
    // row 1.
    albumfixture::typeDescriptions(m, QStringLiteral("line one\nline two"), QStringLiteral("title B"));
    vars.holdpic = QImage(40, 30, QImage::Format_ARGB32);
    m.pressRotation(2);
    fw::Dialogs::get().queue(QString()); // the missing source of C is not looked for
    EXPECT_FALSE(m.OrderBox_CellClick(2, 0));
    EXPECT_EQ(albumModel.desc[1], QStringLiteral("line one\rline two")); // descriptions keep carriage returns
    EXPECT_EQ(albumModel.sdesc[1], QStringLiteral("title B"));
    EXPECT_EQ(vars.rotation[1], QStringLiteral("2"));
    // Columns 1, 4 and 5 of a row hold the long description, the rotation code and the short
    // description.
    EXPECT_EQ(m.OrderBox->Cell(1, 1), albumModel.desc[1]);
    EXPECT_EQ(m.OrderBox->Cell(1, 4), QStringLiteral("2"));
    EXPECT_EQ(m.OrderBox->Cell(1, 5), QStringLiteral("title B"));
    EXPECT_EQ(albumModel.lb, 2);
    EXPECT_EQ(m.OrderBox->ListIndex(), 2);
}

// In a three-row album, row -3 clamps to row 0 and row 9 clamps to row 2.
TEST_F(ImageListView, RowClickClampsTheRow)
{
    struct Case {
        int row, selected;
    };
    for (const Case& c : {Case{-3, 0}, Case{0, 0}, Case{9, 2}}) {
        resetPellivoState();
        Main& m = Main::instance();
        albumfixture::load(m, {"A", "B", "C"});
        // Selection is set to -1 so that any selected row seen afterwards can only come from the
        // click.
        albumModel.lb = -1;
        m.OrderBox_CellClick(c.row, 0);
        EXPECT_EQ(albumModel.lb, c.selected) << c.row;
    }
}

TEST_F(ImageListView, RefreshOnAnEmptyAlbumDoesNothing)
{
    Main& m = Main::instance();
    // No images are appended after the resize, so the album is empty.
    Vars::ArraysRedim();
    m.refreshOrderBox();
    EXPECT_TRUE(m.creatingthumbnailtext->text().isEmpty());
    // No dialog asked a question, so the refresh did not prompt.
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
}

// 270 is pressed, but the refresh must leave A's rotation as it was loaded. Contrast
// APressTurnsTheShownImageAtOnce, where pressRotation stores the code.
TEST_F(ImageListView, RefreshStoresDescriptionsButNotTheRotation)
{
    Main& m = Main::instance();
    albumfixture::load(m, {"A", "B"});
    albumModel.lb = 0;
    m.OrderBox->setListIndex(0);
    albumfixture::typeDescriptions(m, QStringLiteral("new A"), QStringLiteral("new title"));
    m.rotate0Button->setChecked(false);
    m.rotate270Button->setChecked(true);
    m.refreshOrderBox();
    EXPECT_EQ(albumModel.desc[0], QStringLiteral("new A"));
    EXPECT_EQ(albumModel.sdesc[0], QStringLiteral("new title"));
    EXPECT_EQ(vars.rotation[0], albumfixture::rotationOf(QStringLiteral("A")));
    EXPECT_TRUE(m.creatingthumbnailtext->text().isEmpty());
}
