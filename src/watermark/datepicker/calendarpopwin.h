// The date picker: one month as a grid of day numbers under its name and
// year, stepped by whole months. Each use makes its own window: construct it
// with the caller's date, ShowModal(), read Start_date (the caller's own
// object, changed in place), then close it. A day click or "close" hides it.
#pragma once
#include <QDateTime>

#include "framework/window.h"

class QLabel;
class QPushButton;
namespace fw {
class ListBox;
}

class CalendarPopWin : public fw::Window {
public:
    // With no date, the picker holds its own, set to now.
    explicit CalendarPopWin(QDateTime* date = nullptr);

    QDateTime* Start_date = nullptr;

    QLabel* MonthText = nullptr;
    QPushButton* PreviousButton = nullptr;
    QPushButton* NextButton = nullptr;
    QLabel* YearText = nullptr;
    QPushButton* CloseButton = nullptr; // "close"
    fw::ListBox* DayList = nullptr;

    void PreviousButton_Action();
    void NextButton_Action();
    void CloseButton_Action();
    bool DayList_CellClick(int row, int column);
    void Load_month();
    // The month's name as the picker spells it; "" outside 1..12.
    static QString GetMonth(int month);
    void ShowModal();

private:
    void stepMonths(int months);
    QDateTime own_;
};
