// "User Feedback": a feature request, bug report or comment with a name, an
// e-mail address and a country, posted to the maker's feedback script.
#pragma once
#include "framework/single.h"
#include "framework/window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace help {
class WebPost;
}

class FeedbackWin : public fw::Window, public fw::Single<FeedbackWin> {
public:
    FeedbackWin();

    QLabel* StaticText4 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* nameField = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* EmailField = nullptr;
    QLabel* StaticText3 = nullptr;
    QLineEdit* Countryfield = nullptr;
    QLabel* StaticText6 = nullptr;
    QComboBox* TypePop = nullptr;
    QLabel* StaticText7 = nullptr;
    QPlainTextEdit* CommentField = nullptr;
    QPushButton* PushButton1 = nullptr; // Close
    QPushButton* PushButton2 = nullptr; // Submit
    help::WebPost* HTTPSocket1 = nullptr;

    void PushButton1_Action();
    void PushButton2_Action();
    void HTTPSocket1_PageReceived();
    void HTTPSocket1_Error();

    // The eleven fields of a post, read from the form now.
    QList<QPair<QString, QString>> formFields() const;

protected:
    void closeEvent(QCloseEvent* event) override;
};
