// The main window's form as a user meets it: sizes, edge locks, the two edit
// pages, the Return key, hover hints and screenshots.
#include <QCoreApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

#include "framework/screenshot.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"
#include "settings/builtintexts.h"
#include "support/fixture.h"

using MainForm = PellivoTest;

namespace {

// Resizes the window so that its content area gets w x h (or the nearest size
// the window allows).
void resizeContent(Main& m, int w, int h)
{
    // The window is taller than its content area by a fixed amount, so adding it back lets callers
    // speak in content sizes; when the window clamps the request to its limits, Content ends at
    // the clamped size instead.
    const int extra = m.height() - m.Content->height();
    m.resize(w, h + extra);
    // Lets the resize and the controls' repositioning run before the caller reads any geometry.
    QCoreApplication::processEvents();
}

// Shows all eight pieces at once, as the intro animation leaves them after its last tick, so a
// screenshot taken right away has the whole strip.
void showStepStrip(Main& m)
{
    for (fw::Canvas* c : {m.stepAddImages, m.stepAddImagesArrow, m.stepOrganize, m.stepOrganizeArrow, m.stepHeaderFooter,
                          m.stepHeaderFooterArrow, m.stepCreate, m.stepCreateArrow})
        c->show();
}

} // namespace

// The limits are set on the window, not on Content, so both heights carry the same extra: content
// may range from 710 x 550 up to 2100 x 2100.
TEST_F(MainForm, OpensAtItsDesignedSizeWithinItsLimits)
{
    Main& m = Main::instance();
    m.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(m.Content->size(), QSize(710, 592));
    const int extra = m.height() - m.Content->height();
    EXPECT_EQ(m.minimumSize(), QSize(710, 550 + extra));
    EXPECT_EQ(m.maximumSize(), QSize(2100, 2100 + extra));
}

TEST_F(MainForm, ControlsFollowTheirEdgeLocks)
{
    Main& m = Main::instance();
    m.show();
    struct Case {
        int w, h; // requested content size
        int W, H; // content size the window allows
    };
    // The first three sizes fit the limits; 3000 x 2600 is clamped to the maximum 2100 x 2100 and
    // 500 x 400 to the minimum 710 x 550.
    const Case cases[] = {{710, 550, 710, 550}, {710, 592, 710, 592}, {1400, 900, 1400, 900},
                          {3000, 2600, 2100, 2100}, {500, 400, 710, 550}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.w).arg(c.h).toStdString());
        resizeContent(m, c.w, c.h);
        ASSERT_EQ(m.Content->size(), QSize(c.W, c.H));
        // Offsets from the designed 710 x 592; at the minimum, dw = 0 and dh = -42, so a
        // bottom-locked control such as StartButton moves from top 531 to 489.
        const int dw = c.W - 710, dh = c.H - 592;
        // Locked on all four edges, so it takes the whole change in width and height.
        EXPECT_EQ(m.OrderBox->geometry(), QRect(16, 123, 681 + dw, 192 + dh)); // stretches
        EXPECT_EQ(m.PCanvas->geometry(), QRect(467 + dw, 351 + dh, 231, 148));  // right and bottom
        // Right and bottom locked: it keeps its size and its distance from the lower right corner.
        EXPECT_EQ(m.StartButton->geometry(), QRect(608 + dw, 531 + dh, 85, 40));
        EXPECT_EQ(m.StepNumber3->geometry(), QRect(585 + dw, 537 + dh, 16, 23));
        EXPECT_EQ(m.PreviewMovieButton->geometry(), QRect(519 + dw, 493 + dh, 172, 30));
        // The hint line grew downwards for its longest hints, and stays in
        // its pad's frame however wide the window is.
        EXPECT_EQ(m.creatingthumbnailtext->geometry().topLeft(), QPoint(317, 538 + dh));
        // The width never takes dw, so the hint line does not spread past its pad however wide the
        // window grows.
        EXPECT_EQ(m.creatingthumbnailtext->width(), 245);
        // On failure the message prints both bottoms, showing by how much the hint line overhangs
        // its pad.
        EXPECT_TRUE(m.GroupBoxx[6]->geometry().contains(m.creatingthumbnailtext->geometry()))
            << m.creatingthumbnailtext->geometry().bottom() << " " << m.GroupBoxx[6]->geometry().bottom();
        // Locked right and top: x follows dw while y stays at 15.
        EXPECT_EQ(m.stepCreateArrow->geometry(), QRect(665 + dw, 15, 31, 100));      // step strip
        EXPECT_EQ(m.VersionText->geometry(), QRect(138 + dw, 93, 150, 21));
        // Locked left and bottom: x and size stay, only y follows dh.
        EXPECT_EQ(m.EditPagePanel->geometry(), QRect(8, 320 + dh, 456, 199));     // left and bottom
        EXPECT_EQ(m.GroupBoxx[6]->geometry(), QRect(7, 518 + dh, 562, 58));
        EXPECT_EQ(m.DeleteBevelButton->geometry(), QRect(22, 540 + dh, 35, 31));
        EXPECT_EQ(m.UpBevelButton->geometry(), QRect(273, 539 + dh, 35, 31));
        // Left and right locked inside the panel: it widens with dw while the panel around it
        // keeps its width of 456.
        EXPECT_EQ(m.GroupBoxx[1]->geometry(), QRect(15, 330 + dh, 440 + dw, 181));
        EXPECT_EQ(m.DescField1->geometry(), QRect(103, 355 + dh, 341 + dw, 72));
        EXPECT_EQ(m.AdvancedEditButton->geometry(), QRect(467 + dw, 320 + dh, 177, 22));
        EXPECT_EQ(m.rotate0Button->geometry(), QRect(519 + dw, 505 + dh, 28, 18));
        // Locked left and top, so no case moves it.
        EXPECT_EQ(m.IFButton->geometry(), QRect(213, 15, 90, 22));             // left and top
        EXPECT_EQ(m.OutButton->geometry(), QRect(214, 47, 90, 20));
    }
}

TEST_F(MainForm, StartsEmptyOnTheSimplePageWithHiddenDataControls)
{
    Main& m = Main::instance();
    m.show();
    // Page 0 is the simple page, holding DescField1; DescField lives on page 1, the advanced page.
    EXPECT_EQ(m.EditPagePanel->currentIndex(), 0);
    EXPECT_TRUE(m.DescField1->isVisible());
    EXPECT_FALSE(m.DescField->isVisible());
    EXPECT_FALSE(m.AdvancedEditButton->isChecked());
    // The rotation buttons act as one choice: only the no-rotation button starts checked.
    EXPECT_TRUE(m.rotate0Button->isChecked());
    EXPECT_FALSE(m.rotate90Button->isChecked() || m.rotate180Button->isChecked() || m.rotate270Button->isChecked());
    for (QLineEdit* f : {m.SDescField, m.NewNameField, m.NewNameField1})
        EXPECT_TRUE(f->text().isEmpty());
    EXPECT_TRUE(m.creatingthumbnailtext->text().isEmpty());
    EXPECT_FALSE(m.PreviewMovieButton->isVisible());
    // These controls hold data the program uses but never shows, so they stay hidden even though
    // they carry text.
    for (QWidget* hidden : std::initializer_list<QWidget*>{m.Basichtml, m.Basichtml1, m.DefaultConfig,
                                                         m.JSProtecttext, m.JSProtecttext1, m.OutField,
                                                         m.Upcustomcanvas, m.Leftcustomcanvas,
                                                         m.Rightcustomcanvas, m.DebugBox1})
        EXPECT_FALSE(hidden->isVisible());
    // Hidden as it is, the control already holds the built-in template at start.
    EXPECT_EQ(m.Basichtml->text(), builtin::Template());
    EXPECT_EQ(m.JSProtecttext1->text(), builtin::ProtectScript2());
    EXPECT_EQ(m.OrderBox->ListCount(), 0);
    // With no rows, the list reports no selection as -1 rather than 0.
    EXPECT_EQ(m.OrderBox->ListIndex(), -1);
    EXPECT_EQ(m.OrderBox->headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(m.OrderBox->headerItem()->text(1), QStringLiteral("Description"));
    // Columns 2 to 5 exist but stay hidden, so only Name and Description show.
    for (int c = 2; c < 6; ++c)
        EXPECT_TRUE(m.OrderBox->isColumnHidden(c)) << c;
    // Compared literally, including the backslash between the words.
    EXPECT_EQ(m.StaticTextx[0]->text(), QStringLiteral("Select the Images\\Movies"));
    EXPECT_EQ(m.GroupBoxx[0]->title(), QStringLiteral("Enter  the Description for each Picture"));
}

TEST_F(MainForm, AdvancedEditModeSwitchesThePages)
{
    Main& m = Main::instance();
    m.show();
    // The button toggles: the first click checks it and turns to page 1, the second unchecks it
    // and turns back to page 0.
    m.AdvancedEditButton->click();
    EXPECT_EQ(m.EditPagePanel->currentIndex(), 1);
    EXPECT_TRUE(m.DescField->isVisible());
    EXPECT_TRUE(m.SDescField->isVisible());
    EXPECT_FALSE(m.DescField1->isVisible());
    m.AdvancedEditButton->click();
    EXPECT_EQ(m.EditPagePanel->currentIndex(), 0);
    EXPECT_FALSE(m.SDescField->isVisible());
    // On the simple page this button stands where SDescField shows on the advanced page.
    EXPECT_TRUE(m.ExpandSDescButton1->isVisible());
}

TEST_F(MainForm, ReturnPressesCreateUnlessAControlTakesIt)
{
    Main& m = Main::instance();
    m.show();
    // Drops every slot of StartButton, so pressing Return counts clicks instead of starting a real
    // album creation.
    QObject::disconnect(m.StartButton, &QPushButton::clicked, nullptr, nullptr);
    int creates = 0;
    QObject::connect(m.StartButton, &QPushButton::clicked, [&] { ++creates; });

    QKeyEvent onWindow(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Sent straight to the window, with no control in the way.
    QCoreApplication::sendEvent(&m, &onWindow);
    EXPECT_EQ(creates, 1);
    // A one-line field lets Return through; a text area keeps it as a new line.
    m.AdvancedEditButton->click();
    QKeyEvent inField(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // The one-line field does not keep Return, so it reaches the window and presses Create a
    // second time.
    QCoreApplication::sendEvent(m.NewNameField, &inField);
    EXPECT_EQ(creates, 2);
    QKeyEvent inArea(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // The text area keeps Return, so the count stays at 2.
    QCoreApplication::sendEvent(m.DescField, &inArea);
    EXPECT_EQ(creates, 2);
}

TEST_F(MainForm, HoverHintsShowInTheStatusLineAndLeaveEmptiesIt)
{
    Main& m = Main::instance();
    m.show();
    struct Case {
        QWidget* control;
        const char* hint;
    };
    const Case cases[] = {
        {m.NewNameField1, "The file name for the current image"},
        {m.DescField, "This is the images long description"},
        {m.rotate90Button, "Rotate the image 90 degrees"},
        {m.rotate0Button, "No rotation"},
        {m.ToAllButton, "Change the all images short or long description to match current"},
        {m.DeleteBevelButton, "Delete"},
        {m.LeftBevelButton, "Previous Picture"},
        {m.OrderBox, "The list of current images"},
    };
    for (const Case& c : cases) {
        // The positions only need to lie inside the control; entering alone sets the hint.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(c.control, &enter);
        EXPECT_EQ(m.creatingthumbnailtext->text(), QString::fromLatin1(c.hint));
        // Overwriting the line shows that leaving empties it whatever it holds, not just the hint
        // that was set.
        m.creatingthumbnailtext->setText(QStringLiteral("something else"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(c.control, &leave);
        EXPECT_TRUE(m.creatingthumbnailtext->text().isEmpty()) << c.hint;
    }
}

TEST_F(MainForm, Screenshots)
{
    // Points the picture lookups at the source tree, so the step pieces and buttons draw their
    // real pictures.
    res::setFolder(QStringLiteral(PELLIVO_SOURCE_ROOT "/resources/pictures"));
    Main& m = Main::instance();
    m.show();
    showStepStrip(m); // as the intro animation leaves it
    QCoreApplication::processEvents();
    EXPECT_TRUE(fw::saveScreenshot(&m, screenshotPath(QStringLiteral("main_first_size.png"))));
    // Content grows to 1000 x 700, that is dw = 290 and dh = 108 from the designed size.
    resizeContent(m, 1000, 700);
    EXPECT_TRUE(fw::saveScreenshot(&m, screenshotPath(QStringLiteral("main_widened_simple.png"))));
    // Taken after widening, so the advanced page is shown at the larger size too.
    m.AdvancedEditButton->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fw::saveScreenshot(&m, screenshotPath(QStringLiteral("main_widened_advanced.png"))));
}
