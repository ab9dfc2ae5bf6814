/*
 * Builds the User Comments page: an explanatory text, the enable box with a chmod hint field, a
 * Configure group of four caption and field pairs, and a preview of the comment form drawn over a
 * ruled grid. Editing any of the four fields copies all four texts into the matching preview
 * labels and button. Toggling the box enables the Configure group and, once the window has passed
 * its first showing, tells the Output page whether PHP pages are needed. bind ties the box and the
 * four texts to their vars settings under StepComments and SlotComments, and refreshes the preview
 * during load.
 */
#include "prefsdialog/pages/commentspage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "framework/controls.h"
#include "framework/setvalue.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/loginpage.h"
#include "prefsdialog/pages/outputpage.h"
#include "settings/vars.h"

namespace prefs {

namespace {
// The preview grid in window coordinates: its canvas and its lines.
constexpr QPoint kGridOrigin(188, 236);
struct Line {
    int x1, y1, x2, y2;
};
// There are five horizontal and three vertical lines in window coordinates. Subtracting
// kGridOrigin, which equals Grid's position, turns each into canvas coordinates, so {188, 272,
// 564, 272} is drawn from (0, 36) to (376, 36) on the 378 by 134 canvas.
constexpr Line kGridLines[] = {
    {188, 236, 564, 236}, {188, 272, 564, 272}, {189, 304, 565, 304}, {188, 340, 564, 340},
    {188, 369, 564, 369}, {188, 236, 188, 367}, {407, 236, 407, 367}, {564, 236, 564, 367},
};
} // namespace

CommentsPage::CommentsPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    StaticTextX = label(QStringLiteral("User Comment lets your viewers add comments to the individual image pages. "
                                       "Requires that you use PHP pages. The pages must be writeable by the web "
                                       "server. In a terminal or telnet session, go to the \"comments\" folder and "
                                       "enter the following command \"chmod a+w *.cf\"\n\nOnce you make your album, "
                                       "you will need to view the individual pages on your web server. YOU WILL NOT "
                                       "BE ABLE TO PREVIEW LOCALLY."),
                        160, 34, 580, 86, 9);
    StaticTextX->setWordWrap(true);
    UserCommentsBox = at(new QCheckBox(QStringLiteral("Enable and include User Comments")), 160, 122, 330, 22);
    QFont bold = systemFont(11);
    bold.setBold(true);
    UserCommentsBox->setFont(bold);
    ChmodField = at(new QLineEdit(QStringLiteral("chmod a+w *.cf")), 520, 122, 150, 22);

    CommentGroupBoxX = at(new QGroupBox(QStringLiteral("Configure")), 160, 146, 580, 72);
    // Each caption is right-aligned in a 120-wide label set 2 pixels below the top of its 22-high
    // field so the two line up. Both get CommentGroupBoxX as their last argument, which is the
    // group that UserCommentsBox_Action enables and disables.
    auto field = [this](const char* caption, const char* text, int labelLeft, int fieldLeft, int top) {
        QLabel* l = label(QString::fromLatin1(caption), labelLeft, top + 2, 120, 20, 9, CommentGroupBoxX);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return at(new QLineEdit(QString::fromLatin1(text)), fieldLeft, top, 150, 22, CommentGroupBoxX);
    };
    // The left column holds the heading over earlier comments and the name prompt. The right
    // column, at 445 and 570, holds the prompt for a new comment and the submit button caption.
    fUCbeforeText = field("Others Comments", "User Comments:", 165, 290, 164);
    fUCNameField = field("User Name", "Enter your Name (optional) :", 165, 290, 190);
    fUCafterText = field("User Comments", "Add your comments:", 445, 570, 164);
    fUCButtonText = field("Submit Button Text :", "Submit", 445, 570, 190);

    GroupBoxX = at(new QGroupBox(QStringLiteral("Preview for User Comments")), 176, 218, 402, 162);
    Grid = at(new fw::Canvas, 188, 236, 378, 134);
    // The handler uses only the constant line table and a 1-pixel black pen, so every repaint
    // draws the same grid.
    Grid->onPaint = [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        for (const Line& l : kGridLines)
            p.drawLine(QPoint(l.x1, l.y1) - kGridOrigin, QPoint(l.x2, l.y2) - kGridOrigin);
    };
    // Every preview label starts as "Label:" until UpdatePreview replaces it with the field text.
    auto previewLabel = [this](int top) {
        QLabel* l = label(QStringLiteral("Label:"), 196, top, 200, 22, 10);
        return l;
    };
    pUCbeforeText = previewLabel(246);
    pUCNameText = previewLabel(277);
    pUCafterText = previewLabel(311);
    // These disabled fields only show where the form's inputs go. Text3 sits in the middle row at
    // 277, between Text1 at 244 and Text2 at 311.
    auto previewField = [this](int top) {
        auto* f = at(new QLineEdit, 441, top, 100, 22);
        f->setFont(systemFont(12));
        f->setEnabled(false);
        return f;
    };
    Text1 = previewField(244);
    Text3 = previewField(277);
    Text2 = previewField(311);
    // This caption is replaced by the Submit Button Text field on every UpdatePreview.
    pUCbuttonText = at(new QPushButton(QStringLiteral("Untitled")), 485, 346, 60, 16);
    pUCbuttonText->setFont(systemFont(9));

    fw::bindHandler(UserCommentsBox, [this] { UserCommentsBox_Action(); });
    // Any change in any of the four texts re-runs UpdatePreview, which copies all four again.
    for (QLineEdit* f : {fUCbeforeText, fUCNameField, fUCafterText, fUCButtonText}) {
        f->setFont(systemFont(10));
        fw::bindHandler(f, [this] { UpdatePreview(); });
    }
}

void CommentsPage::UserCommentsBox_Action()
{
    CommentGroupBoxX->setEnabled(UserCommentsBox->isChecked());
    // Comment pages are PHP pages: the suffix follows the box as it follows
    // the Simple Login's; the load does not.
    if (win.PassedWindowFirstShot)
        win.page<OutputPage>(12).phpPagesChanged(UserCommentsBox->isChecked()
                                                 || win.page<LoginPage>(8).fphploginbox->isChecked());
}

void CommentsPage::UpdatePreview()
{
    // All four texts are copied every time, so the order of edits does not matter and an empty
    // field gives an empty preview label.
    pUCbeforeText->setText(fUCbeforeText->text());
    pUCNameText->setText(fUCNameField->text());
    pUCafterText->setText(fUCafterText->text());
    pUCbuttonText->setText(fUCButtonText->text());
}

void CommentsPage::bind(BindingTable& t)
{
    // Each entry pairs a control with the vars field it loads from and commits to, both their
    // names, and this page's step and slot.
    t.state(UserCommentsBox, &vars.UserComments, QStringLiteral("UserCommentsBox"),
            QStringLiteral("vars.UserComments"), StepComments, SlotComments);
    t.text(fUCbeforeText, &vars.UCbeforeText, QStringLiteral("fUCbeforeText"), QStringLiteral("vars.UCbeforeText"),
           StepComments, SlotComments);
    t.text(fUCNameField, &vars.UCName, QStringLiteral("fUCNameField"), QStringLiteral("vars.UCName"), StepComments,
           SlotComments);
    t.text(fUCafterText, &vars.UCafterText, QStringLiteral("fUCafterText"), QStringLiteral("vars.UCafterText"),
           StepComments, SlotComments);
    t.text(fUCButtonText, &vars.UCButtonText, QStringLiteral("fUCButtonText"), QStringLiteral("vars.UCButtonText"),
           StepComments, SlotComments);
    // Registering UpdatePreview for StepComments means loading also refreshes the preview labels
    // and button caption from the loaded texts.
    t.loadAction(QStringLiteral("UpdatePreview"), StepComments, [this] { UpdatePreview(); });
}

} // namespace prefs
