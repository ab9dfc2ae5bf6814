// The quick-start page: the three steps of an album and pointers to what
// more the program can do.
#pragma once
#include "framework/single.h"
#include "framework/window.h"

class QLabel;
class QPushButton;

class QStart : public fw::Window, public fw::Single<QStart> {
public:
    QStart();

    QLabel* StaticText1 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QPushButton* PushButton1 = nullptr;

    void Event_Open();
    void PushButton1_Action();

    static QString stepsText();
    static QString pointersText();

protected:
    void closeEvent(QCloseEvent* event) override;
};
