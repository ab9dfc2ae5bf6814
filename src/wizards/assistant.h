// The setup assistant: five steps of making an album, each with a heading, a
// question, an explanation and, at steps 1 and 3, a button that opens the
// window doing the step's work. Reached through Assistant1::instance();
// modeless; closing discards it.
#pragma once
#include <QString>

#include "framework/single.h"
#include "framework/window.h"

class QFrame;
class QLabel;
class QPainter;
class QPushButton;
namespace fw {
class BevelButton;
class Canvas;
}

class Assistant1 : public fw::Window, public fw::Single<Assistant1> {
public:
    Assistant1();

    // ---- properties ----
    int NumberOfSteps = 0;
    QString HeadingText;

    // ---- controls, in creation order ----
    fw::Canvas* windowheading = nullptr;
    QFrame* navigationBar = nullptr;
    fw::BevelButton* backButton = nullptr;
    fw::BevelButton* stepNumberButton = nullptr;
    QLabel* CurrentStep = nullptr;
    fw::BevelButton* forwardButton = nullptr;
    fw::Canvas* IconCanvas = nullptr;
    QLabel* instructionText = nullptr;
    QLabel* QuestionText = nullptr;
    QLabel* ExplanationText = nullptr;
    QPushButton* ActionButton = nullptr;
    QLabel* PromptText = nullptr;
    QPushButton* FinishButton = nullptr;
    QPushButton* ImportIphotoButton = nullptr;

    // ---- handlers and methods ----
    void windowheading_Paint(QPainter& g);
    void backButton_Action();
    void forwardButton_Open();
    void forwardButton_Action();
    void ActionButton_Action();
    void FinishButton_Action();
    void ImportIphotoButton_Action();
    void Event_Open();
    void StepChange(int step);
    void drawText();

    static Assistant1& Show();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    int currentStep() const;
    void paintHeading(QPainter& g);
};
