// The list commands: moves, removes and selection, always with all six
// arrays in step with each other and with the rows.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include "albumfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "settings/vars.h"
#include "support/fixture.h"

using ListCommands = PellivoTest;
using albumfixture::order;
using albumfixture::outOfStep;

namespace {
// Selects the same row both in albumModel.lb and in OrderBox, so the model and the list agree
// before a command runs.
Main& albumWith(int selected)
{
    Main& m = Main::instance();
    albumfixture::load(m, {"A", "B", "C", "D", "E"});
    albumModel.lb = selected;
    m.OrderBox->setListIndex(selected);
    return m;
}
} // namespace

TEST_F(ListCommands, MovesKeepTheImageSelectedAndItsValuesTogether)
{
    struct Case {
        const char* name;
        // A pointer to a parameterless Main member, called through (m.*command)() so one loop can
        // cover every move.
        void (Main::*command)();
        int selected;
        const char* after;
        // The selection expected afterwards, in both albumModel.lb and the list.
        int lb;
    };
    // For example, "up" with C at row 2 swaps C with B to give ACBDE, and the selection follows C
    // to row 1. Each move that would pass an end of the list leaves both the order and the
    // selection unchanged.
    const Case cases[] = {
        {"up", &Main::BevelUp, 2, "ACBDE", 1},
        {"down", &Main::BevelDown, 2, "ABDCE", 3},
        {"to top", &Main::BevelOUp, 2, "CABDE", 0},
        {"to bottom", &Main::BevelODown, 2, "ABDEC", 4},
        {"down from next-to-last", &Main::BevelDown, 3, "ABCED", 4},
        {"up on first", &Main::BevelUp, 0, "ABCDE", 0},
        {"to top on first", &Main::BevelOUp, 0, "ABCDE", 0},
        {"down on last", &Main::BevelDown, 4, "ABCDE", 4},
        {"to bottom on last", &Main::BevelODown, 4, "ABCDE", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Main is one shared instance, so the state is reset between cases to keep one case's
        // album from leaking into the next.
        resetPellivoState();
        Main& m = albumWith(c.selected);
        (m.*c.command)();
        EXPECT_EQ(order(m), QString::fromLatin1(c.after));
        // After every move, all six arrays and the rows must still agree entry by entry.
        EXPECT_EQ(outOfStep(m), QString());
        EXPECT_EQ(albumModel.lb, c.lb);
        EXPECT_EQ(m.OrderBox->ListIndex(), c.lb);
        // No move shows a message, including the moves at either end of the list.
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    }
}

TEST_F(ListCommands, MoveTakesOverADraggedOrderFirst)
{
    Main& m = albumWith(0);
    // The rows are out of step with the arrays here. BevelDown must first adopt the row order
    // EABCD. Moving B at row 2 down past C then gives EACBD, with B selected at row 3.
    m.OrderBox->moveRow(4, 0); // rows E A B C D, arrays still A B C D E
    m.OrderBox->setListIndex(2); // B
    m.BevelDown();
    EXPECT_EQ(order(m), QStringLiteral("EACBD"));
    EXPECT_EQ(outOfStep(m), QString());
    EXPECT_EQ(albumModel.lb, 3);
}

TEST_F(ListCommands, RemoveSelectsTheImageBefore)
{
    struct Case {
        int selected;
        const char* after;
        int lb;
    };
    // Removing selects the previous row, or row 0 when the first row is removed. Removing C at row
    // 2 leaves ABDE with row 1 selected, and removing A at row 0 leaves BCDE with row 0 selected.
    for (const Case& c : {Case{0, "BCDE", 0}, Case{1, "ACDE", 0}, Case{2, "ABDE", 1}, Case{4, "ABCD", 3}}) {
        SCOPED_TRACE(c.selected);
        resetPellivoState();
        Main& m = albumWith(c.selected);
        fw::Dialogs::get().queue(QString()); // missing source of the shown image: not looked for
        m.BevelDelete();
        EXPECT_EQ(order(m), QString::fromLatin1(c.after));
        EXPECT_EQ(outOfStep(m), QString());
        EXPECT_EQ(albumModel.lb, c.lb);
        EXPECT_EQ(m.OrderBox->ListIndex(), c.lb);
        // Removing shows no thumbnail-creation text.
        EXPECT_TRUE(m.creatingthumbnailtext->text().isEmpty());
    }
}

TEST_F(ListCommands, RemovingTheOnlyImageEmptiesThePanel)
{
    Main& m = Main::instance();
    albumfixture::load(m, {"A"});
    m.OrderBox->setListIndex(0);
    m.DescField->setPlainText(QStringLiteral("x"));
    m.PathText->setText(QStringLiteral("Pellivo:pics:A"));
    // The description, path and backdrop are filled first, so that the checks below show removing
    // the last entry cleared them.
    m.PCanvas->setBackdrop(QImage(10, 10, QImage::Format_RGB32));
    m.BevelDelete();
    EXPECT_TRUE(albumModel.contents.isEmpty());
    EXPECT_EQ(outOfStep(m), QString());
    EXPECT_TRUE(m.DescField->toPlainText().isEmpty());
    EXPECT_TRUE(m.PathText->text().isEmpty());
    EXPECT_TRUE(m.PCanvas->backdrop().isNull());
}

TEST_F(ListCommands, RemoveAllEmptiesTheAlbumAndTheTick)
{
    Main& m = albumWith(3);
    // A held picture, a canvas backdrop and a name are set, so that the checks show BevelODelete
    // clears each of them along with the album.
    vars.holdpic = QImage(10, 10, QImage::Format_RGB32);
    m.CanvasIn->setBackdrop(QImage(5, 5, QImage::Format_RGB32));
    m.NewNameField->setText(QStringLiteral("D"));
    m.BevelODelete();
    EXPECT_TRUE(albumModel.contents.isEmpty());
    EXPECT_EQ(outOfStep(m), QString());
    EXPECT_EQ(albumModel.lb, 0);
    EXPECT_TRUE(vars.holdpic.isNull());
    EXPECT_TRUE(m.CanvasIn->backdrop().isNull());
    EXPECT_TRUE(m.NewNameField->text().isEmpty());
}

TEST_F(ListCommands, RemoveAndMovesNeedASelectedRow)
{
    Main& m = albumWith(2);
    // -1 means no row is selected. With nothing selected, each command listed must leave ABCDE and
    // the rows untouched.
    m.OrderBox->setListIndex(-1);
    for (void (Main::*command)() : {&Main::BevelDelete, &Main::BevelODelete, &Main::BevelUp, &Main::BevelODown})
        (m.*command)();
    EXPECT_EQ(order(m), QStringLiteral("ABCDE"));
    EXPECT_EQ(outOfStep(m), QString());
}

TEST_F(ListCommands, CommandsOnAnEmptyAlbumDoNothing)
{
    Main& m = Main::instance();
    Vars::ArraysRedim();
    m.ReBuildOrderBox();
    // Every list command, refreshOrderBox included, runs on zero entries. Together they must leave
    // the album empty and ask no question.
    for (void (Main::*command)() : {&Main::BevelDelete, &Main::BevelODelete, &Main::BevelUp, &Main::BevelDown,
                                    &Main::BevelOUp, &Main::BevelODown, &Main::BevelLeft, &Main::BevelRight,
                                    &Main::BevelOLeft, &Main::BevelORight, &Main::refreshOrderBox})
        (m.*command)();
    EXPECT_TRUE(albumModel.contents.isEmpty());
    EXPECT_TRUE(m.creatingthumbnailtext->text().isEmpty());
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
}

TEST_F(ListCommands, SelectionWrapsAround)
{
    struct Case {
        const char* name;
        void (Main::*command)();
        int from, to;
    };
    // Selection wraps around: previous from row 0 goes to the last row (4), and next from row 4
    // goes to row 0. First and last jump straight to the ends.
    const Case cases[] = {
        {"previous", &Main::BevelLeft, 2, 1},  {"previous from first", &Main::BevelLeft, 0, 4},
        {"next", &Main::BevelRight, 2, 3},     {"next from last", &Main::BevelRight, 4, 0},
        {"first", &Main::BevelOLeft, 3, 0},    {"last", &Main::BevelORight, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPellivoState();
        Main& m = albumWith(c.from);
        // The fields are filled with the current entry's own values, so the commit made on leaving
        // that entry stores nothing new and the order stays ABCDE.
        m.DescField->setPlainText(albumModel.desc[c.from]);
        m.SDescField->setText(albumModel.sdesc[c.from]);
        (m.*c.command)();
        EXPECT_EQ(albumModel.lb, c.to);
        EXPECT_EQ(m.OrderBox->ListIndex(), c.to);
        EXPECT_EQ(order(m), QStringLiteral("ABCDE"));
        EXPECT_TRUE(m.creatingthumbnailtext->text().isEmpty());
    }
}

TEST_F(ListCommands, SelectingStoresTheEditPanelIntoThePreviousImage)
{
    Main& m = albumWith(1);
    albumfixture::typeDescriptions(m, QStringLiteral("changed B"), QStringLiteral("B title"));
    vars.holdpic = QImage(40, 30, QImage::Format_ARGB32);
    // B is shown with rotation 1 pressed. BevelRight must commit the descriptions and the rotation
    // into row 1 before it moves the selection to row 2.
    m.pressRotation(1);
    m.BevelRight();
    EXPECT_EQ(albumModel.desc[1], QStringLiteral("changed B"));
    EXPECT_EQ(albumModel.sdesc[1], QStringLiteral("B title"));
    EXPECT_EQ(vars.rotation[1], QStringLiteral("1"));
    // The committed long description also reaches cell 1 of B's row.
    EXPECT_EQ(m.OrderBox->Cell(1, 1), QStringLiteral("changed B"));
    EXPECT_EQ(albumModel.lb, 2);
}

TEST_F(ListCommands, ShiftArrowInADescriptionRunsTheCommandAndKeepsTheKey)
{
    Main& m = albumWith(2);
    m.DescField->setPlainText(albumModel.desc[2]);
    m.SDescField->setText(albumModel.sdesc[2]);
    // Shift+Up in the advanced long field runs the "up" move: C at row 2 goes to row 1.
    // Shift+Right in the simple field then selects the next row.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier);
    QCoreApplication::sendEvent(m.DescField, &up);
    EXPECT_EQ(order(m), QStringLiteral("ACBDE"));
    EXPECT_EQ(albumModel.lb, 1);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    QCoreApplication::sendEvent(m.DescField1, &right);
    EXPECT_EQ(albumModel.lb, 2);
    // Without Shift, the arrow key is left to the text field and the order does not change.
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(m.DescField, &plain);
    EXPECT_EQ(order(m), QStringLiteral("ACBDE"));
}

TEST_F(ListCommands, PadButtonsRunTheShiftCommandWhenAsked)
{
    Main& m = albumWith(2);
    // True runs the shift variant: Up(true) is "to top", taking C from row 2 to row 0 for CABDE.
    // Down(false) then moves C down one row for ACBDE, and Delete(true) removes all entries.
    m.UpBevelButton_Action(true);
    EXPECT_EQ(order(m), QStringLiteral("CABDE"));
    m.DownBevelButton_Action(false);
    EXPECT_EQ(order(m), QStringLiteral("ACBDE"));
    m.DeleteBevelButton_Action(true);
    EXPECT_TRUE(albumModel.contents.isEmpty());
}
