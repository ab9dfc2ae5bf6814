// Setting a control from code runs its handler as a user's change would.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWidget>

#include "framework/setvalue.h"
#include "support/fixture.h"

using SetValue = PellivoTest;

TEST_F(SetValue, ChoicesAlwaysRunTheirHandlerTextsOnlyOnAChange)
{
    QWidget parent;
    auto* box = new QCheckBox(&parent);
    auto* popup = new QComboBox(&parent);
    popup->addItems({"a", "b"});
    auto* field = new QLineEdit(&parent);
    auto* area = new QPlainTextEdit(&parent);
    int boxRuns = 0, popupRuns = 0, fieldRuns = 0, areaRuns = 0;
    fw::bindHandler(box, [&] { ++boxRuns; });
    fw::bindHandler(popup, [&] { ++popupRuns; });
    fw::bindHandler(field, [&] { ++fieldRuns; });
    fw::bindHandler(area, [&] { ++areaRuns; });
    fw::setState(box, false); // the value it already has
    fw::setState(box, true);
    fw::setIndex(popup, 0);
    fw::setIndex(popup, 5);   // past the last item: nothing selected
    fw::setText(field, "");
    fw::setText(field, "x");
    fw::setText(area, "");
    fw::setText(area, "y");
    EXPECT_EQ(boxRuns, 2);
    EXPECT_EQ(popupRuns, 2);
    EXPECT_EQ(popup->currentIndex(), -1);
    EXPECT_EQ(fieldRuns, 1);
    EXPECT_EQ(areaRuns, 1);
    box->click(); // the user's click runs it once too
    EXPECT_EQ(boxRuns, 3);
}

TEST_F(SetValue, AnExclusiveRadioButtonCanBeCleared)
{
    QWidget parent;
    auto* a = new QRadioButton(&parent);
    auto* b = new QRadioButton(&parent);
    int runs = 0;
    fw::bindHandler(a, [&] { ++runs; });
    fw::setState(a, true);
    EXPECT_TRUE(a->isChecked());
    fw::setState(a, false);
    EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(a->autoExclusive());
    EXPECT_EQ(runs, 2);
    b->click();
    fw::setState(a, true);
    EXPECT_FALSE(b->isChecked()); // still one group
}
