// Page 9, "User Comments": visitor comments on or off, the four texts of the
// comment form and a live preview of the form.
#pragma once
#include "prefsdialog/pages/prefspage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace fw {
class Canvas;
}

namespace prefs {

class CommentsPage : public PrefsPage {
public:
    CommentsPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QLabel* StaticTextX = nullptr;
    QCheckBox* UserCommentsBox = nullptr;
    QLineEdit* ChmodField = nullptr;
    QGroupBox* CommentGroupBoxX = nullptr;
    QLineEdit *fUCbeforeText = nullptr, *fUCNameField = nullptr, *fUCafterText = nullptr, *fUCButtonText = nullptr;
    QGroupBox* GroupBoxX = nullptr;
    fw::Canvas* Grid = nullptr;
    QLabel *pUCbeforeText = nullptr, *pUCNameText = nullptr, *pUCafterText = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QPushButton* pUCbuttonText = nullptr;

    void UserCommentsBox_Action();
    void UpdatePreview();
};

} // namespace prefs
