// The setup assistant: the step table walked both ways, the action buttons,
// the painted heading bar and the placement.
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QDir>
#include <QTextEdit>

#include "app/app.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "import/addimages.h"
#include "import/iphotowin.h"
#include "mainwindow/main.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "wizards/assistant.h"
#include "wizardtools.h"

using SetupAssistant = PellivoTest;

namespace {

// A snapshot of what the assistant shows at one step, so that each row of the step table can be
// compared with the window field by field.
struct Shown {
    QString step, heading, question, prompt, action, instruction;
    // back and forward hold whether the arrows are enabled; action1, finish and batch hold whether
    // the action, finish and iPhoto import buttons are not hidden.
    bool back, forward, action1, finish, batch;
};

Shown shown(const Assistant1& a)
{
    // Reads the widgets in the order of Shown's fields; the heading is read from the HeadingText
    // member rather than from a label's text.
    return {a.CurrentStep->text(), a.HeadingText, a.QuestionText->text(), a.PromptText->text(),
            a.ActionButton->text(), a.instructionText->text(), a.backButton->isEnabled(),
            a.forwardButton->isEnabled(), !a.ActionButton->isHidden(), !a.FinishButton->isHidden(),
            !a.ImportIphotoButton->isHidden()};
}

} // namespace

// Nine rows walk the assistant forward from step 1 to step 5 and back again, and each row checks
// what is shown after its arrow is pressed.
TEST_F(SetupAssistant, WalksTheStepsBothWays)
{
    Main& m = Main::instance();
    // The main window is placed at a known point so the assistant's placement can be traced: at
    // (120, 70) the assistant should open at (520, 120), 400 to the right and 50 below.
    m.move(120, 70);
    App._WizardsAlbumAssistant_Action();
    Assistant1& a = Assistant1::instance();
    EXPECT_EQ(a.pos(), QPoint(m.x() + 400, m.y() + 50));
    EXPECT_EQ(a.size(), QSize(400, 316));
    EXPECT_EQ(a.NumberOfSteps, 5);

    // The forward and back instructions differ in wording ("the right arrow" against "right
    // arrow"), so each row also shows which direction reached its step; the last step asks for the
    // finish button instead.
    const QString go = QStringLiteral("Click the right arrow to continue.");
    const QString back = QStringLiteral("Click right arrow to continue.");
    const QString fin = QStringLiteral("Click the finish button to continue.");
    struct Row {
        // The arrow to press before reading the window, or nullptr for the first row, which checks
        // the assistant as opened.
        void (Assistant1::*arrow)();
        Shown expected;
    };
    // At step 5 the forward arrow is off and Finish is shown; at step 1 the back arrow is off and
    // the iPhoto import button is shown. Only steps 1 and 3 show the action button.
    const Row rows[] = {
        {nullptr, {"1", "First Step - Adding Images", "The first step to creating a Web Album is to Add Images",
                   "Click here to Add Images", "Open Add Images", go, false, true, true, false, true}},
        {&Assistant1::forwardButton_Action,
         {"2", "Step Two - Give the images descriptions", "Now we need to give descriptions to each image.", "", "",
          go, true, true, false, false, false}},
        {&Assistant1::forwardButton_Action,
         {"3", "Step Three - Select an output folder", "Select an output folder ",
          "Click here to select an output folder", "Select output folder", go, true, true, true, false, false}},
        {&Assistant1::forwardButton_Action,
         {"4", "Step Four - Select any other options", "Select any other options.", "", "", go, true, true, false,
          false, false}},
        {&Assistant1::forwardButton_Action,
         {"5", "Step Five - Click the Create Button", "Click the Create Button to make your Web Photo Album.", "", "",
          fin, true, false, false, true, false}},
        {&Assistant1::backButton_Action,
         {"4", "Step Four - Select any other options", "Select any other options.", "", "", back, true, true, false,
          false, false}},
        {&Assistant1::backButton_Action,
         {"3", "Step Three - Select an output folder", "Select an output folder ",
          "Click here to select an output folder", "Select output folder", back, true, true, true, false, false}},
        {&Assistant1::backButton_Action,
         {"2", "Step Two - Give the images descriptions", "Now we need to give descriptions to each image.", "", "",
          back, true, true, false, false, false}},
        {&Assistant1::backButton_Action,
         {"1", "First Step - Adding Images", "The first step to creating a Web Album is to Add Images",
          "Click here to Add Images", "Open Add Images", back, false, true, true, false, true}},
    };
    int n = 0;
    for (const Row& r : rows) {
        if (r.arrow)
            (a.*r.arrow)();
        const Shown s = shown(a), e = r.expected;
        // n is incremented here, so from this line on it is one more than the row's index; the
        // step-1 screenshot below depends on n being 1 for row 0.
        SCOPED_TRACE(n++);
        EXPECT_EQ(s.step, e.step);
        EXPECT_EQ(s.heading, e.heading);
        EXPECT_EQ(s.question, e.question);
        EXPECT_EQ(s.prompt, e.prompt);
        // The action button's text is compared only where the button is shown; on hidden steps the
        // row holds an empty string that need not match.
        if (e.action1)
            EXPECT_EQ(s.action, e.action);
        EXPECT_EQ(s.instruction, e.instruction);
        EXPECT_EQ(s.back, e.back);
        EXPECT_EQ(s.forward, e.forward);
        EXPECT_EQ(s.action1, e.action1);
        EXPECT_EQ(s.finish, e.finish);
        EXPECT_EQ(s.batch, e.batch);
        // Step 1 is seen twice, at rows 0 and 8; n == 1 picks the first, as opened.
        if (s.step == "1" && n == 1)
            fw::saveScreenshot(&a, screenshotPath(QStringLiteral("assistant_step1.png")));
        if (s.step == "5")
            fw::saveScreenshot(&a, screenshotPath(QStringLiteral("assistant_step5.png")));
        // Step 3 is reached both ways; only the visit by the forward arrow is captured.
        if (s.step == "3" && r.arrow == &Assistant1::forwardButton_Action)
            fw::saveScreenshot(&a, screenshotPath(QStringLiteral("assistant_step3.png")));
    }
    // After the walk back, the explanation is again the first step's, the one about the add Images
    // button.
    EXPECT_TRUE(a.ExplanationText->text().startsWith(" This is accomplished by clicking the add Images button.\nThen"));
}

TEST_F(SetupAssistant, StepButtonsOpenTheirWindows)
{
    fw::Dialogs::get().setScripted(true);
    // An album of one image with a source folder and no output folder.
    wizardtools::makeAlbum({QStringLiteral("a.jpg")}, tempPath(QStringLiteral("src")), QString());
    Main& m = Main::instance();
    m.show();
    m.showImageList();
    m.EditPagePanel->setCurrentIndex(1); // the edit page that holds the long description
    // The focus checks below mean something only if the description field can take the focus.
    ASSERT_TRUE(m.DescField->isEnabled() && m.DescField->isVisible());
    Assistant1& a = Assistant1::Show();
    a.ActionButton_Action(); // step 1
    EXPECT_TRUE(AddImages::exists());
    a.ImportIphotoButton_Action();
    EXPECT_TRUE(iphotowin::exists());

    // Step 2 gives the description field the focus, by either arrow.
    a.forwardButton_Action();
    EXPECT_EQ(m.focusWidget(), m.DescField);
    // The focus is moved away first, so the next check proves that returning to step 2 with the
    // back arrow gives the field the focus again.
    m.OutButton->setFocus();
    a.forwardButton_Action();
    a.backButton_Action();
    EXPECT_EQ(m.focusWidget(), m.DescField);

    // Step 3: the main window's folder chooser; the folder is the output folder.
    a.forwardButton_Action();
    const QString out = tempPath(QStringLiteral("album out"));
    QDir().mkpath(out);
    // The answer for the folder chooser that step 3's action button opens; the folder name holds a
    // space.
    fw::Dialogs::get().queue(out);
    a.ActionButton_Action();
    EXPECT_EQ(albumModel.OutField, Vars::GetFullPath(FolderItem(out)));
    EXPECT_EQ(m.OutField->text(), albumModel.OutField);

    // Finish closes; the next opening starts at step 1.
    for (int i = 0; i < 2; ++i)
        a.forwardButton_Action();
    a.FinishButton->click();
    // Lets the close take effect before the assistant's existence is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Assistant1::exists());
    // Once pending deletions have run, instance() is expected to give an assistant that starts
    // again at step 1.
    wizardtools::flushDeletes();
    EXPECT_EQ(Assistant1::instance().CurrentStep->text(), "1");
}

TEST_F(SetupAssistant, HeadingBarColours)
{
    Assistant1& a = Assistant1::instance();
    const QImage bar = a.windowheading->grab().toImage();
    // The grabbed bar is as wide as the 400-wide assistant.
    ASSERT_EQ(bar.size().width(), 400);
    EXPECT_EQ(bar.pixelColor(200, 4), QColor(204, 204, 255)); // the bar
    EXPECT_EQ(bar.pixelColor(0, 10), QColor(255, 255, 255));  // left edge
    EXPECT_EQ(bar.pixelColor(200, 0), QColor(255, 255, 255)); // top edge
    // The right edge and the line at y 26 share one colour; the grey line at y 27 lies just below
    // it.
    EXPECT_EQ(bar.pixelColor(399, 10), QColor(153, 153, 255)); // right edge
    EXPECT_EQ(bar.pixelColor(200, 26), QColor(153, 153, 255)); // blue line
    EXPECT_EQ(bar.pixelColor(200, 27), QColor(119, 119, 119)); // grey line
    // The heading is drawn in black within its box, and redrawn on a change.
    auto darkIn = [](const QImage& img) {
        int dark = 0;
        for (int y = 9; y < 24; ++y)
            for (int x = 25; x < 324; ++x)
                if (img.pixelColor(x, y).lightness() < 80)
                    ++dark;
        return dark;
    };
    const int first = darkIn(bar);
    // More than 30 dark pixels means text was drawn, not only the bar's fill.
    EXPECT_GT(first, 30);
    a.forwardButton_Action();
    const int second = darkIn(a.windowheading->grab().toImage());
    EXPECT_GT(second, 30);
    // Step 1's and step 2's headings differ, so equal counts would mean the bar was not redrawn
    // after the step changed.
    EXPECT_NE(first, second);
}
