// The apply-to-all window: each choice on a small album, the empty album, no
// selected row, markers copied as text, a second open, and Apply guarded
// against what runs during its yields.
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "albumfixture.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "imagelist/toallwindow.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"
#include "settings/vars.h"
#include "support/fixture.h"

using ToAll = PellivoTest;

namespace {

// kLong holds a newline, and kLongStored is the same text as stored, with a carriage return. The
// markers are copied as text and are not expanded.
const QString kLong = QStringLiteral("Taken <!--PellivoCreationDate-->\nof <!--PellivoFileName-->");
const QString kLongStored = QStringLiteral("Taken <!--PellivoCreationDate-->\rof <!--PellivoFileName-->");
const QString kShort = QStringLiteral("<!--EXIF...Model--> shot");

// Loads the album, selects row in both the model and the list, and types kLong and kShort into the
// panel. ModifiedMBS is then cleared so that a test can see whether Apply sets it.
Main& albumWithFields(const QStringList& names, int row)
{
    Main& m = Main::instance();
    albumfixture::load(m, names);
    albumModel.lb = row;
    m.OrderBox->setListIndex(row);
    albumfixture::typeDescriptions(m, kLong, kShort);
    albumModel.ModifiedMBS = false;
    return m;
}

} // namespace

// Choice 0 applies the long description, choice 1 the short one, and choice 2, the default,
// applies both.
TEST_F(ToAll, EachChoiceOnThreeImages)
{
    struct Case {
        int choice;
        QStringList desc, sdesc;
    };
    const Case cases[] = {
        // Long only: the selected image's short description still takes the
        // short field through the commit at the end.
        {0, {kLongStored, kLongStored, kLongStored}, {"short A", kShort, "short C"}},
        // Short only: likewise the selected image's long description.
        {1, {"long A", kLongStored, "long C"}, {kShort, kShort, kShort}},
        {2, {kLongStored, kLongStored, kLongStored}, {kShort, kShort, kShort}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        resetPellivoState();
        // Row 1 (B) is selected, so B always gets both typed fields from the commit.
        Main& m = albumWithFields({"A", "B", "C"}, 1);
        ToAllWindow& w = ToAllWindow::Show();
        EXPECT_EQ(w.ReplacePop->currentIndex(), 2);
        w.ReplacePop->setCurrentIndex(c.choice);
        w.SaveButton1->click();
        EXPECT_EQ(albumModel.desc, c.desc);
        EXPECT_EQ(albumModel.sdesc, c.sdesc);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(m.OrderBox->Cell(i, 1), c.desc[i]);
            EXPECT_EQ(m.OrderBox->Cell(i, 5), c.sdesc[i]);
        }
        EXPECT_EQ(albumfixture::order(m), QStringLiteral("ABC"));
        EXPECT_EQ(albumModel.lb, 1);
        EXPECT_EQ(m.OrderBox->ListIndex(), 1);
        EXPECT_TRUE(albumModel.ModifiedMBS);
        // Apply hides the window, and the window is gone only after the event loop turns.
        EXPECT_FALSE(w.isVisible());
        QCoreApplication::processEvents();
        EXPECT_FALSE(ToAllWindow::exists());
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    }
}

TEST_F(ToAll, EmptyAlbumChangesNothingAndStaysOpen)
{
    // With an empty album, Apply changes nothing, sets no modified flag and leaves the window open
    // until Cancel.
    Main& m = albumWithFields({}, 0);
    m.DescField->setPlainText(kLong);
    ToAllWindow& w = ToAllWindow::Show();
    w.SaveButton1->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(albumModel.contents.isEmpty());
    EXPECT_FALSE(albumModel.ModifiedMBS);
    w.CancelButton1->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ToAll, NoSelectedRowStillReachesEveryImage)
{
    Main& m = albumWithFields({"A", "B"}, 0);
    // The list has no selection, but the model's selection stays at row 0 until Apply runs.
    m.OrderBox->setListIndex(-1);
    ToAllWindow::Show().SaveButton1->click();
    EXPECT_EQ(albumModel.desc, (QStringList{kLongStored, kLongStored}));
    EXPECT_EQ(albumModel.sdesc, (QStringList{kShort, kShort}));
    // After Apply the model's selection is -1, following the list.
    EXPECT_EQ(albumModel.lb, -1);
    // The info panel has no image to show and says so.
    EXPECT_EQ(fw::Dialogs::get().messages(), (QStringList{"An error occured GetInfo"}));
    EXPECT_EQ(albumfixture::order(m), QStringLiteral("AB"));
    EXPECT_EQ(m.OrderBox->ListCount(), 2);
}

TEST_F(ToAll, SecondOpenBringsTheSameWindowForward)
{
    ToAllWindow& first = ToAllWindow::Show();
    first.ReplacePop->setCurrentIndex(1);
    // A second Show while the window is open gives the same object with its choice kept.
    ToAllWindow& second = ToAllWindow::Show();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.ReplacePop->currentIndex(), 1);
    first.CancelButton1->click();
    QCoreApplication::processEvents();
    // After Cancel and a turn of the event loop, Show builds a new window back at choice 2.
    EXPECT_EQ(ToAllWindow::Show().ReplacePop->currentIndex(), 2);
}

TEST_F(ToAll, WhileApplyingNoCloseOrSecondApplyGetsIn)
{
    Main& m = albumWithFields({"A", "B", "C", "D"}, 0);
    ToAllWindow& w = ToAllWindow::Show();
    int seen = 0;
    // Runs at Apply's first yield.
    QTimer::singleShot(0, [&] {
        ++seen;
        EXPECT_TRUE(w.applying());
        EXPECT_FALSE(w.SaveButton1->isEnabled());
        w.close();
        EXPECT_TRUE(w.isVisible());
        w.SaveButton1_Action();
        w.CancelButton1_Action();
        EXPECT_TRUE(w.isVisible());
    });
    w.SaveButton1->click();
    // The callback ran once, within Apply.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(albumModel.desc, QStringList(4, kLongStored));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(ToAll, AFailureWhileApplyingIsReportedAndTheWindowStays)
{
    Main& m = albumWithFields({"A", "B", "C"}, 0);
    ToAllWindow& w = ToAllWindow::Show();
    // Something at a yield leaves the arrays out of step.
    QTimer::singleShot(0, [&] { albumModel.desc.removeLast(); albumModel.sdesc.removeLast(); albumModel.contents.append("X"); });
    w.SaveButton1->click();
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 1);
    EXPECT_TRUE(fw::Dialogs::get().messages().value(0).startsWith(
        QStringLiteral("The descriptions could not be applied to all images.")));
    // After the failure the window stays open with Apply enabled again, and image 0 already holds
    // the stored long description.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.SaveButton1->isEnabled());
    EXPECT_EQ(albumModel.desc.value(0), kLongStored);
}

TEST_F(ToAll, Form)
{
    ToAllWindow& w = ToAllWindow::Show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Apply To All images"));
    // The window has a fixed size because its minimum and maximum are equal.
    EXPECT_EQ(w.size(), QSize(441, 139));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_TRUE(w.SaveButton1->isDefault());
    EXPECT_EQ(w.SaveButton1->text(), QStringLiteral("Apply"));
    for (fw::Canvas* c : {w.FilmCanvasLeft, w.FilmCanvasMiddle, w.FilmCanvasRight}) {
        EXPECT_EQ(c->size(), QSize(32, 32));
        // Each of the three film canvases is 32 x 32 and shows the film resource.
        EXPECT_EQ(c->backdrop(), res::film());
    }
    EXPECT_TRUE(fw::saveScreenshot(&w, screenshotPath(QStringLiteral("toallwindow.png"))));
}
