// The album run as a user meets it: Create, the progress window, Cancel at
// every stage of a build, the step strip, and a second Create or a quit while
// a build runs.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>

#include "builder/builderrors.h"
#include "builder/driver.h"
#include "builder/imagepipeline.h"
#include "builder/stages.h"
#include "buildfixture.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "platform/filewriter.h"
#include "settings/vars.h"

using AlbumRunTest = BuildTest;

TEST_F(AlbumRunTest, ProgressWindowFormAndPlacement)
{
    ProgressWin& p = ProgressWin::instance();
    EXPECT_TRUE(p.isVisible()); // visible once made
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Current Progress ..."));
    EXPECT_EQ(p.size(), QSize(600, 200));
    EXPECT_EQ(p.minimumSize(), p.maximumSize()); // not resizable
    EXPECT_FALSE(p.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(p.windowFlags() & Qt::WindowMinimizeButtonHint);

    struct Geometry {
        QWidget* control;
        QRect rect;
    } controls[] = {
        {p.BuildProgressBar, {13, 79, 312, 21}}, {p.PCanvas, {356, 14, 100, 100}},
        {p.HeadingText, {13, 7, 312, 56}},   {p.UpdateText, {13, 109, 312, 20}},
        {p.subUpdateText, {13, 135, 312, 20}}, {p.CreditText, {94, 169, 242, 20}},
        {p.CancelButton, {13, 169, 69, 20}},
    };
    for (const Geometry& g : controls)
        EXPECT_EQ(g.control->geometry(), g.rect) << g.control->metaObject()->className();
    EXPECT_EQ(p.HeadingText->text(), QStringLiteral("Creating Web Album..."));
    EXPECT_EQ(p.CancelButton->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(p.CancelButton->isDefault());
    EXPECT_EQ(p.BuildProgressBar->maximum(), 100);
    EXPECT_EQ(p.BuildProgressBar->value(), 0);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(p.pos().x(), screen.x() + (screen.width() - 600) / 2);
    EXPECT_EQ(p.pos().y(), screen.y() + (screen.height() - 200) / 2 - 50);

    p.UpdateText->setText(QStringLiteral("File #3 of 23"));
    p.subUpdateText->setText(QStringLiteral("Creating Thumbnail file in Thumbnail Folder"));
    p.BuildProgressBar->setValue(40);
    QImage thumb(100, 75, QImage::Format_RGB32);
    thumb.fill(QColor(0x4d, 0x83, 0x9a));
    p.PCanvas->setBackdrop(thumb);
    EXPECT_TRUE(fw::saveScreenshot(&p, screenshotPath(QStringLiteral("progresswin.png"))));
}

TEST_F(AlbumRunTest, CancelSetsTheFlagClosesTheWindowAndKeepsItAway)
{
    ProgressWin::instance().CancelButton->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(vars.cancelEverything);
    EXPECT_FALSE(ProgressWin::exists());
    // Progress written after the cancel does not bring a window back.
    ProgressWin::instance().UpdateText->setText(QStringLiteral("File #2 of 3"));
    ProgressWin::instance().Show();
    EXPECT_FALSE(ProgressWin::instance().isVisible());
}

namespace {
struct RunCase {
    const char* name;
    const char* cancelAt; // moment at which Cancel is pressed ("" for none)
    int cancelIndex;
    bool slideShow;
    bool indexWritten;
    bool previewed;
    bool slideShowWritten;
};
} // namespace

TEST_F(AlbumRunTest, CancelAtEachStageOfABuild)
{
    const RunCase cases[] = {
        {"finished, slide show on", "", 0, true, true, true, true},
        {"finished, slide show off", "", 0, false, true, true, false},
        {"cancel before the second image", "image", 1, true, false, false, false},
        {"cancel after the last page, before the preview", "page", 0, true, true, false, false},
        {"cancel after the last test point", "preview", -1, true, true, true, false},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetPellivoState();
        SetUp();
        addImages(3);
        vars.SSShow = c.slideShow;
        builder::observer = [&](const QString& moment, int index) {
            moments << moment + QLatin1Char(':') + QString::number(index);
            if (moment == QLatin1String(c.cancelAt) && index == c.cancelIndex)
                ProgressWin::instance().CancelButton_Action();
        };
        createAndWait();
        EXPECT_EQ(QFile::exists(out + QStringLiteral("/index.html")), c.indexWritten);
        EXPECT_EQ(fw::Dialogs::get().opened().size(), c.previewed ? 1 : 0);
        EXPECT_EQ(moments.contains(QStringLiteral("slideshow:-1")), c.slideShowWritten);
        // The thread closes the window on every way out.
        EXPECT_FALSE(ProgressWin::exists());
        EXPECT_EQ(vars.cancelEverything, QByteArray(c.cancelAt).size() > 0);
    }
}

TEST_F(AlbumRunTest, BuildStoppedByACheckWritesNoSlideShow)
{
    vars.SSShow = true; // and no images
    createAndWait();
    EXPECT_FALSE(moments.contains(QStringLiteral("slideshow:-1")));
    EXPECT_FALSE(ProgressWin::exists());
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 1);
}

TEST_F(AlbumRunTest, CreateClearsAnEarlierCancelAndClosesAnOldProgressWindow)
{
    addImages(2);
    vars.cancelEverything = true;
    ProgressWin::instance();
    Main& m = Main::instance();
    albumModel.FMaxWidth = 300;
    m.StartButton_Action();
    EXPECT_FALSE(ProgressWin::exists());
    EXPECT_FALSE(vars.cancelEverything);
    EXPECT_EQ(albumModel.FMaxWidth, 0);
    createAndWait();
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/index.html")));
    EXPECT_EQ(fw::Dialogs::get().opened().size(), 1);
}

TEST_F(AlbumRunTest, StepStripBuildsOnTheInterfaceThreadWithTheSlideShow)
{
    addImages(2);
    vars.cancelEverything = true; // left from a cancelled build
    Main& m = Main::instance();
    EXPECT_FALSE(m.stepCreate_MouseDown(5, 5));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/index.html")));
    // The image pages link the slide show, so this build writes it too.
    EXPECT_TRUE(moments.contains(QStringLiteral("slideshow:-1")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/slideshow.html")));
    EXPECT_FALSE(m.BuildThread->isRunning());
    // Hidden, not closed.
    ASSERT_TRUE(ProgressWin::exists());
    EXPECT_FALSE(ProgressWin::instance().isVisible());
}

TEST_F(AlbumRunTest, CreateDuringABuildStartsNoSecondBuild)
{
    addImages(3);
    Main& m = Main::instance();
    builder::BuildEnd nested = builder::BuildEnd::Completed;
    builder::observer = [&](const QString& moment, int index) {
        moments << moment + QLatin1Char(':') + QString::number(index);
        if (moment == QLatin1String("image") && index == 1) {
            m.StartButton_Action();
            m.stepCreateArrow_MouseDown(1, 1);
            nested = builder::CreatePageRegular();
        }
    };
    createAndWait();
    EXPECT_EQ(nested, builder::BuildEnd::Busy);
    EXPECT_EQ(moments.count(QStringLiteral("image:0")), 1);
    EXPECT_EQ(moments.count(QStringLiteral("page:0")), 1);
    EXPECT_EQ(fw::Dialogs::get().opened().size(), 1);
    EXPECT_FALSE(vars.cancelEverything);
}

TEST_F(AlbumRunTest, ClosingTheMainWindowDuringABuildCancelsIt)
{
    addImages(3);
    Main& m = Main::instance();
    m.show();
    builder::observer = [&](const QString& moment, int index) {
        moments << moment + QLatin1Char(':') + QString::number(index);
        if (moment == QLatin1String("image") && index == 1)
            m.close();
    };
    createAndWait();
    EXPECT_TRUE(vars.cancelEverything);
    EXPECT_FALSE(moments.contains(QStringLiteral("image:2")));
    EXPECT_TRUE(fw::Dialogs::get().opened().isEmpty());
    EXPECT_FALSE(ProgressWin::exists());
}

TEST_F(AlbumRunTest, AtMostThreeErrorMessagesPerBuild)
{
    for (int i = 1; i <= 4; ++i)
        builder::reportError(QStringLiteral("Error %1").arg(i));
    EXPECT_EQ(fw::Dialogs::get().messages(),
              (QStringList{QStringLiteral("Error 1"), QStringLiteral("Error 2"),
                           QStringLiteral("TooManyErrors additional messages supressed"),
                           QStringLiteral("Error 3")}));
    EXPECT_EQ(vars.TooManyErrors, 3);
}

TEST_F(AlbumRunTest, YieldGivesTheEventLoopATurnButNotOnEveryCall)
{
    int turns = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
    ticker.start(0);
    QElapsedTimer t;
    t.start();
    int calls = 0;
    while (t.elapsed() < 200) {
        builder::yield();
        ++calls;
    }
    EXPECT_GT(turns, 0);
    // A turn at most every 15 ms or so: far fewer turns than calls.
    EXPECT_LT(turns, 40);
    EXPECT_GT(calls, 1000);
}

TEST_F(AlbumRunTest, ClickingCancelStopsTheBuildAtItsNextCheck)
{
    addImages(5);
    builder::observer = [&](const QString& moment, int index) {
        moments << moment + QLatin1Char(':') + QString::number(index);
        if (moment == QLatin1String("image") && index == 1) {
            ProgressWin::instance().CancelButton->click();
            QCoreApplication::processEvents(); // the build's next turn of the event loop
        }
    };
    createAndWait();
    EXPECT_TRUE(vars.cancelEverything);
    EXPECT_EQ(moments, (QStringList{QStringLiteral("image:0"), QStringLiteral("image:1")}));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/index.html")));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/img1jpg.html"))); // the image in hand is finished
    EXPECT_FALSE(ProgressWin::exists());
}

TEST_F(AlbumRunTest, TheCancelClickSetsTheFlagBeforeTheEventLoopTurnsAgain)
{
    addImages(4);
    bool setByTheClick = false;
    builder::observer = [&](const QString& moment, int index) {
        moments << moment + QLatin1Char(':') + QString::number(index);
        if (moment == QLatin1String("image") && index == 1) {
            ProgressWin::instance().CancelButton->click();
            // No turn of the event loop since the click.
            setByTheClick = vars.cancelEverything;
        }
    };
    createAndWait();
    EXPECT_TRUE(setByTheClick);
    EXPECT_EQ(moments, (QStringList{QStringLiteral("image:0"), QStringLiteral("image:1")}));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/img1jpg.html"))); // the image in hand is finished
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/img2jpg.html")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/index.html")));
    EXPECT_FALSE(ProgressWin::exists());
}

namespace {
// Counts the paints of one control.
struct PaintCount : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++n;
        return false;
    }
};

// Serves the event loop until `done` holds (or a long while has passed).
template <typename F>
bool serveUntil(F done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

struct IntervalScope {
    explicit IntervalScope(int ms) : old(ProgressWin::paintIntervalMs) { ProgressWin::paintIntervalMs = ms; }
    ~IntervalScope() { ProgressWin::paintIntervalMs = old; }
    int old;
};
} // namespace

// However often a build refreshes the progress window, a shown window paints
// at most once an interval: here one interval lasts the whole build.
TEST_F(AlbumRunTest, TheProgressWindowPaintsAtMostOnceAnIntervalDuringABuild)
{
    const IntervalScope interval(3600 * 1000);
    addImages(12);
    PaintCount paints;
    QStringList texts;
    builder::observer = [&](const QString& moment, int index) {
        if (moment != QLatin1String("image"))
            return;
        ProgressWin& p = ProgressWin::instance();
        if (index == 0) {
            // On the screen and painted once before the first image.
            ASSERT_TRUE(serveUntil([&] { return p.testAttribute(Qt::WA_Mapped); }));
            p.Refresh();
            p.UpdateText->installEventFilter(&paints);
        }
        texts << p.UpdateText->text();
    };
    createAndWait();
    EXPECT_EQ(paints.n, 0);
    // The controls took every text all the same.
    EXPECT_EQ(texts.value(11), QStringLiteral("File #11 of 12"));
}

// A Refresh within the interval is painted when the interval is up, so the
// last state shows; with nothing more to paint the window is released.
TEST_F(AlbumRunTest, TheProgressWindowPaintsItsLastStateWhenTheIntervalIsUp)
{
    const IntervalScope interval(50);
    ProgressWin& p = ProgressWin::instance();
    ASSERT_TRUE(serveUntil([&] { return p.testAttribute(Qt::WA_Mapped); }));
    PaintCount paints;
    p.UpdateText->installEventFilter(&paints);
    p.Refresh();
    EXPECT_EQ(paints.n, 1);
    p.UpdateText->setText(QStringLiteral("File #2 of 2"));
    p.Refresh();
    EXPECT_EQ(paints.n, 1);
    EXPECT_TRUE(serveUntil([&] { return paints.n >= 2; }));
    EXPECT_TRUE(serveUntil([&] { return p.updatesEnabled(); }));
    p.UpdateText->removeEventFilter(&paints);
}

TEST_F(AlbumRunTest, TheBuildOwnsItsPictureWorkersAndEndsThemWithItself)
{
    addImages(4);
    const quint64 stagedBefore = filewriter::committedStagedCount();
    int withWorkers = 0;
    builder::observer = [&](const QString& moment, int index) {
        if (moment == QLatin1String("image") && imagework::Pipeline::current())
            ++withWorkers;
        if (moment == QLatin1String("image") && index == 2)
            ProgressWin::instance().CancelButton_Action();
    };
    createAndWait();
    EXPECT_EQ(withWorkers, 3);
    // Cancelled: the workers and every picture they held are gone.
    EXPECT_EQ(imagework::Pipeline::current(), nullptr);
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/img2jpg.html"))); // the image in hand is finished
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/img3jpg.html")));
    // The files the workers wrote ahead for the entry after it are gone with
    // them: only finished pictures stand in the folders.
    for (const char* folder : {"/images", "/thumbnails"}) {
        const QStringList files = QDir(out + QLatin1String(folder))
                                      .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        EXPECT_EQ(files, (QStringList{"img0.jpg", "img1.jpg", "img2.jpg"})) << folder;
    }
    // The workers wrote and synced the finished entries' pictures; the build
    // thread only put them in place.
    EXPECT_EQ(filewriter::committedStagedCount() - stagedBefore, 6u);
}
