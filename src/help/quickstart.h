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

    QLabel* WelcomeText = nullptr;
    QLabel* StepsText = nullptr;
    QLabel* PointersText = nullptr;
    QPushButton* CloseButton = nullptr;

    void Event_Open();
    void CloseButton_Action();

    static QString stepsText();
    static QString pointersText();

protected:
    void closeEvent(QCloseEvent* event) override;
};
