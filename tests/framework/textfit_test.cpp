// The fit check sees what a reader sees: captions covered by the fields
// beside them, cut list rows, pop-up items and short fields; fitting the
// window then gives each of them its room, keeping places and order.
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QWidget>

#include "framework/textfit.h"
#include "support/fixture.h"

using TextFit = PellivoTest;

namespace {

bool names(const QStringList& problems, const QString& what)
{
    for (const QString& p : problems)
        if (p.contains(what))
            return true;
    return false;
}

} // namespace

TEST_F(TextFit, InputsAndTheirNeighboursAreCheckedAndFitted)
{
    QWidget window;
    window.setFixedSize(400, 200);
    // A caption that grew for its text into the field beside it.
    auto* caption = new QLabel(QStringLiteral("Home URL Link"), &window);
    caption->setGeometry(10, 10, 110, 20);
    auto* url = new QLineEdit(&window);
    url->setGeometry(85, 10, 267, 22);
    // Two short fields for one word each, on one row, too low for the font.
    auto* next = new QLineEdit(QStringLiteral("Previous"), &window);
    next->setGeometry(10, 50, 20, 12);
    auto* page = new QLineEdit(QStringLiteral("Page"), &window);
    page->setGeometry(34, 50, 30, 16);
    // A pop-up narrower than its longest item, free space on its right.
    auto* popup = new QComboBox(&window);
    popup->addItems({QStringLiteral("Above"), QStringLiteral("Preformatted text (Pre)")});
    popup->setGeometry(10, 80, 60, 22);
    // A sidebar of the program's own words, one entry too long for it.
    auto* sidebar = new QTreeWidget(&window);
    sidebar->setHeaderHidden(true);
    auto* folder = new QTreeWidgetItem(sidebar, {QStringLiteral("Options")});
    new QTreeWidgetItem(folder, {QStringLiteral("Arrows and templates")});
    folder->setExpanded(true);
    sidebar->setGeometry(300, 110, 70, 80);
    auto* right = new QWidget(&window);
    right->setGeometry(380, 140, 10, 20);

    window.show();
    QCoreApplication::processEvents();
    const QStringList before = fw::textFitProblems(&window);
    EXPECT_TRUE(names(before, QStringLiteral("\"Home URL Link\" at"))) << before.join('\n').toStdString();
    EXPECT_TRUE(names(before, QStringLiteral("\"Previous\": text needs"))) << before.join('\n').toStdString();
    EXPECT_TRUE(names(before, QStringLiteral("\"Page\": text needs"))) << before.join('\n').toStdString();
    EXPECT_TRUE(names(before, QStringLiteral("in height"))) << before.join('\n').toStdString();
    EXPECT_TRUE(names(before, QStringLiteral("item \"Preformatted text (Pre)\""))) << before.join('\n').toStdString();
    EXPECT_TRUE(names(before, QStringLiteral("row \"Arrows and templates\""))) << before.join('\n').toStdString();

    fw::widenToShowRows(sidebar);
    fw::fitTexts(&window);
    QCoreApplication::processEvents();
    const QStringList after = fw::textFitProblems(&window);
    EXPECT_TRUE(after.isEmpty()) << after.join('\n').toStdString();
    // Places and order stay: the caption starts where it did, the field
    // right of it keeps its right edge, the second word field still follows
    // the first, and what stood right of the sidebar moved with its edge.
    EXPECT_EQ(caption->x(), 10);
    EXPECT_EQ(url->geometry().right(), 351);
    EXPECT_GT(page->x(), next->geometry().right());
    EXPECT_EQ(popup->x(), 10);
    EXPECT_GT(right->x(), sidebar->geometry().right());
    EXPECT_GT(window.width(), 400);
}

// A pop-up whose row is full on the right grows into free space on its left.
TEST_F(TextFit, APopUpAtTheEdgeGrowsLeftwards)
{
    QWidget window;
    window.setFixedSize(300, 60);
    auto* popup = new QComboBox(&window);
    popup->addItems({QStringLiteral("File Name"), QStringLiteral("File Name without extension")});
    popup->setGeometry(150, 10, 80, 22);
    auto* insert = new QLabel(QStringLiteral("Insert"), &window);
    insert->setGeometry(235, 10, 60, 22);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(fw::textFitProblems(&window).isEmpty());
    fw::fitTexts(&window);
    EXPECT_TRUE(fw::textFitProblems(&window).isEmpty()) << fw::textFitProblems(&window).join('\n').toStdString();
    EXPECT_EQ(popup->geometry().right(), 229);
    EXPECT_EQ(insert->x(), 235);
}
