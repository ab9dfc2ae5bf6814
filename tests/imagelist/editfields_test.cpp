// The edit panel's fields: what leaving a description stores, the copy
// buttons, and "Change" taking the name from its own page.
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "albumfixture.h"
#include "mainwindow/main.h"
#include "settings/vars.h"
#include "support/fixture.h"

using EditFields = PellivoTest;

namespace {
// Selects the row and fills the advanced long and short fields with that row's values, so only the
// fields a test changes differ from the arrays.
Main& albumShowing(int row)
{
    Main& m = Main::instance();
    albumfixture::load(m, {"A", "B", "C"});
    albumModel.lb = row;
    m.OrderBox->setListIndex(row);
    m.DescField->setPlainText(albumModel.desc[row]);
    m.SDescField->setText(albumModel.sdesc[row]);
    return m;
}
} // namespace

TEST_F(EditFields, LeavingTheSimpleDescriptionFeedsBothAdvancedFields)
{
    Main& m = albumShowing(1);
    m.DescField1->setPlainText(QStringLiteral("sunset\nover the bay"));
    // Leaving the simple field copies its text into both advanced fields. The stored long
    // description uses \r as its line end: "sunset\nover the bay" becomes "sunset\rover the bay".
    m.DescField1_LostFocus();
    EXPECT_EQ(m.DescField->toPlainText(), QStringLiteral("sunset\nover the bay"));
    EXPECT_EQ(m.SDescField->text(), albumModel.desc[1]);
    EXPECT_EQ(albumModel.desc[1], QStringLiteral("sunset\rover the bay"));
    EXPECT_EQ(m.OrderBox->Cell(1, 1), albumModel.desc[1]);
    EXPECT_EQ(albumModel.sdesc[1], QStringLiteral("short B")); // stored at the next commit
    // The commit that update runs stores the short field, which now holds the long text.
    m.update();
    EXPECT_EQ(albumModel.sdesc[1], albumModel.desc[1]);
}

TEST_F(EditFields, LeavingAFieldStoresItIntoTheSelectedImage)
{
    Main& m = albumShowing(2);
    m.DescField->setPlainText(QStringLiteral("long text"));
    // Each field is stored into the selected row when it loses focus, and the short text also
    // reaches cell 5.
    m.DescField_LostFocus();
    m.SDescField->setText(QStringLiteral("title"));
    m.SDescField_LostFocus();
    EXPECT_EQ(albumModel.desc[2], QStringLiteral("long text"));
    EXPECT_EQ(albumModel.sdesc[2], QStringLiteral("title"));
    EXPECT_EQ(m.OrderBox->Cell(2, 5), QStringLiteral("title"));
    // Without a selected row nothing is stored.
    m.OrderBox->setListIndex(-1);
    m.SDescField->setText(QStringLiteral("lost"));
    // With the selection at -1, leaving the field must keep the earlier "title".
    m.SDescField_LostFocus();
    EXPECT_EQ(albumModel.sdesc[2], QStringLiteral("title"));
}

TEST_F(EditFields, CopyButtonsCopyBetweenShortAndLong)
{
    Main& m = albumShowing(0);
    m.SDescField->setText(QStringLiteral("short one"));
    // The short field is copied into the long field and also stored into row 0's long description.
    m.ShortToLongButton->click();
    EXPECT_EQ(m.DescField->toPlainText(), QStringLiteral("short one"));
    EXPECT_EQ(albumModel.desc[0], QStringLiteral("short one"));
    m.DescField->setPlainText(QStringLiteral("long one"));
    // The copy in the other direction stores the short description and updates cell 5 as well.
    m.LongToShortButton->click();
    EXPECT_EQ(m.SDescField->text(), QStringLiteral("long one"));
    EXPECT_EQ(albumModel.sdesc[0], QStringLiteral("long one"));
    EXPECT_EQ(m.OrderBox->Cell(0, 5), QStringLiteral("long one"));
}

TEST_F(EditFields, ChangeTakesTheNameFromItsOwnPage)
{
    Main& m = albumShowing(1);
    m.NewNameField->setText(QStringLiteral("advanced.jpg"));
    m.NewNameField1->setText(QStringLiteral("simple.jpg"));
    // The simple page's button takes its name from NewNameField1 and ignores "advanced.jpg" in
    // NewNameField.
    m.NewNameButton1->click();
    EXPECT_EQ(albumModel.contents[1], QStringLiteral("simple.jpg"));
    EXPECT_EQ(m.OrderBox->Cell(1, 0), QStringLiteral("simple.jpg"));
    // The panel shows the renamed image again, on both pages.
    EXPECT_EQ(m.NewNameField->text(), QStringLiteral("simple.jpg"));
    m.NewNameField->setText(QStringLiteral("advanced.jpg"));
    m.NewNameButton->click();
    EXPECT_EQ(albumModel.contents[1], QStringLiteral("advanced.jpg"));
    // Renaming keeps row 1 selected in both the model and the list.
    EXPECT_EQ(albumModel.lb, 1);
    EXPECT_EQ(m.OrderBox->ListIndex(), 1);
}
