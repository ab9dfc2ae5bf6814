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

    QLabel* IntroText = nullptr;
    QLabel* NameLabel = nullptr;
    QLineEdit* nameField = nullptr;
    QLabel* EmailLabel = nullptr;
    QLineEdit* EmailField = nullptr;
    QLabel* CountryLabel = nullptr;
    QLineEdit* Countryfield = nullptr;
    QLabel* TypeLabel = nullptr;
    QComboBox* TypePop = nullptr;
    QLabel* CommentLabel = nullptr;
    QPlainTextEdit* CommentField = nullptr;
    QPushButton* CloseButton = nullptr; // Close
    QPushButton* SubmitButton = nullptr; // Submit
    help::WebPost* FeedbackPost = nullptr;

    void CloseButton_Action();
    void SubmitButton_Action();
    void FeedbackPost_PageReceived();
    void FeedbackPost_Error();

    // The eleven fields of a post, read from the form now.
    QList<QPair<QString, QString>> formFields() const;

protected:
    void closeEvent(QCloseEvent* event) override;
};
