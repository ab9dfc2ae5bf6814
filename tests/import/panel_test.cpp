// The description options panel: its rules, the order string it composes and
// reads back, and its state kept between openings of both windows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "framework/dialogs.h"
#include "import/addimages.h"
#include "import/iphotowin.h"
#include "importtools.h"
#include "mainwindow/main.h"
#include "settings/vars.h"
#include "support/fixture.h"

using OptionsPanelTest = PellivoTest;

namespace {

// The six pop-ups' item indexes in the order FN FS WH CD FT Cu.
QList<int> positions(const OptionsPanel& p)
{
    // Indexes are one less than the position a pop-up shows, so the fresh panel's {0, 1, 2, 3, 4,
    // 5} reads as positions 1 to 6.
    return {p.OrderFN->currentIndex(), p.OrderFS->currentIndex(), p.OrderWH->currentIndex(),
            p.OrderCD->currentIndex(), p.OrderFT->currentIndex(), p.OrderCu->currentIndex()};
}

// Appends one character per setText call, so the panel sees one text change for each character, as
// it would from typing, rather than the whole word at once.
void typeText(QLineEdit* field, const QString& text)
{
    for (const QChar c : text)
        field->setText(field->text() + c);
}

} // namespace

TEST_F(OptionsPanelTest, FirstOpeningShowsNoneWithEveryPopupDisabled)
{
    OptionsPanel& p = *AddImages::instance().Panel;
    EXPECT_TRUE(p.NoneBox->isChecked());
    for (QComboBox* c : {p.OrderFN, p.OrderFS, p.OrderWH, p.OrderCD, p.OrderFT, p.OrderCu})
        EXPECT_FALSE(c->isEnabled());
    // The pop-ups hold positions 1 to 6 in their fixed order even while disabled.
    EXPECT_EQ(positions(p), (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(p.CopyBox->isChecked());
    EXPECT_FALSE(p.SaveBox->isChecked());
    // The stored setting mirrors the ticked None box.
    EXPECT_TRUE(vars.FileNone);

    // Unticking None with nothing selected leaves it ticked.
    p.NoneBox->setChecked(false);
    EXPECT_TRUE(p.NoneBox->isChecked());
}

TEST_F(OptionsPanelTest, SetOrderComposesTheStringAndChecksThePositions)
{
    struct Case {
        const char* boxes;  // letters of the ticked attributes
        QList<int> shown;   // positions shown, "1" based, in the order of `boxes`
        const char* custom; // custom text, "" for none
        // One-based position of the custom text, read only when custom text is given.
        int customShown;
        const char* order;
        // Whether SetOrder accepts the positions; false expects bad set and the one message.
        bool passes;
    };
    const Case cases[] = {
        {"N", {1}, "", 0, "N", true},
        {"ND", {2, 1}, "", 0, "DN", true},
        {"SW", {1, 3}, "Trip", 2, "S*/*Trip*/*W", true},
        {"NS", {1, 1}, "", 0, "NS", false},
        {"NS", {1, 3}, "", 0, "NS", false},
        {"D", {2}, "", 0, "D", false},
    };
    AddImages& w = AddImages::instance();
    OptionsPanel& p = *w.Panel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // Clears recorded messages so messages() holds only this case's output.
        fw::Dialogs::get().reset();
        // Ticking None clears every box, the custom text and the pop-ups, so each case starts from
        // an empty selection.
        p.NoneBox->setChecked(true);
        const QString letters = QString::fromLatin1(c.boxes);
        for (int i = 0; i < letters.size(); ++i) {
            QCheckBox* box = nullptr;
            QComboBox* order = nullptr;
            switch (letters[i].unicode()) {
            case 'N': box = p.FileNameBox; order = p.OrderFN; break;
            case 'S': box = p.FileSizeBox; order = p.OrderFS; break;
            case 'D': box = p.FileCreationDate; order = p.OrderCD; break;
            case 'W': box = p.FileWHBox; order = p.OrderWH; break;
            }
            // The box is ticked first because ticking assigns the next free position; the next
            // line then overrides it with the case's position.
            box->setChecked(true);
            order->setCurrentIndex(c.shown[i] - 1);
        }
        if (*c.custom) {
            p.CustomBox->setText(QString::fromLatin1(c.custom));
            p.OrderCu->setCurrentIndex(c.customShown - 1);
        }
        w.Panel->SetOrder();
        // Refused cases expect the same letters, since the string is composed before the check
        // fails.
        EXPECT_EQ(albumModel.FileAddons, QString::fromLatin1(c.order));
        EXPECT_EQ(w.Panel->bad, !c.passes);
        const QStringList expected =
            c.passes ? QStringList{}
                     : QStringList{QStringLiteral("Make sure that the order is from 1 (being first) to 6 (being "
                                                  "last)\ror to your last selection")};
        EXPECT_EQ(importtools::messages(), expected);
    }
}

// CreateOrder reads FileAddons back into the pop-ups, with lower-case letters treated like upper
// case. Only the pop-ups named in the string move; the others keep their index. For example, "DN"
// puts CD at index 0 and FN at index 1, while FS, WH, FT and Cu stay at 1, 2, 4 and 5.
TEST_F(OptionsPanelTest, CreateOrderSetsThePopupsFromTheOrderString)
{
    struct Case {
        const char* order;
        const char* custom; // the custom text the window opened with
        QList<int> positions; // FN FS WH CD FT Cu
        const char* shownCustom;
    };
    const Case cases[] = {
        {"DN", "", {1, 1, 2, 0, 4, 5}, ""},
        {"nd", "", {0, 1, 2, 1, 4, 5}, ""},
        {"S*/*Trip*/*W", "Trip", {0, 0, 2, 3, 4, 1}, "Trip"},
        {"", "", {0, 1, 2, 3, 4, 5}, ""},
        // A custom text that held the mark is cut at it.
        {"N*/*a*/*b*/*", "a*/*b", {0, 1, 2, 3, 4, 1}, "a"},
        // Positions past the sixth move nothing.
        {"xxxxxxxN", "", {0, 1, 2, 3, 4, 5}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        resetPellivoState();
        vars.FileCustom = QString::fromLatin1(c.custom);
        AddImages& w = AddImages::instance();
        const QList<int> before = positions(*w.Panel);
        albumModel.FileAddons = QString::fromLatin1(c.order);
        const bool nameTicked = w.Panel->FileNameBox->isChecked();
        w.Panel->CreateOrder();
        QList<int> expected = c.positions;
        // For the empty string and the eighth-place N, nothing moves, so the check compares
        // against the indexes shown before the call rather than the table.
        if (QByteArray(c.order).isEmpty() || QByteArray(c.order) == "xxxxxxxN")
            expected = before;
        EXPECT_EQ(positions(*w.Panel), expected);
        EXPECT_EQ(w.Panel->CustomBox->text(), QString::fromLatin1(c.shownCustom));
        // CreateOrder sets positions only and ticks or unticks no box.
        EXPECT_EQ(w.Panel->FileNameBox->isChecked(), nameTicked); // no box changes
        AddImages::destroyInstance();
    }
}

TEST_F(OptionsPanelTest, WorkedExampleNumbersAsTheUserTicksAndStoresAtClose)
{
    OptionsPanel& p = *AddImages::instance().Panel;
    p.FileSizeBox->setChecked(true);
    EXPECT_EQ(p.OrderFS->currentText(), "1");
    EXPECT_FALSE(p.NoneBox->isChecked());
    p.FileNameBox->setChecked(true);
    EXPECT_EQ(p.OrderFN->currentText(), "2");
    typeText(p.CustomBox, QStringLiteral("Holiday"));
    EXPECT_EQ(p.OrderCu->currentText(), "3");
    EXPECT_TRUE(p.OrderCu->isEnabled());
    p.FileSizeBox->setChecked(false);
    EXPECT_EQ(p.OrderFN->currentText(), "1");
    EXPECT_EQ(p.OrderCu->currentText(), "2");
    EXPECT_FALSE(p.OrderFS->isEnabled());

    AddImages::Close();
    EXPECT_FALSE(AddImages::exists());
    EXPECT_TRUE(vars.FileName);
    EXPECT_FALSE(vars.FileSize);
    EXPECT_EQ(vars.FileCustom, "Holiday");
    EXPECT_FALSE(vars.FileNone);
    EXPECT_EQ(albumModel.FileAddons, "N*/*Holiday*/*");

    // Reopened, the panel shows the same; a refused order at close shows its
    // message, keeps the composed string, and the window still closes.
    OptionsPanel& again = *AddImages::instance().Panel;
    EXPECT_TRUE(again.FileNameBox->isChecked());
    EXPECT_EQ(again.CustomBox->text(), "Holiday");
    EXPECT_EQ(again.OrderFN->currentText(), "1");
    EXPECT_EQ(again.OrderCu->currentText(), "2");
    // This puts custom at 1 beside FN at 1, a repeat that Close refuses with one message.
    again.OrderCu->setCurrentIndex(0);
    AddImages::Close();
    EXPECT_FALSE(AddImages::exists());
    EXPECT_EQ(importtools::messages().size(), 1);
    EXPECT_EQ(albumModel.FileAddons, "N*/*Holiday*/*");
}

// The first typed character unticks None and gives custom position 1, and longer text keeps it.
// Ticking FN, FT and WH then takes positions 2, 3 and 4, while the unticked FS and CD keep their
// default indexes 1 and 3.
TEST_F(OptionsPanelTest, NoneClearsEverySelectionAndTypingUnticksIt)
{
    OptionsPanel& p = *AddImages::instance().Panel;
    p.CustomBox->setText(QStringLiteral("x"));
    EXPECT_FALSE(p.NoneBox->isChecked());
    EXPECT_EQ(p.CustomBox->text(), "x");
    EXPECT_EQ(p.OrderCu->currentIndex(), 0);
    p.CustomBox->setText(QStringLiteral("xy"));
    EXPECT_EQ(p.OrderCu->currentIndex(), 0);
    p.FileNameBox->setChecked(true);
    p.FileTypeBox->setChecked(true);
    p.FileWHBox->setChecked(true);
    EXPECT_EQ(positions(p), (QList<int>{1, 1, 3, 3, 2, 0}));
    // Emptying the custom text moves the others up.
    p.CustomBox->clear();
    // With custom gone, FN, FT and WH take positions 1, 2 and 3.
    EXPECT_EQ(positions(p)[0], 0);
    EXPECT_EQ(positions(p)[4], 1);
    EXPECT_EQ(positions(p)[2], 2);
    p.CustomBox->setText(QStringLiteral("z"));
    // None clears every box and the custom text, and disables all six pop-ups.
    p.NoneBox->setChecked(true);
    EXPECT_TRUE(p.NoneBox->isChecked());
    for (QCheckBox* b : {p.FileNameBox, p.FileSizeBox, p.FileWHBox, p.FileTypeBox, p.FileCreationDate})
        EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(p.CustomBox->text().isEmpty());
    for (QComboBox* c : {p.OrderFN, p.OrderFS, p.OrderWH, p.OrderCD, p.OrderFT, p.OrderCu})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(vars.FileNone);
}

TEST_F(OptionsPanelTest, ChoicesCarryFromOneWindowToTheOther)
{
    OptionsPanel& a = *AddImages::instance().Panel;
    a.FileCreationDate->setChecked(true);
    a.FileWHBox->setChecked(true);
    a.CopyBox->setChecked(false);
    AddImages::Close();
    EXPECT_EQ(albumModel.FileAddons, "DW");
    // Copy and Convert are both stored off.
    EXPECT_FALSE(vars.FileCopy);
    EXPECT_FALSE(vars.FileSave);

    OptionsPanel& b = *iphotowin::instance().Panel;
    EXPECT_TRUE(b.FileCreationDate->isChecked());
    EXPECT_TRUE(b.FileWHBox->isChecked());
    EXPECT_EQ(b.OrderCD->currentText(), "1");
    EXPECT_EQ(b.OrderWH->currentText(), "2");
    // Both Copy and Convert off: the batch window shows Copy Image ...
    EXPECT_TRUE(b.CopyBox->isChecked());
    EXPECT_FALSE(b.SaveBox->isChecked());
    b.CopyBox->setChecked(false);
    iphotowin::Close();
    // ... and the next Add Images window Convert Image to JPEG.
    OptionsPanel& c = *AddImages::instance().Panel;
    EXPECT_FALSE(c.CopyBox->isChecked());
    EXPECT_TRUE(c.SaveBox->isChecked());
}

TEST_F(OptionsPanelTest, AnEditedAlbumWithNoneAndAttributesOpensWithNoAttribute)
{
    // A stored None wins over the stored attributes and custom text, so the batch window opens
    // with no attribute and an empty custom field.
    vars.FileNone = true;
    vars.FileName = vars.FileSize = vars.FileWH = true;
    vars.FileCustom = QStringLiteral("c");
    OptionsPanel& p = *iphotowin::instance().Panel;
    for (QCheckBox* b : {p.FileNameBox, p.FileSizeBox, p.FileWHBox, p.FileTypeBox, p.FileCreationDate})
        EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(p.NoneBox->isChecked());
    EXPECT_TRUE(p.CustomBox->text().isEmpty());
}

TEST_F(OptionsPanelTest, AnEmptySelectionClearsAnEarlierRefusalAndStoresCopyAndConvert)
{
    AddImages& w = AddImages::instance();
    OptionsPanel& p = *w.Panel;
    p.FileNameBox->setChecked(true);
    p.FileSizeBox->setChecked(true);
    // This puts FS at position 1 beside FN, a repeat, so the first SetOrder is refused.
    p.OrderFS->setCurrentIndex(0);
    w.Panel->SetOrder();
    ASSERT_TRUE(w.Panel->bad);
    p.NoneBox->setChecked(true);
    p.SaveBox->setChecked(true);
    // With nothing selected, SetOrder clears bad and stores an empty string. The expected stored
    // values show that ticking Save leaves Copy stored off.
    w.Panel->SetOrder();
    EXPECT_FALSE(w.Panel->bad);
    EXPECT_TRUE(albumModel.FileAddons.isEmpty());
    EXPECT_TRUE(vars.FileSave);
    EXPECT_FALSE(vars.FileCopy);
}
