/*
 * A fixed-size window that walks the user through making a web album in five steps. The number in
 * the CurrentStep label is the only record of the current step: the back and forward handlers read
 * it through currentStep(), rewrite it, enable or disable the arrows, then call StepChange.
 * StepChange fills the texts and shows the buttons from the matching kSteps row and explanation(),
 * and stores the heading, which the heading bar's paint handler draws. The Finish click is
 * delivered queued and closes the window, whose close handler accepts the close and deletes the
 * window later.
 */
#include "wizards/assistant.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

#include "framework/controls.h"
#include "framework/locks.h"
#include "import/addimages.h"
#include "import/importform.h"
#include "import/iphotowin.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"
#include "settings/appstate.h"

namespace {

// One row per step; kSteps[step - 1] belongs to step `step`.
struct Step {
    const char* heading;
    const char* question;
    const char* prompt;      // beside the action button
    const char* action;      // caption of ActionButton; null: hidden
    bool finish;             // FinishButton shown
    bool batch;              // ImportIphotoButton shown
};

// Five rows, matching the NumberOfSteps value that forwardButton_Open sets; StepChange rejects any
// step outside 1 to 5 before indexing.
const Step kSteps[5] = {
    {"First Step - Adding Images", "The first step to creating a Web Album is to Add Images",
     "Click here to Add Images", "Open Add Images", false, true},
    {"Step Two - Give the images descriptions", "Now we need to give descriptions to each image.", "", nullptr,
     false, false},
    {"Step Three - Select an output folder", "Select an output folder ", "Click here to select an output folder",
     "Select output folder", false, false},
    {"Step Four - Select any other options", "Select any other options.", "", nullptr, false, false},
    {"Step Five - Click the Create Button", "Click the Create Button to make your Web Photo Album.", "", nullptr,
     true, false},
};

// The explanation of a step: its lines joined by the line end.
QString explanation(int step)
{
    // The program's line end; StepChange turns every one of them into "\n" before the text reaches
    // its label.
    const QString cr = appState.KCr;
    switch (step) {
    case 1:
        return QStringLiteral(" This is accomplished by clicking the add Images button.") + cr
            + QStringLiteral("Then you can either add individual images, folders of images, or import from iPhoto . ")
            + cr + cr + cr
            + QStringLiteral("Notice at the bottom are additional options to add information automatically into "
                             "the description such as the image name.");
    case 2:
        return QStringLiteral(" Just enter the description for each image in the description field.") + cr
            + QStringLiteral("You will see a thumbnail sized preview of the selected image. ") + cr + cr + cr
            + QStringLiteral("Use the Navigation bar to cycle through the images (or you can double click on "
                             "images to skip around).");
    case 3:
        return QStringLiteral("Select an output folder ") + cr
            + QStringLiteral("(this is where the Web Photo Album will be stored and also the folder that you need "
                             "to upload to your web server).");
    case 4:
        return QStringLiteral(" You can format the html (click the html button).") + cr
            + QStringLiteral("You can format the page properties") + cr
            + QStringLiteral("You can decide to use frames, modify the thumbnail and image size, and rotate images.")
            + cr + QStringLiteral("You can make users login to your site or let them leave comments (requires php)")
            + cr + QStringLiteral("Plus many other options.");
    // Step 5, and any other number; StepChange calls this only with 1 to 5.
    default:
        return QStringLiteral("Pellivo Web Albums will then make all the images,") + cr
            + QStringLiteral("html files and show you your the Web Photo Album.") + cr
            + QStringLiteral("Just click the create button when you are ready to make your web photo album") + cr;
    }
}

// The labels' "geneva": the application font at the given size.
QLabel* genevaLabel(const QString& text, int pixels)
{
    QLabel* l = importform::label(text, pixels);
    return l;
}

// Differs from the starting instruction, so the first back click always rewrites the instruction.
const QString kBackInstruction = QStringLiteral("Click right arrow to continue.");

} // namespace

Assistant1::Assistant1() : fw::Window(QStringLiteral("Setup Assistant"), 400, 316)
{
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(400, 316);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // Controls must exist before Event_Open, since StepChange writes into the labels and buttons.
    CreateControls();
    show();
    Event_Open();
}

void Assistant1::CreateControls()
{
    windowheading = new fw::Canvas;
    windowheading->setFocusPolicy(Qt::NoFocus);
    // The heading bar draws nothing by itself; every repaint goes through windowheading_Paint.
    windowheading->onPaint = [this](QPainter& g) { windowheading_Paint(g); };
    fw::place(windowheading, this, 0, 0, 400, 28);
    navigationBar = new QFrame;
    navigationBar->setFrameShape(QFrame::StyledPanel);
    fw::place(navigationBar, this, -1, 289, 402, 28);

    // Each arrow is a 19 x 19 button on the navigation bar at y 293, with no focus so clicks leave
    // keyboard focus where it is.
    auto arrow = [this](const QImage& icon, int left) {
        auto* b = new fw::BevelButton;
        b->setPicture(icon);
        b->setFont(importform::font(12));
        b->setFocusPolicy(Qt::NoFocus);
        fw::place(b, this, left, 293, 19, 19);
        return b;
    };
    backButton = arrow(res::leftAssit(), 337);
    backButton->setEnabled(false);
    // A disabled, pictureless button; the CurrentStep label is placed over nearly the same square
    // just after.
    stepNumberButton = arrow(QImage(), 356);
    stepNumberButton->setEnabled(false);
    // The label's text is the step number itself; currentStep() parses it, so it must hold only
    // digits.
    CurrentStep = importform::label(QStringLiteral("1"), 10);
    QFont bold = CurrentStep->font();
    bold.setBold(true);
    CurrentStep->setFont(bold);
    CurrentStep->setAlignment(Qt::AlignCenter);
    fw::place(CurrentStep, this, 357, 294, 18, 18);
    forwardButton = arrow(res::rightAssit(), 375);
    // NumberOfSteps must be set before the first arrow click, since both arrow handlers compare
    // against it.
    forwardButton_Open();

    IconCanvas = new fw::Canvas;
    IconCanvas->setFocusPolicy(Qt::NoFocus);
    IconCanvas->setBackdrop(res::assit());
    fw::place(IconCanvas, this, 350, 8, 32, 32);
    instructionText = genevaLabel(QStringLiteral("Click the right arrow to continue."), 10);
    fw::place(instructionText, this, 25, 272, 222, 16);
    QuestionText = genevaLabel(QString(), 10);
    fw::place(QuestionText, this, 25, 41, 310, 16);
    ExplanationText = genevaLabel(QString(), 10);
    ExplanationText->setWordWrap(true);
    ExplanationText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fw::place(ExplanationText, this, 25, 74, 331, 131);
    ActionButton = importform::button(QString(), 10);
    ActionButton->hide();
    fw::place(ActionButton, this, 240, 240, 150, 20);
    PromptText = importform::label(QString(), 10);
    fw::place(PromptText, this, 25, 240, 265, 16);
    FinishButton = importform::button(QStringLiteral("Finish"), 10);
    FinishButton->setDefault(true);
    FinishButton->hide();
    fw::place(FinishButton, this, 316, 258, 69, 20);
    ImportIphotoButton = importform::button(QStringLiteral("Import iphoto"), 10);
    ImportIphotoButton->hide();
    fw::place(ImportIphotoButton, this, 239, 209, 150, 20);

    connect(backButton, &QToolButton::clicked, this, [this] { backButton_Action(); });
    connect(forwardButton, &QToolButton::clicked, this, [this] { forwardButton_Action(); });
    connect(ActionButton, &QPushButton::clicked, this, [this] { ActionButton_Action(); });
    // Queued: Finish destroys the window, which must not happen inside its own click.
    connect(FinishButton, &QPushButton::clicked, this, [this] { FinishButton_Action(); }, Qt::QueuedConnection);
    connect(ImportIphotoButton, &QPushButton::clicked, this, [this] { ImportIphotoButton_Action(); });
}

void Assistant1::forwardButton_Open()
{
    NumberOfSteps = 5;
}

void Assistant1::Event_Open()
{
    StepChange(1);
    const Main& m = Main::instance();
    move(m.x() + 400, m.y() + 50);
}

int Assistant1::currentStep() const
{
    // Non-numeric text would give 0; only this class's code writes the label, always with a
    // number.
    return CurrentStep->text().toInt();
}

void Assistant1::StepChange(int step)
{
    // Both buttons are hidden first, so an out-of-range step leaves them hidden and the texts
    // unchanged.
    ActionButton->hide();
    FinishButton->hide();
    if (step < 1 || step > 5)
        return;
    // Step two is about typing descriptions, so the main window's description field gets the
    // focus.
    if (step == 2)
        Main::instance().DescField->setFocus();
    const Step& s = kSteps[step - 1];
    QuestionText->setText(QString::fromLatin1(s.question));
    // Joined by the program's line end; a label breaks lines only at "\n".
    ExplanationText->setText(explanation(step).replace(appState.KCr, QStringLiteral("\n")));
    PromptText->setText(QString::fromLatin1(s.prompt));
    // Step 1 shows "Open Add Images" and the iPhoto import button; steps 2, 4 and 5 hide the
    // action button; only step 5 shows Finish.
    ActionButton->setText(s.action ? QString::fromLatin1(s.action) : QString());
    ActionButton->setVisible(s.action != nullptr);
    FinishButton->setVisible(s.finish);
    ImportIphotoButton->setVisible(s.batch);
    HeadingText = QString::fromLatin1(s.heading);
    drawText();
}

void Assistant1::forwardButton_Action()
{
    // Example: from step 4 the label becomes 5, which equals NumberOfSteps, so forward is
    // disabled, the instruction points to Finish and back is enabled.
    if (currentStep() < NumberOfSteps)
        CurrentStep->setText(QString::number(currentStep() + 1));
    if (currentStep() == NumberOfSteps) {
        forwardButton->setEnabled(false);
        instructionText->setText(QStringLiteral("Click the finish button to continue."));
    }
    if (currentStep() > 1)
        backButton->setEnabled(true);
    // The label was already updated above, so StepChange receives the new step.
    StepChange(currentStep());
}

void Assistant1::backButton_Action()
{
    // Example: from step 2 the label becomes 1, back is disabled, forward is re-enabled since 1 is
    // below 5, and the instruction returns to the right-arrow text.
    if (currentStep() > 1)
        CurrentStep->setText(QString::number(currentStep() - 1));
    if (CurrentStep->text() == QLatin1String("1"))
        backButton->setEnabled(false);
    // Any step below the last re-enables forward, undoing what reaching the last step did.
    if (currentStep() < NumberOfSteps) {
        forwardButton->setEnabled(true);
        if (instructionText->text() != kBackInstruction)
            instructionText->setText(kBackInstruction);
    }
    StepChange(currentStep());
}

void Assistant1::ActionButton_Action()
{
    // Only steps 1 and 3 have an action, matching the kSteps rows whose action caption is not
    // null.
    const QString step = CurrentStep->text();
    if (step == QLatin1String("1"))
        AddImages::Show();
    else if (step == QLatin1String("3"))
        Main::instance().OutButton_Action();
}

void Assistant1::FinishButton_Action()
{
    close();
}

void Assistant1::ImportIphotoButton_Action()
{
    iphotowin::Show();
}

void Assistant1::windowheading_Paint(QPainter& g)
{
    const int W = windowheading->width(), H = windowheading->height();
    // Fills the whole window's rectangle; painting is clipped to the heading canvas, so this
    // covers the bar.
    g.fillRect(QRect(0, 0, width(), height()), QColor(204, 204, 255));
    // Light purple on bottom and right, white on top and left, then a grey bottom line drawn last
    // over the purple one.
    g.setPen(QColor(153, 153, 255));
    g.drawLine(1, H - 2, W, H - 2);
    g.drawLine(1, H - 1, W - 1, H - 1);
    g.drawLine(W - 1, 0, W - 1, H - 1);
    g.setPen(Qt::white);
    g.drawLine(0, 0, 0, H - 2);
    g.drawLine(0, 0, W - 1, 0);
    g.setPen(QColor(119, 119, 119));
    g.drawLine(0, H - 1, W, H - 1);
    paintHeading(g);
}

void Assistant1::paintHeading(QPainter& g)
{
    // Clears the heading's area before drawing, so a shorter new heading does not leave the old
    // one's letters showing.
    g.fillRect(QRect(24, 9, 300, 15), QColor(204, 204, 255));
    g.setPen(Qt::black);
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(11);
    g.setFont(f);
    g.drawText(QPoint(25, 18), HeadingText);
}

void Assistant1::drawText()
{
    // Painting happens in paint events only: the bar is repainted at once,
    // which erases the old heading and draws the new one.
    windowheading->repaint();
}

Assistant1& Assistant1::Show()
{
    // The window is brought forward on every call, whether or not it was already open.
    Assistant1& w = instance();
    w.bringForward();
    return w;
}

void Assistant1::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Destruction is put off until the event loop runs again, so the window outlives its own close
    // event.
    release();
    deleteLater();
}
