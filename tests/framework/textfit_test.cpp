// The fit check sees what a reader sees: captions covered by the fields
// beside them, cut list rows, pop-up items and short fields; fitting the
// window then gives each of them its room, keeping places and order.
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QWidget>

#include "framework/controls.h"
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

// A label hidden when its window opens (a text only carried, a control of
// another state) does not grow the window; shown later it is fitted then.
TEST_F(TextFit, AHiddenLabelIsFittedWhenShown)
{
    QWidget window;
    window.resize(300, 120);
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("Line %1 of a text that is only carried").arg(i);
    auto* carried = new QLabel(lines.join(QLatin1Char('\n')), &window);
    carried->setGeometry(200, 10, 90, 15);
    carried->hide();
    fw::keepTextsFitted(&window);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(300, 120));

    carried->setText(QStringLiteral("Shown now, and longer than its place"));
    carried->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fw::textFitProblems(&window).isEmpty()) << fw::textFitProblems(&window).join('\n').toStdString();
}

// A text that would need more than the screen grows its window only to the
// screen's edge.
TEST_F(TextFit, AWindowGrowsNoFurtherThanItsScreen)
{
    QWidget window;
    window.resize(300, 100);
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    QString words;
    for (int i = 0; i < 1000; ++i)
        words += QStringLiteral("word ");
    auto* line = new QLabel(&window);
    line->setGeometry(10, 80, 280, 15);
    fw::makeRoomFor(line, {words});
    EXPECT_GT(window.height(), 100);
    EXPECT_LE(window.height(), room.height());
    EXPECT_LE(window.width(), room.width());
}

// Texts run together with what stands beside them: a caption flush against
// its field, a picture over a caption, a picture past its window's edge, a
// caption past its group's frame, a row under the end of a list that cannot
// scroll. Fitting moves the field clear and wraps the caption in its group.
TEST_F(TextFit, TextsKeepClearOfFieldsPicturesAndFrames)
{
    QWidget window;
    window.setFixedSize(400, 300);
    auto* caption = new QLabel(QStringLiteral("Right Arrow:"), &window);
    caption->setGeometry(10, 10, 100, 20);
    auto* field = new QLineEdit(&window);
    // One pixel from the caption's text.
    field->setGeometry(10 + fw::textBox(caption).right() + 2, 10, 200, 22);

    auto* title = new QLabel(QStringLiteral("Table with images"), &window);
    title->setGeometry(10, 50, 200, 20);
    QImage arrow(35, 32, QImage::Format_RGB32);
    arrow.fill(Qt::blue);
    auto* preview = new fw::Canvas(&window);
    preview->setGeometry(40, 60, 35, 32);
    preview->setBackdrop(arrow);
    auto* thumb = new fw::Canvas(&window);
    thumb->setGeometry(350, 250, 100, 100);
    QImage big(100, 100, QImage::Format_RGB32);
    big.fill(Qt::red);
    thumb->setBackdrop(big);

    auto* group = new QGroupBox(QStringLiteral("Thumbnail Image Options"), &window);
    group->setGeometry(10, 110, 200, 80);
    auto* inGroup = new QLabel(QStringLiteral("for the Thumbnail images of every page:"), &window);
    inGroup->setGeometry(100, 140, 100, 20);

    auto* days = new QTreeWidget(&window);
    days->setHeaderHidden(true);
    days->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int week = 1; week <= 6; ++week)
        new QTreeWidgetItem(days, {QStringLiteral("week %1").arg(week)});
    days->setGeometry(250, 10, 100, 60);

    window.show();
    QCoreApplication::processEvents();
    const QStringList before = fw::textFitProblems(&window);
    const char* const found[] = {
        "\"Right Arrow:\" at",          "touches QLineEdit",
        "covered by the picture of",     "picture 0,0 100x100 cut by its container",
        "runs past the frame of QGroupBox", "row \"week 6\" lies below the end",
    };
    for (const char* what : found)
        EXPECT_TRUE(names(before, QString::fromLatin1(what))) << what << "\n" << before.join('\n').toStdString();

    fw::fitTexts(&window);
    QCoreApplication::processEvents();
    const QStringList after = fw::textFitProblems(&window);
    EXPECT_FALSE(names(after, QStringLiteral("touches"))) << after.join('\n').toStdString();
    EXPECT_FALSE(names(after, QStringLiteral("runs past the frame"))) << after.join('\n').toStdString();
    EXPECT_EQ(inGroup->x(), 100);
    EXPECT_GT(field->x(), caption->x() + fw::textBox(caption).right() + 2);
}
