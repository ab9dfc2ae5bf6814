// Windows in every state their choices and the user's pointer put them in:
// texts whole, kept clear of the fields and pictures beside them, pictures
// inside their windows, and windows at their size on the screen.
#include <QDate>
#include <QDateTime>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStyleOptionGroupBox>
#include <utility>

#include "app/windowlook.h"
#include "help/helpwin.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/arrowspage.h"
#include "prefsdialog/pages/imagespage.h"
#include "settings/vars.h"
#include "watermark/datepicker/calendarpopwin.h"
#include "wizards/assistant.h"
#include "wizards/customwiz.h"
#include "wizards/entrywin.h"

using WindowStates = WindowLook;

// Every page of the settings dialog with each of its choices made in turn.
TEST_F(WindowStates, SettingsDialogEveryChoice)
{
    // "Custom" arrows with a set stored opens no window over the dialog.
    vars.CustomUpArrow = QStringLiteral("up.png");
    MainPrefsWin& w = MainPrefsWin::showDialog();
    for (int page = 0; page < w.PageStack->count(); ++page) {
        w.turnToPage(page);
        walkChoices(&w, w.pageWidget(page), QStringLiteral("settings-page%1").arg(page, 2, 10, QLatin1Char('0')));
    }
    report();
}

// The navigation bar's four places, with the built-in arrows and with the
// custom set's labels standing in for them.
TEST_F(WindowStates, ArrowPreviewsInEveryBarPosition)
{
    vars.CustomUpArrow = QStringLiteral("up.png");
    MainPrefsWin& w = MainPrefsWin::showPage(16);
    auto& arrows = w.page<prefs::ArrowsPage>(16);
    for (int set : {0, 11}) {
        fw::setIndex(arrows.fArrowPop, set);
        for (int bar = 0; bar < arrows.fNavPop->count(); ++bar) {
            fw::setIndex(arrows.fNavPop, bar);
            look(&w, QStringLiteral("settings-page16-arrows%1-bar%2").arg(set).arg(bar));
        }
    }
    report();
}

// The index-page preview at every number of pictures per row: all its
// columns shown, centred inside its group's frame, covering no control.
TEST_F(WindowStates, IndexPreviewStaysInItsGroupAtEveryCount)
{
    MainPrefsWin& w = MainPrefsWin::showPage(15);
    auto& page = w.page<prefs::ImagesPage>(15);
    QGroupBox* group = nullptr;
    for (QGroupBox* g : page.findChildren<QGroupBox*>())
        if (g->title() == QLatin1String("Preview Index Page"))
            group = g;
    ASSERT_NE(group, nullptr);
    QStyleOptionGroupBox opt;
    opt.initFrom(group);
    opt.text = group->title();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect inside =
        group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, group)
            .translated(group->pos());
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        fw::setIndex(page.fRowPop, n - 1);
        look(&w, QStringLiteral("settings-page15-perrow%1").arg(n, 2, 10, QLatin1Char('0')));
        const QRect canvas = page.SCanvas->geometry();
        EXPECT_TRUE(inside.contains(canvas)) << canvas.x() << "+" << canvas.width();
        EXPECT_LE(std::abs(canvas.center().x() - inside.center().x()), 1);
        for (QWidget* c : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c != page.SCanvas && c != group && c->isVisibleTo(&page))
                EXPECT_FALSE(canvas.intersects(c->geometry())) << c->metaObject()->className() << " "
                                                               << c->objectName().toStdString();
        // n columns of cells of at most 22 pixels, each drawn whole, and whole rows.
        ASSERT_EQ(canvas.width() % n, 0);
        const int cell = canvas.width() / n;
        EXPECT_EQ(canvas.height() % cell, 0) << canvas.height() << " high, cells of " << cell;
        EXPECT_GE(canvas.height(), 5 * cell);
        // The explanation under it, every line inside the group's frame.
        const QLabel* explanation = page.findChild<QLabel*>(QStringLiteral("PreviewExplanation"));
        ASSERT_NE(explanation, nullptr);
        const QRect words = explanation->geometry();
        EXPECT_GE(words.height(), explanation->heightForWidth(words.width()));
        EXPECT_TRUE(inside.contains(words)) << words.bottom() << " under " << inside.bottom();
        EXPECT_FALSE(words.intersects(canvas));
        EXPECT_LE(cell, 22);
        EXPECT_GE(cell, 16);
        const QImage shown = page.SCanvas->backdrop();
        ASSERT_GE(shown.width(), canvas.width());
        for (int x = 0; x < cell; ++x)
            for (int y = 0; y < canvas.height() && y < shown.height(); y += 3)
                ASSERT_EQ(shown.pixel(x, y), shown.pixel(x + (n - 1) * cell, y)) << x << "," << y;
    }
    report();
}

// The status line shows each hover hint, and the longest words a command
// writes into it, whole.
TEST_F(WindowStates, MainWindowHintLine)
{
    Main& m = Main::instance();
    hoverEach(&m, QStringLiteral("main"));
    m.AdvancedEditButton->click();
    hoverEach(&m, QStringLiteral("main-advanced"));
    const QString words[] = {QStringLiteral("Change the all images short or long description to match current"),
                             QStringLiteral("Adding Imported Images and adding the selected options"),
                             QStringLiteral("removing image and creating next thumbnail.....")};
    for (int i = 0; i < 3; ++i) {
        m.showHint(words[i]);
        look(&m, QStringLiteral("main-status%1").arg(i + 1));
    }
    m.clearHint();
    report();
}

TEST_F(WindowStates, WizardHoverLines)
{
    hoverEach(&CustomWiz::instance(), QStringLiteral("customwizard"));
    hoverEach(&EntryWin::instance(), QStringLiteral("entrypage"));
    Assistant1& a = Assistant1::instance();
    for (int step = 1; step <= 5; ++step) {
        a.StepChange(step);
        hoverEach(&a, QStringLiteral("assistant-step%1").arg(step));
    }
    report();
}

// January 2027 starts on a Friday and spans six calendar weeks.
TEST_F(WindowStates, DatePickerShowsSixWeeks)
{
    QDateTime date(QDate(2027, 1, 31), QTime(12, 0));
    CalendarPopWin picker(&date);
    look(&picker, QStringLiteral("datepicker-six-weeks"));
    ASSERT_EQ(picker.DayList->ListCount(), 7);
    report();
}

// Thumbnails of every shape stay inside the progress window, shape kept.
TEST_F(WindowStates, ProgressThumbnailInsideItsWindow)
{
    Main& m = Main::instance();
    // Every change painted at once, so each look shows it.
    const int interval = std::exchange(ProgressWin::paintIntervalMs, 0);
    ProgressWin& p = ProgressWin::instance();
    p.setStep(QStringLiteral("Creating thumbnails"));
    const QSize sizes[] = {{80, 60}, {200, 150}, {150, 200}, {400, 100}, {100, 400}, {1000, 1000}};
    for (const QSize& size : sizes) {
        QImage thumb(size, QImage::Format_RGB32);
        thumb.fill(Qt::darkGreen);
        m.progressPicture(thumb, size);
        look(&p, QStringLiteral("progress-%1x%2").arg(size.width()).arg(size.height()));
        const QRect shown = p.PCanvas->geometry();
        EXPECT_TRUE(p.rect().contains(shown)) << size.width() << "x" << size.height();
        EXPECT_NEAR(double(shown.width()) / shown.height(), double(size.width()) / size.height(), 0.05);
        if (size.width() <= 200 && size.height() <= 150)
            EXPECT_EQ(shown.size(), size);
    }
    // A panorama a few thousand times as wide as high still shows, as a line.
    QImage sliver(8000, 2, QImage::Format_RGB32);
    sliver.fill(Qt::darkGreen);
    m.progressPicture(sliver, sliver.size());
    EXPECT_TRUE(p.rect().contains(p.PCanvas->geometry()));
    EXPECT_FALSE(p.PCanvas->backdrop().isNull());
    m.progressPicture(QImage(), QSize());
    EXPECT_TRUE(p.PCanvas->backdrop().isNull());
    ProgressWin::paintIntervalMs = interval;
    report();
}

// The help window opens at its designed size: its 32 hidden topic texts do
// not grow it, and it stays on the screen.
TEST_F(WindowStates, HelpWindowOpensAtItsSize)
{
    HelpWin& h = HelpWin::instance();
    look(&h, QStringLiteral("help-opened"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(h.height(), 551);
    EXPECT_LE(h.width(), 700); // the topics list may widen for its names
    EXPECT_LE(h.width(), screen.width());
    EXPECT_LE(h.height(), screen.height());
    for (QLabel* topic : h.TopicText)
        EXPECT_TRUE(topic->isHidden());
    report();
}
