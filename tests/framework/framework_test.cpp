/*
 * Tests the widget framework through its public helpers: edge locks that keep controls at fixed
 * distances when a window resizes, window placement helpers, the dialog service, the guard around
 * failing code, the cooperative thread, single-instance windows, list box reordering, screenshots
 * and how real message boxes show text. The dialog service is one shared object from
 * fw::Dialogs::get(). In scripted mode it answers from a queue of prepared replies and records
 * each question and opened address. Tests that switch scripting off switch it back on before they
 * end, so the tests after them still get scripted answers.
 */
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/locks.h"
#include "framework/screenshot.h"
#include "framework/single.h"
#include "framework/thread.h"
#include "framework/window.h"
#include "support/fixture.h"

using FrameworkTest = PellivoTest;

TEST_F(FrameworkTest, EdgeLocksKeepDistancesOnResize)
{
    struct Case {
        const char* locks;
        QRect expected; // after growing the 400x300 window to 500x360
    };
    const QRect designed(20, 30, 100, 50);
    // The window grows by 100 wide and 60 high, and each lock string names the edges that keep
    // their distance. "TR" keeps the right gap, so x moves from 20 to 120. "LTR" keeps both side
    // gaps, so the width goes from 100 to 200. "LB" keeps the bottom gap, so y goes from 30 to 90.
    // "LTRB" also stretches the height from 50 to 110. "RB" moves both x and y.
    const Case cases[] = {
        {"LT", QRect(20, 30, 100, 50)},
        {"TR", QRect(120, 30, 100, 50)},
        {"LTR", QRect(20, 30, 200, 50)},
        {"LB", QRect(20, 90, 100, 50)},
        {"LTRB", QRect(20, 30, 200, 110)},
        {"RB", QRect(120, 90, 100, 50)},
    };
    fw::Window window(QStringLiteral("Locks"), 400, 300);
    std::vector<QWidget*> controls;
    for (const Case& c : cases) {
        auto* w = new QLabel(QString::fromLatin1(c.locks));
        fw::place(w, &window, designed.x(), designed.y(), designed.width(), designed.height(),
                  QString::fromLatin1(c.locks));
        controls.push_back(w);
    }
    window.show();
    window.resize(500, 360);
    // Runs the pending resize handling so the geometries read below are the ones after the resize.
    QApplication::processEvents();
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->geometry(), cases[i].expected) << cases[i].locks;
    // Shrinking back restores the designed rectangles.
    window.resize(400, 300);
    // Shrinking by the same amounts must undo each move and stretch exactly, so every control is
    // back at the designed rectangle.
    QApplication::processEvents();
    for (QWidget* w : controls)
        EXPECT_EQ(w->geometry(), designed);
}

TEST_F(FrameworkTest, WindowPlacements)
{
    // x is centred, 400 = (1000 - 200) / 2, while y is 300, which is above the centred 350.
    EXPECT_EQ(fw::Window::centredAboveMiddle(QRect(0, 0, 1000, 800), QSize(200, 100)), QPoint(400, 300));
    // x is centred within the area, 100 + (700 - 300) / 2 = 300, and y is the area's top, 50.
    EXPECT_EQ(fw::Window::atTopOf(QRect(100, 50, 700, 500), QSize(300, 100)), QPoint(300, 50));
}

TEST_F(FrameworkTest, ScriptedConfirmReturnsQueuedButtonAndRecordsQuestion)
{
    auto& d = fw::Dialogs::get();
    // The answer is queued before the question is asked. confirm takes it instead of showing a box
    // and records the question in asked().
    d.queue(QStringLiteral("Don't Save"));
    const QString chosen = d.confirm(QStringLiteral("Save changes?"), QStringLiteral("They are lost otherwise."),
                                     {QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Don't Save")});
    EXPECT_EQ(chosen, QStringLiteral("Don't Save"));
    ASSERT_EQ(d.asked().size(), 1);
    EXPECT_EQ(d.asked()[0].kind, QStringLiteral("confirm"));
    EXPECT_EQ(d.asked()[0].text, QStringLiteral("Save changes?"));
    EXPECT_EQ(d.asked()[0].buttons.size(), 3);
    // Without a queued answer the default (first) button is taken.
    EXPECT_EQ(d.confirm(QStringLiteral("Again?"), {}, {QStringLiteral("OK"), QStringLiteral("Cancel")}),
              QStringLiteral("OK"));
    // File dialogs: a queued path, then "" (cancel) once the queue is empty.
    d.queue(QStringLiteral("/tmp/x.alf"));
    EXPECT_EQ(d.saveFile(QStringLiteral("Save"), QStringLiteral("SavedAlbum.alf")), QStringLiteral("/tmp/x.alf"));
    // Nothing is queued, so the folder dialog returns an empty string, which is its result for
    // Cancel.
    EXPECT_EQ(d.selectFolder(QStringLiteral("Folder")), QString());
    QColor c(Qt::red);
    d.queue(QColor(Qt::blue));
    EXPECT_TRUE(d.pickColor(c));
    EXPECT_EQ(c, QColor(Qt::blue));
    EXPECT_FALSE(d.pickColor(c)); // nothing queued: cancelled, colour kept
    EXPECT_EQ(c, QColor(Qt::blue));
    // In scripted mode the address goes into opened() rather than to a browser.
    d.openUrl(QStringLiteral("http://127.0.0.1/"));
    EXPECT_EQ(d.opened(), QStringList{QStringLiteral("http://127.0.0.1/")});
}

namespace {
// Takes the addresses the program opens in place of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every address handed to open, in order of arrival.
    QStringList seen;
public slots:
    // Must be a slot, because QDesktopServices calls the handler by the method name passed to
    // setUrlHandler.
    void open(const QUrl& url) { seen << url.toString(); }
};
} // namespace

TEST_F(FrameworkTest, ProgramRecordsNothingItAsksOrOpens)
{
    auto& d = fw::Dialogs::get();
    UrlCatcher catcher;
    // Sends the pellivotest scheme to the catcher, so a real openUrl can be observed without
    // starting a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("pellivotest"), &catcher, "open");
    d.setScripted(false);
    d.openUrl(QStringLiteral("pellivotest://one"));
    d.openUrl(QStringLiteral("pellivotest://two"));
    // Real dialogs, each closed as soon as it shows.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    // Every 20 ms the active modal dialog is closed, so each real file dialog below returns as
    // cancelled with an empty path.
    closer.start(20);
    EXPECT_EQ(d.openFile(QStringLiteral("Open"), QStringLiteral("Albums (*.alf)"), tempPath()), QString());
    EXPECT_EQ(d.saveFile(QStringLiteral("Save"), tempPath(QStringLiteral("a.alf"))), QString());
    closer.stop();
    // Scripting goes back on and the handler is removed before any check can fail and end the
    // test, so later tests still use scripted answers.
    d.setScripted(true);
    QDesktopServices::unsetUrlHandler(QStringLiteral("pellivotest"));
    EXPECT_EQ(catcher.seen, (QStringList{QStringLiteral("pellivotest://one"), QStringLiteral("pellivotest://two")}));
    // The record serves scripts only: a running program's lists stay empty.
    EXPECT_TRUE(d.opened().isEmpty());
    EXPECT_TRUE(d.asked().isEmpty());
}

TEST_F(FrameworkTest, GuardTurnsExceptionIntoRecordedMessage)
{
    bool after = false;
    // A body that throws fw::Failure makes guard return false. The error is recorded as a message
    // titled "Error in " plus the name, and the exception text becomes its detail, as the two
    // checks below show.
    EXPECT_FALSE(fw::guard(QStringLiteral("CreatePageRegular"), [] { throw fw::Failure("disk full"); }));
    EXPECT_TRUE(fw::guard(QStringLiteral("Other"), [&] { after = true; }));
    EXPECT_TRUE(after);
    ASSERT_EQ(fw::Dialogs::get().messages(), QStringList{QStringLiteral("Error in CreatePageRegular")});
    EXPECT_EQ(fw::Dialogs::get().asked()[0].detail, QStringLiteral("disk full"));
}

TEST_F(FrameworkTest, CooperativeThreadServesCancelBetweenYields)
{
    fw::Thread thread;
    // An interval of 0 lets every Yield give the event loop a turn.
    thread.setYieldInterval(0);
    bool cancel = false;
    int steps = 0;
    bool done = false;
    QObject::connect(&thread, &fw::Thread::finished, [&] { done = true; });
    ASSERT_TRUE(thread.Run([&] {
        for (int i = 0; i < 1000 && !cancel; ++i) {
            ++steps;
            if (i == 3) // a Cancel press arrives through the event loop
                QTimer::singleShot(0, [&] { cancel = true; });
            thread.Yield();
        }
    }));
    // A second Run while a body is still running is refused.
    EXPECT_FALSE(thread.Run([] {})); // one body at a time
    EXPECT_TRUE(thread.isRunning());
    // Run returns before the body has finished, so the test turns the event loop until the
    // finished signal sets done.
    while (!done)
        QApplication::processEvents();
    // Cancel must arrive within a few yields of step 4, far fewer than the 1000 steps the loop
    // allows.
    EXPECT_LT(steps, 10);
    EXPECT_GE(steps, 4);
    EXPECT_FALSE(thread.isRunning());
}

TEST_F(FrameworkTest, YieldIsRateLimited)
{
    fw::Thread thread;
    thread.setYieldInterval(1000);
    int served = 0;
    bool done = false;
    QObject::connect(&thread, &fw::Thread::finished, [&] { done = true; });
    thread.Run([&] {
        // Serves the event loop at once and starts the interval. The 100 Yields that follow fall
        // inside that interval.
        thread.YieldNow();
        QTimer::singleShot(0, [&] { ++served; });
        for (int i = 0; i < 100; ++i)
            thread.Yield(); // within the interval: the event loop gets no turn
    });
    while (!done)
        QApplication::processEvents();
    // Once the body has finished, a last turn of the event loop serves the timer if no Yield did,
    // so served is counted exactly once.
    QApplication::processEvents();
    EXPECT_EQ(served, 1);
}

namespace {
// Gains instance(), exists() and registration with fw::InstanceRegistry from fw::Single.
class Lonely : public QWidget, public fw::Single<Lonely> {};
} // namespace

TEST_F(FrameworkTest, SingleInstanceCreatedOnFirstUseAndDestroyable)
{
    EXPECT_FALSE(Lonely::exists());
    // The first call to instance() creates the object, and later calls return the same one.
    Lonely& a = Lonely::instance();
    EXPECT_TRUE(Lonely::exists());
    EXPECT_EQ(&a, &Lonely::instance());
    fw::InstanceRegistry::destroyAll();
    EXPECT_FALSE(Lonely::exists());
    Lonely::instance();
    // Deleting the instance directly must also clear it from Single, or exists() would report an
    // object that has been deleted.
    delete &Lonely::instance(); // closing the window forgets the instance
    EXPECT_FALSE(Lonely::exists());
}

TEST_F(FrameworkTest, ListBoxDragReorderKeepsCells)
{
    // Six columns, so each row carries cells 0 to 5.
    fw::ListBox list(6);
    for (const char* n : {"A", "B", "C", "D", "E"})
        list.AddRow({QString::fromLatin1(n), QStringLiteral("x") + QString::fromLatin1(n), {}, {}, QStringLiteral("c4"),
                     QStringLiteral("c5") + QString::fromLatin1(n)});
    auto order = [&] {
        QString s;
        for (int i = 0; i < list.ListCount(); ++i)
            s += list.Cell(i, 0);
        return s;
    };
    // The gap counts positions between rows, from 0 up to the row count. Moving row 2 (C) of ABCDE
    // to gap 5, the end, gives ABDEC, and cell 5 travels with it.
    list.dropRowAt(2, 5);
    EXPECT_EQ(order(), QStringLiteral("ABDEC"));
    EXPECT_EQ(list.Cell(4, 5), QStringLiteral("c5C"));
    // Row 3 of ABDEC is E, and gap 0 puts it first, giving EABDC.
    list.dropRowAt(3, 0);
    EXPECT_EQ(order(), QStringLiteral("EABDC"));
    // Gap 1 lies directly before row 1, so the order stays EABDC.
    list.dropRowAt(1, 1); // onto itself
    EXPECT_EQ(order(), QStringLiteral("EABDC"));
    int seenRow = -1, seenGap = -1;
    // A handler that returns true takes over the move. The list only reports the row and gap and
    // leaves its own rows as they were.
    list.onDragReorder = [&](int row, int gap) {
        seenRow = row;
        seenGap = gap;
        return true; // the handler rearranges
    };
    list.dropRowAt(0, 3);
    EXPECT_EQ(seenRow, 0);
    EXPECT_EQ(seenGap, 3);
    EXPECT_EQ(order(), QStringLiteral("EABDC"));
}

TEST_F(FrameworkTest, ScreenshotHelperWritesPng)
{
    fw::Window window(QStringLiteral("Shot"), 320, 200);
    auto* button = new QPushButton(QStringLiteral("Create"));
    fw::place(button, &window, 200, 160, 100, 28, QStringLiteral("RB"));
    auto* list = new fw::ListBox(2);
    list->setHeading({QStringLiteral("Name"), QStringLiteral("Description")});
    list->AddRow({QStringLiteral("beach.jpg"), QStringLiteral("At the sea")});
    fw::place(list, &window, 10, 10, 300, 140, QStringLiteral("LTRB"));
    const QString path = screenshotPath(QStringLiteral("framework_window.png"));
    ASSERT_TRUE(fw::saveScreenshot(&window, path));
    QImage shot(path);
    // The image has the window's full 320x200 size, not only the size of one control.
    EXPECT_EQ(shot.size(), QSize(320, 200));
}

#include "framework_test.moc"

// A real question shows names from outside (file names, server replies) as
// they are: neither its text nor the explanation below it is read as markup.
TEST_F(FrameworkTest, RealBoxesShowOutsideNamesAsPlainText)
{
    auto& d = fw::Dialogs::get();
    d.setScripted(false);
    // The text holds tags that would underline it and load an image if a label read it as rich
    // text.
    const QString hostile = QStringLiteral("<u>under <img src=x>.html");
    QList<Qt::TextFormat> formats;
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("<u>"))) {
                formats << label->textFormat();
                shown << label->text();
            }
        box->close();
    });
    closer.start(20);
    d.message(hostile, QStringLiteral("These: ") + hostile);
    d.confirm(hostile, QStringLiteral("These: ") + hostile, {QStringLiteral("Cancel"), QStringLiteral("Replace")}, 0);
    closer.stop();
    d.setScripted(true);
    // Two labels per box, the question and its explanation, for the message and the confirm: four
    // in all.
    ASSERT_EQ(formats.size(), 4);
    for (const Qt::TextFormat f : formats)
        EXPECT_EQ(f, Qt::PlainText);
}
