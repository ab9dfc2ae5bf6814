// The date picker's month grid against ncal, month steps, day clicks and
// "close", and the Nonvisual tab's "Calendar" buttons and date check.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <ctime>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "settings/appstate.h"
#include "support/fixture.h"
#include "watermark/datepicker/calendarpopwin.h"
#include "watermark/editor/watermark.h"

namespace {

class DatePicker : public PellivoTest {};

// The week rows of `ncal -bh month year`, seven cells each.
QList<QStringList> ncalWeeks(int month, int year, const QByteArray& tz)
{
    // Runs ncal with the zone `tz` in its own environment and waits for it to end. -b asks for the
    // layout with weeks as rows, and -h turns off the highlight of today.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TZ", QString::fromLatin1(tz));
    p.setProcessEnvironment(env);
    p.start("ncal", {"-bh", QString::number(month), QString::number(year)});
    p.waitForFinished();
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n');
    QList<QStringList> weeks;
    for (int i = 2; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        QStringList cells;
        // Each day takes a three-column slot whose first two characters hold the number. Trimming
        // turns an empty slot into "", which is how an empty cell is compared.
        for (int c = 0; c < 7; ++c)
            cells << lines[i].mid(c * 3, 2).trimmed();
        weeks << cells;
    }
    return weeks;
}

// Reads the picker's grid in the same shape. Row 0 is the weekday row (checked below as "Sun" to
// "Sat"), and rows from 1 on are the weeks, seven cells each.
QList<QStringList> pickerWeeks(const CalendarPopWin& w)
{
    QList<QStringList> weeks;
    for (int r = 1; r < w.DayList->ListCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << w.DayList->Cell(r, c);
        weeks << cells;
    }
    return weeks;
}

} // namespace

TEST_F(DatePicker, MonthGridsMatchNcal)
{
    // ncal is the reference, so without it the whole test is skipped rather than failed.
    if (QStandardPaths::findExecutable("ncal").isEmpty())
        GTEST_SKIP() << "ncal (Debian package ncal) is not installed";
    struct Month {
        int month, year;
        const char* tz;
    };
    // Six-week months, leap and common Februaries, a February starting on a
    // Sunday, and the months of the clock changes in Berlin.
    const Month months[] = {{8, 2025, "UTC"},  {3, 2024, "UTC"},           {2, 2024, "UTC"},
                            {2, 2023, "UTC"},  {2, 2015, "UTC"},           {11, 2025, "UTC"},
                            {3, 2025, "Europe/Berlin"}, {10, 2025, "Europe/Berlin"}, {3, 2024, "Europe/Berlin"},
                            {10, 2023, "Europe/Berlin"}};
    // TZ is changed for each month and restored with tzset at the end, so later tests run under
    // the zone they started with.
    const QByteArray oldTz = qgetenv("TZ");
    for (const Month& m : months) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(m.month).arg(m.year).arg(m.tz).toStdString());
        qputenv("TZ", m.tz);
        // tzset makes the C library take the new TZ before the picker works out its days.
        tzset();
        // The 15th at midday lies well inside the month, away from either edge.
        QDateTime date(QDate(m.year, m.month, 15), QTime(13, 14, 15));
        CalendarPopWin picker(&date);
        EXPECT_EQ(picker.DayList->Cell(0, 0), "Sun");
        EXPECT_EQ(picker.DayList->Cell(0, 6), "Sat");
        // The grids are compared row by row, cell text against cell text.
        EXPECT_EQ(pickerWeeks(picker), ncalWeeks(m.month, m.year, m.tz));
        EXPECT_EQ(picker.YearText->text(), QString::number(m.year));
    }
    qputenv("TZ", oldTz);
    tzset();
}

TEST_F(DatePicker, StepsClicksAndClose)
{
    QDateTime date(QDate(2024, 12, 15), QTime(8, 30, 0));
    {
        // The picker gets the caller's QDateTime by pointer and writes each step and each click
        // back into it, as the checks on `date` show.
        CalendarPopWin picker(&date);
        EXPECT_EQ(picker.MonthText->text(), "December");
        // December steps to January of the next year: the month and year fields both change, and
        // the day and time stay.
        picker.NextButton->click();
        EXPECT_EQ(picker.MonthText->text(), "January");
        EXPECT_EQ(picker.YearText->text(), "2025");
        EXPECT_EQ(date, QDateTime(QDate(2025, 1, 15), QTime(8, 30, 0))); // the caller's own date
        // Two steps back from January 2025 land on November 2024.
        picker.PreviousButton->click();
        picker.PreviousButton->click();
        EXPECT_EQ(date.date(), QDate(2024, 11, 15));
        // GetMonth maps 1 to 12 to the names the month field shows; 13 gives an empty string.
        EXPECT_EQ(CalendarPopWin::GetMonth(2), "Febuary");
        EXPECT_EQ(CalendarPopWin::GetMonth(9), "Sepember");
        EXPECT_EQ(CalendarPopWin::GetMonth(13), "");
        // The weekday row and empty cells are no days.
        picker.show();
        // A click returns whether it took a day. Here it is false, the picker stays shown and the
        // date is unchanged.
        EXPECT_FALSE(picker.DayList_CellClick(0, 3));
        EXPECT_FALSE(picker.DayList_CellClick(1, 0)); // 1 Nov 2024 is a Friday
        EXPECT_TRUE(picker.isVisible());
        EXPECT_EQ(date.date(), QDate(2024, 11, 15));
        // In November 2024, row 1 runs from Sunday to Saturday with only Friday 1 and Saturday 2
        // filled. Row 2 then starts with Sunday 3, so column 2 is Tuesday 5. The click hides the
        // picker and keeps the 08:30 time.
        EXPECT_TRUE(picker.DayList_CellClick(2, 2)); // Tuesday the 5th
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(date, QDateTime(QDate(2024, 11, 5), QTime(8, 30, 0)));
        picker.show();
        EXPECT_TRUE(fw::saveScreenshot(&picker, screenshotPath("datepicker.png")));
    }
    // From the 31st into a shorter month: its last day.
    QDateTime last(QDate(2025, 1, 31), QTime(1, 2, 3));
    CalendarPopWin picker(&last);
    // 31 January steps into February 2025, which has 28 days, so the day is cut to 28.
    picker.NextButton->click();
    EXPECT_EQ(last.date(), QDate(2025, 2, 28));
    EXPECT_EQ(picker.MonthText->text(), "Febuary");
    // No date: today.
    CalendarPopWin today;
    // With no date given, the picker starts on today.
    EXPECT_EQ(today.Start_date->date(), QDate::currentDate());
}

TEST_F(DatePicker, CalendarButtonsAndDateCheck)
{
    // The editor reads and writes its support files under a temporary folder, which is unset at
    // the end so later tests do not inherit it.
    prefs::appStoreFolder = FolderItem(tempPath());
    watermark::watermark& e = watermark::watermark::instance();
    // Waits for the opening render to finish before the fields are used.
    e.waitForPreview();
    QLineEdit* created = e.nonvisual.fNonvisual_created;
    // A known old date, so the checks below can tell a picker choice from the text that was there.
    created->setText("2001-01-01 00:00:00");
    // "Calendar", ">>", day 3: the 3rd of next month, at the time of the press.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* picker = dynamic_cast<CalendarPopWin*>(w); picker && picker->isVisible()) {
                picker->NextButton->click();
                for (int r = 1; r < picker->DayList->ListCount(); ++r)
                    for (int c = 0; c < 7; ++c)
                        if (picker->DayList->Cell(r, c) == "3")
                            picker->DayList_CellClick(r, c);
            }
    });
    // Today is read before the press, as the base of the expected date.
    const QDate today = QDate::currentDate();
    e.nonvisual.fNonvisual_createdbutton->click();
    const QDateTime chosen = QDateTime::fromString(created->text(), "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(chosen.isValid()) << created->text().toStdString();
    // The expected date is the 3rd of today's next month, with the year rolling over, so a press
    // in December expects the 3rd of January of the following year. The time part is not checked.
    EXPECT_EQ(chosen.date(), QDate(today.addMonths(1).year(), today.addMonths(1).month(), 3));
    // "close" at once: now.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* picker = dynamic_cast<CalendarPopWin*>(w); picker && picker->isVisible())
                picker->CloseButton->click();
    });
    e.nonvisual.fNonvisual_modifiedbutton->click();
    EXPECT_EQ(QDateTime::fromString(e.nonvisual.fNonvisual_modified->text(), "yyyy-MM-dd HH:mm:ss").date(),
              QDate::currentDate());
    // A text that is no date-time: the message, the text kept.
    created->setText("next tuesday");
    // LostFocus is called directly. Text that cannot be read as a date gets the message and stays
    // in the field to be mended.
    e.NonvisualDate_LostFocus(created);
    EXPECT_EQ(fw::Dialogs::get().messages().last(),
              "The created date needs to be a correct date. Please try again using the calendar");
    EXPECT_EQ(created->text(), "next tuesday");
    // A date alone is a date, as the build reads it.
    created->setText(" 2024-05-06 ");
    e.NonvisualDate_LostFocus(created);
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 1);
    prefs::appStoreFolder = FolderItem();
}

// A date field left holding no date never holds the editor: after the
// message that Tab brings, "Calendar" opens the picker, Cancel and the close
// box leave without saving, and Save refuses with the message and leaves the
// editor open to mend the date. The editor is shown modally, as the menu does.
TEST_F(DatePicker, AWrongDateNeverHoldsTheEditor)
{
    prefs::appStoreFolder = FolderItem(tempPath());
    const QString wrong = QStringLiteral(
        "The created date needs to be a correct date. Please try again using the calendar");
    enum class Leave { Calendar, Cancel, CloseBox, Save };
    struct Case {
        const char* name;
        Leave how;
        int messages;  // in all, the Tab's included
        bool saved;    // the editor's dates reached the settings
    };
    // Only Save gets a second message, from its refused first press. Cancel and the close box keep
    // the old stored date, and Calendar saves today's date.
    const Case cases[] = {{"Calendar", Leave::Calendar, 1, true},
                          {"Cancel", Leave::Cancel, 1, false},
                          {"close box", Leave::CloseBox, 1, false},
                          {"Save", Leave::Save, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case recorded, so the message counts belong to this case alone.
        fw::Dialogs::get().reset();
        // A known stored date shows afterwards whether the editor saved.
        WaterVars.nonvisual_created = QStringLiteral("2001-02-03 04:05:06");
        // The QPointer turns null once the editor is deleted, which is checked after the modal
        // loop ends.
        QPointer<watermark::watermark> e = &watermark::watermark::instance();
        QLineEdit* created = e->nonvisual.fNonvisual_created;
        bool ran = false;
        // Runs inside the event loop of ShowModal below, which returns only once the editor is
        // left, so the whole case is driven from here.
        QTimer::singleShot(0, [&] {
            ran = true;
            // Brings forward the tab that holds the created-date field, so the field can be
            // clicked and take focus.
            for (int i = 0; i < e->EditorTabs->count(); ++i)
                if (e->EditorTabs->widget(i)->isAncestorOf(created))
                    e->EditorTabs->setCurrentIndex(i);
            // If the window never becomes active, the case fails and the editor is hidden so that
            // ShowModal returns.
            if (!QTest::qWaitForWindowActive(e)) {
                ADD_FAILURE() << "the editor was not activated";
                e->hide();
                return;
            }
            QTest::mouseClick(created, Qt::LeftButton);
            created->selectAll();
            QTest::keyClicks(created, QStringLiteral("notadate"));
            // Tab leaves the field: the bad text gets exactly one message and the focus stays in
            // the field.
            QTest::keyClick(created, Qt::Key_Tab);
            // Runs the focus handling that the key press queued.
            QCoreApplication::processEvents();
            EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{wrong});
            EXPECT_EQ(QApplication::focusWidget(), created);
            switch (c.how) {
            case Leave::Calendar:
                // Queued before the Calendar press, so it closes the picker from inside the
                // picker's loop. Close writes the current time into the field, which mends it.
                QTimer::singleShot(0, [] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* picker = dynamic_cast<CalendarPopWin*>(w); picker && picker->isVisible())
                            picker->CloseButton->click();
                });
                QTest::mouseClick(e->nonvisual.fNonvisual_createdbutton, Qt::LeftButton);
                EXPECT_EQ(QDateTime::fromString(created->text(), "yyyy-MM-dd HH:mm:ss").date(),
                          QDate::currentDate());
                // Save then stores today's date, which is checked after ShowModal returns.
                QTest::mouseClick(e->SaveButton1, Qt::LeftButton);
                break;
            case Leave::Cancel: QTest::mouseClick(e->CancelButton1, Qt::LeftButton); break;
            case Leave::CloseBox: e->close(); break;
            case Leave::Save:
                // The first Save refuses: a second message, the editor still shown, the stored
                // date unchanged and the focus back in the field.
                QTest::mouseClick(e->SaveButton1, Qt::LeftButton);
                QCoreApplication::processEvents();
                EXPECT_TRUE(e && e->isVisible());
                EXPECT_EQ(WaterVars.nonvisual_created, QStringLiteral("2001-02-03 04:05:06"));
                EXPECT_EQ(QApplication::focusWidget(), created);
                created->selectAll();
                // A correct date typed over the selection lets the second Save store exactly that
                // text.
                QTest::keyClicks(created, QStringLiteral("2024-05-06 07:08:09"));
                QTest::mouseClick(e->SaveButton1, Qt::LeftButton);
                break;
            }
            // A case that did not leave the editor fails here and hides it, so the loop ends
            // instead of hanging.
            if (e && e->isVisible()) {
                ADD_FAILURE() << "the editor could not be left";
                e->hide();
            }
        });
        e->ShowModal();
        EXPECT_TRUE(ran);
        // However the editor was left, its single instance is gone.
        EXPECT_FALSE(watermark::watermark::exists());
        EXPECT_EQ(fw::Dialogs::get().messages().size(), c.messages);
        // The filter keeps only the wrong-date messages; since it matches the total, no other
        // message appeared.
        EXPECT_EQ(fw::Dialogs::get().messages().filter(wrong).size(), c.messages);
        if (c.how == Leave::Save)
            EXPECT_EQ(WaterVars.nonvisual_created, QStringLiteral("2024-05-06 07:08:09"));
        else if (c.saved)
            EXPECT_EQ(QDateTime::fromString(WaterVars.nonvisual_created, "yyyy-MM-dd HH:mm:ss").date(),
                      QDate::currentDate());
        else
            EXPECT_EQ(WaterVars.nonvisual_created, QStringLiteral("2001-02-03 04:05:06"));
        // Delivers pending deferred deletions, so the check below sees the editor deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(e.isNull());
    }
    prefs::appStoreFolder = FolderItem();
}
