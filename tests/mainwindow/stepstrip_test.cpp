// The step strip: the intro animation tick by tick, the pictures and hints
// under the pointer, and the "Add Images" clicks.
#include <QCoreApplication>
#include <QEnterEvent>
#include <QTimer>

#include "framework/controls.h"
#include "framework/screenshot.h"
#include "import/addimages.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"
#include "support/fixture.h"

using StepStrip = PellivoTest;

namespace {

// The pieces in strip order: index i matches kStep[i], kResting[i] and the digit i + 1 in
// visible().
QList<fw::Canvas*> pieces(const Main& m)
{
    return {m.stepAddImages, m.stepAddImagesArrow, m.stepOrganize, m.stepOrganizeArrow,
            m.stepHeaderFooter, m.stepHeaderFooterArrow, m.stepCreate, m.stepCreateArrow};
}

// kStep holds each piece's picture while it is pointed at or just revealed; kResting holds the
// picture it keeps once the animation has ended or the pointer leaves.
const QList<QImage (*)()> kStep = {res::l350a, res::l350b, res::l350c, res::l350d,
                                   res::l350e, res::l350f, res::l350g, res::l350h};
const QList<QImage (*)()> kResting = {res::l350at, res::l350bt, res::l350ct, res::l350dt,
                                      res::l350et, res::l350ft, res::l350gt, res::l350ht};

// The visible pieces as a text: "1" for stepAddImages ... "8" for stepCreateArrow.
QString visible(const Main& m)
{
    // Goes by isHidden rather than isVisible, so it reads the strip correctly even before the
    // window is shown.
    QString shown;
    const QList<fw::Canvas*> all = pieces(m);
    for (int i = 0; i < all.size(); ++i)
        if (!all[i]->isHidden())
            shown += QString::number(i + 1);
    return shown;
}

} // namespace

TEST_F(StepStrip, TheIntroAnimationTickByTick)
{
    res::setFolder(QStringLiteral(PELLIVO_SOURCE_ROOT "/resources/pictures"));
    Main& m = Main::instance();
    // Opening hides the strip and starts the animation's timer.
    EXPECT_EQ(visible(m), QString());
    // Before the first tick the timer runs with its opening delay of 1100 ms.
    EXPECT_TRUE(m.animTimer->isActive());
    EXPECT_EQ(m.animTimer->interval(), 1100);
    EXPECT_EQ(m.AnimPlace, 0);

    struct Tick {
        const char* shown;
        int period;
    };
    // Each tick shows only the piece it reaches and hides the one before; step pieces wait 900 ms,
    // arrows 600 ms, and the last arrow 1500 ms before the closing tick.
    const Tick ticks[] = {{"1", 900}, {"2", 600}, {"3", 900}, {"4", 600},
                          {"5", 900}, {"6", 600}, {"7", 900}, {"8", 1500}};
    for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE(t);
        // Called directly instead of waiting on the timer, so the test does not depend on real
        // time.
        m.animTimer_Action();
        EXPECT_EQ(visible(m), QString::fromLatin1(ticks[t].shown));
        EXPECT_EQ(m.animTimer->interval(), ticks[t].period);
        EXPECT_TRUE(m.animTimer->isActive());
        EXPECT_EQ(m.AnimPlace, t + 1);
        // The piece shown carries its step picture.
        EXPECT_EQ(pieces(m)[t]->backdrop(), kStep[t]());
    }
    // The ninth tick shows all eight pieces with their resting pictures and stops the timer;
    // AnimPlace stays at 8.
    m.animTimer_Action();
    EXPECT_EQ(visible(m), QStringLiteral("12345678"));
    EXPECT_FALSE(m.animTimer->isActive());
    EXPECT_EQ(m.AnimPlace, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pieces(m)[i]->backdrop(), kResting[i]()) << i;
    // A later tick changes nothing.
    m.animTimer_Action();
    EXPECT_EQ(visible(m), QStringLiteral("12345678"));
    EXPECT_EQ(m.AnimPlace, 8);

    m.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fw::saveScreenshot(&m, screenshotPath(QStringLiteral("stepstrip_resting.png"))));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // Points at a piece after the animation has ended, so the second screenshot shows the step
    // picture against the resting strip.
    QCoreApplication::sendEvent(m.stepHeaderFooter, &enter);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fw::saveScreenshot(&m, screenshotPath(QStringLiteral("stepstrip_pointed.png"))));
}

TEST_F(StepStrip, PointingGivesTheStepPictureAndHintLeavingTakesThemAway)
{
    res::setFolder(QStringLiteral(PELLIVO_SOURCE_ROOT "/resources/pictures"));
    Main& m = Main::instance();
    // Each piece and the arrow after it share one hint.
    const char* hints[] = {"Click to Add Images", "Click to Add Images", "Click to Organize Images",
                           "Click to Organize Images", "Click to Enter a Header or Footer",
                           "Click to Enter a Header or Footer", "Click to Create the Album",
                           "Click to Create the Album"};
    // During the animation too: only the first piece is shown yet.
    m.animTimer_Action();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        fw::Canvas* c = pieces(m)[i];
        // Clearing the picture first proves that entering sets it, even on pieces the animation
        // has not reached.
        c->setBackdrop(QImage());
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(c, &enter);
        EXPECT_EQ(c->backdrop(), kStep[i]());
        EXPECT_EQ(m.creatingthumbnailtext->text(), QString::fromLatin1(hints[i]));
        // Leaving must empty the line even when something else has written to it since.
        m.creatingthumbnailtext->setText(QStringLiteral("written by something else"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(c, &leave);
        EXPECT_EQ(c->backdrop(), kResting[i]());
        EXPECT_TRUE(m.creatingthumbnailtext->text().isEmpty());
    }
}

TEST_F(StepStrip, AddImagesPiecesOpenTheAddImagesWindowOthersDoNothing)
{
    Main& m = Main::instance();
    // These pieces have no click handler at all, so clicking them does nothing.
    for (fw::Canvas* c : {m.stepOrganize, m.stepOrganizeArrow, m.stepHeaderFooter, m.stepHeaderFooterArrow})
        EXPECT_FALSE(c->onMouseDown) << "an organise or header piece answers a click";
    for (fw::Canvas* c : {m.stepAddImages, m.stepAddImagesArrow}) {
        ASSERT_TRUE(c->onMouseDown);
        // The handler returns false for the click and opens the Add Images window as it goes.
        EXPECT_FALSE(c->onMouseDown(QPoint(2, 2)));
        ASSERT_TRUE(AddImages::exists());
        EXPECT_TRUE(AddImages::instance().isVisible());
        // Closed each time, so the second piece is checked on opening the window afresh.
        AddImages::Close();
        QCoreApplication::processEvents();
    }
}
