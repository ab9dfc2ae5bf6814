/*
 * Shows one month of a date picker as a seven-column grid and edits a single QDateTime through the
 * Start_date pointer. The constructor lays out fixed-pixel controls, wires the buttons and the day
 * list, chooses whose date to edit and draws the first month. Load_month rebuilds the whole grid
 * from Start_date on every call. A month step writes Start_date and redraws; a day click writes
 * Start_date and hides the window. Stepping months already changes the date, so a month stepped to
 * and then left with "close" stays in Start_date.
 */
#include "watermark/datepicker/calendarpopwin.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "framework/controls.h"
#include "framework/locks.h"
#include "framework/modal.h"
#include "framework/numbers.h"

namespace {

QPushButton* button(const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setAutoDefault(false);
    QFont f = b->font();
    f.setPixelSize(12);
    b->setFont(f);
    return b;
}

QLabel* label(const QString& text, int size, bool bold)
{
    auto* l = new QLabel(text);
    QFont f = l->font();
    f.setPixelSize(size);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    // A fixed black text colour, whatever palette the window gets.
    l->setStyleSheet(QStringLiteral("color: black"));
    return l;
}

} // namespace

CalendarPopWin::CalendarPopWin(QDateTime* date) : fw::Window(QStringLiteral("Untitled"), 230, 235)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(230, 235);
    MonthText = label(QStringLiteral("kMonth"), 22, true);
    fw::place(MonthText, this, 20, 14, 174, 28);
    PreviousButton = button(QStringLiteral("<<"));
    fw::place(PreviousButton, this, 11, 49, 29, 22);
    NextButton = button(QStringLiteral(">>"));
    fw::place(NextButton, this, 190, 49, 29, 22);
    YearText = label(QStringLiteral("kYear"), 11, false);
    fw::place(YearText, this, 52, 53, 126, 14);
    CloseButton = button(QStringLiteral("close"));
    fw::place(CloseButton, this, 171, 210, 48, 21);
    // Seven columns, one per weekday, Sunday first, matching the header row written by Load_month.
    DayList = new fw::ListBox(7);
    DayList->setHeading({});
    DayList->setRootIsDecorated(false);
    DayList->setIndentation(0);
    DayList->setUniformRowHeights(true);
    DayList->setTextElideMode(Qt::ElideNone);
    DayList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DayList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DayList->header()->setStretchLastSection(false);
    DayList->header()->setMinimumSectionSize(10);
    for (int c = 0; c < 7; ++c) {
        DayList->header()->setSectionResizeMode(c, QHeaderView::Fixed);
        // Seven columns of 30 pixels make 210, inside the 215-pixel width the list is placed at
        // below.
        DayList->setColumnWidth(c, 30);
    }
    QFont f = DayList->font();
    f.setPixelSize(11);
    DayList->setFont(f);
    // Seven rows (the weekday row and six weeks) fit without scrolling.
    DayList->setStyleSheet(QStringLiteral(
        "QTreeView::item { height: 15px; padding: 0px; border: 1px solid #c0c0c0; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    fw::place(DayList, this, 7, 79, 215, 127);
    DayList->onCellClick = [this](int row, int column) { DayList_CellClick(row, column); };
    connect(PreviousButton, &QPushButton::clicked, this, [this] { PreviousButton_Action(); });
    connect(NextButton, &QPushButton::clicked, this, [this] { NextButton_Action(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButton_Action(); });

    // Start_date must be set before Load_month, which reads the date through it; own_ is a member,
    // so the pointer to it lives as long as the window.
    if (date) {
        Start_date = date;
    } else {
        own_ = QDateTime::currentDateTime();
        Start_date = &own_;
    }
    Load_month();
}

QString CalendarPopWin::GetMonth(int month)
{
    static const char* const kNames[12] = {"January", "Febuary", "March",    "April",   "May",      "June",
                                           "July",    "August",  "Sepember", "October", "November", "December"};
    // Qt months run 1..12, so month 1 is kNames[0].
    return month >= 1 && month <= 12 ? QString::fromLatin1(kNames[month - 1]) : QString();
}

void CalendarPopWin::Load_month()
{
    const QDate shown = Start_date->date();
    MonthText->setText(GetMonth(shown.month()));
    YearText->setText(QString::number(shown.year()));
    const QDate first(shown.year(), shown.month(), 1);
    // dayOfWeek gives Monday 1 to Sunday 7, so Sunday becomes column 0 and Monday stays column 1.
    const int startColumn = first.dayOfWeek() % 7; // QDate counts from Monday; the grid starts on Sunday
    const int days = first.daysInMonth();

    // Every call starts from an empty list, so row 0 is always the weekday row and day rows start
    // at 1.
    DayList->DeleteAllRows();
    DayList->AddRow({QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                     QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")});
    QTreeWidgetItem* head = DayList->topLevelItem(0);
    for (int c = 0; c < 7; ++c) {
        QFont bold = DayList->font();
        bold.setBold(true);
        bold.setPixelSize(10); // three bold letters in a 30-pixel column
        head->setFont(c, bold);
        head->setTextAlignment(c, Qt::AlignCenter);
    }
    // A month spanning six calendar weeks gets a sixth row.
    int day = 1;
    // Worked example: a 31-day month whose 1st is a Saturday starts in column 6; rows 2 to 5 take
    // days 2 to 29, and row 6 takes 30 and 31.
    for (int row = 1; day <= days; ++row) {
        DayList->AddRow(QStringList(7, QString()));
        QTreeWidgetItem* item = DayList->topLevelItem(row);
        for (int c = (row == 1 ? startColumn : 0); c < 7 && day <= days; ++c, ++day) {
            item->setText(c, QString::number(day));
            item->setTextAlignment(c, Qt::AlignCenter);
            // The day of Start_date is underlined, so after a month step the underline follows the
            // clamped day.
            if (day == shown.day()) {
                QFont underlined = DayList->font();
                underlined.setUnderline(true);
                item->setFont(c, underlined);
            }
        }
    }
}

void CalendarPopWin::stepMonths(int months)
{
    // From the 31st into a shorter month the day is the month's last.
    Start_date->setDate(Start_date->date().addMonths(months));
    Load_month();
}

void CalendarPopWin::PreviousButton_Action()
{
    stepMonths(-1);
}

void CalendarPopWin::NextButton_Action()
{
    stepMonths(1);
}

void CalendarPopWin::CloseButton_Action()
{
    hide();
}

bool CalendarPopWin::DayList_CellClick(int row, int column)
{
    // The weekday row and empty cells hold no day: such a click is ignored.
    if (row < 1 || row >= DayList->ListCount())
        return false;
    // The cell's text is the day number written by Load_month; an empty cell yields no day of 1 or
    // more.
    const int day = fw::intAtStart(DayList->Cell(row, column));
    if (day < 1)
        return false;
    const QDate shown = Start_date->date();
    // setDate changes only the date, so the time of day in Start_date is kept.
    Start_date->setDate(QDate(shown.year(), shown.month(), day));
    hide();
    return true;
}

void CalendarPopWin::ShowModal()
{
    fw::showModal(*this);
}
