/*
 * Builds and drives the navigation-bar side of the arrows and template page. It has pop-ups for
 * the bar position, the border and the arrow set, plus two rows of left, up and right arrow
 * previews, one row per bar position. Choosing a position shows the matching preview rows.
 * Choosing an arrow set repaints all six previews from a built-in set; for the Custom item it
 * moves the previews aside and shows the Custom Arrows captions in the rows the position shows.
 * bind registers how each control is loaded from and saved to the shared vars settings, including
 * the upper row's pictures at commit.
 */
#include "prefsdialog/pages/arrowspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/controls.h"
#include "framework/guard.h"
#include "framework/setvalue.h"
#include "framework/textfit.h"
#include "platform/pictures.h"
#include "prefsdialog/customarrows.h"
#include "prefsdialog/mainprefswin.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"

namespace prefs {

namespace {
// Tops of the upper and lower preview rows; createArrowControls may push the lower row further
// down to clear the caption above it.
constexpr int kUpperTop = 113, kLowerTop = 169;
constexpr int kClearance = 3; // pixels between a caption's text and a picture under it
// Index of the Custom item in the arrow pop-up: Default sits at 0, Type 1 to Type 10 at 1 to 10,
// and Custom at 11.
constexpr int kCustomSet = 11;
} // namespace

ArrowsPage::ArrowsPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    createArrowControls();
    createLogoTemplateControls();
}

void ArrowsPage::createArrowControls()
{
    NavBarLocationText = label(QStringLiteral("Navigation Bar Location"), 160, 47, 155, 20, 10);
    fNavPop = popup({QStringLiteral("Above"), QStringLiteral("Below"), QStringLiteral("Both"),
                     QStringLiteral("Not Shown")},
                    315, 45, 130, 22);
    // Starts on Both, index 2, so both preview rows show until a stored choice is loaded.
    fNavPop->setCurrentIndex(2);
    fNavBorderPop = popup({QStringLiteral("Show Nav Bar Border"), QStringLiteral("Don't Show Nav Bar Border")}, 160,
                          80, 285, 22);
    ChooseArrowsText = label(QStringLiteral("Choose Arrows"), 160, 117, 150, 20, 10);
    QStringList sets{QStringLiteral("Default")};
    for (int n = 1; n <= 10; ++n)
        sets << QStringLiteral("Type %1").arg(n);
    sets << QStringLiteral("Custom");
    fArrowPop = popup(sets, 315, 115, 130, 22);
    CustomArrowsButton = at(new QPushButton(QStringLiteral("Configure Custom Arrows")), 160, 150, 285, 24);
    CustomArrowsButton->setFont(systemFont(11));

    // Makes a 35 by 32 preview at the given place, painted with the given picture.
    auto canvas = [this](int left, int top, const QImage& picture) {
        auto* c = at(new fw::Canvas, left, top, 35, 32);
        c->setBackdrop(picture);
        return c;
    };
    fLeftCanvas = canvas(481, kUpperTop, res::Aleft());
    fUpCanvas = canvas(524, kUpperTop, res::Aup());
    fRightCanvas = canvas(567, kUpperTop, res::Aright());
    LeftCanvas2 = canvas(481, kLowerTop, res::Aleft());
    UpCanvas2 = canvas(524, kLowerTop, res::Aup());
    RightCanvas2 = canvas(567, kLowerTop, res::Aright());
    CustomArrowtext = label(QStringLiteral("Custom Arrows"), 480, 118, 166, 20, 16);
    CustomArrowtext2 = label(QStringLiteral("Custom Arrows"), 480, 181, 166, 20, 16);
    CustomArrowtext->hide();
    CustomArrowtext2->hide();
    VText = label(QStringLiteral("Pellivo outputted Table with images"), 415, 144, 253, 20, 10);
    // Right of the button, wrapping rather than running under it.
    VText->setGeometry(VText->geometry().adjusted(36, 0, 0, 14));
    // The adjustment above moves the left edge 36 right and the bottom 14 down, so the 415, 144,
    // 253 by 20 box becomes 451, 144, 217 by 34.
    VText->setWordWrap(true);
    VText->setAlignment(Qt::AlignCenter);
    // The lower row, and the label that stands in for it, keep clear under
    // the caption's lines.
    fw::fitText(VText);
    // drop is how far the caption's text bottom, measured inside the label, plus one pixel and the
    // clearance reaches below the lower row's top. For example, a label at 144 with its text
    // bottom at 30 gives 144+30+1+3=178, and a row at 169 moves down 9. Zero or less moves
    // nothing.
    const int drop = VText->y() + fw::textBox(VText).bottom() + 1 + kClearance - LeftCanvas2->y();
    if (drop > 0)
        for (QWidget* c : {static_cast<QWidget*>(LeftCanvas2), static_cast<QWidget*>(UpCanvas2),
                           static_cast<QWidget*>(RightCanvas2), static_cast<QWidget*>(CustomArrowtext2)})
            c->move(c->x(), c->y() + drop);

    fw::bindHandler(fNavPop, [this] { fNavPop_Change(); });
    fw::bindHandler(fArrowPop, [this] { fArrowPop_Change(); });
    connect(CustomArrowsButton, &QPushButton::clicked, this, [this] { CustomArrowsButton_Action(); });
}

void ArrowsPage::movePreviews(int left, int up, int right)
{
    // Each upper preview and its lower twin share one left.
    const std::pair<QWidget*, int> moves[] = {{fLeftCanvas, left},  {LeftCanvas2, left}, {fUpCanvas, up},
                                              {UpCanvas2, up},       {fRightCanvas, right}, {RightCanvas2, right}};
    // Only x changes: the given left less 146, so 469 places a canvas at 323. Each canvas keeps
    // the top of its row.
    for (const auto& [canvas, x] : moves)
        canvas->move(x - 146, canvas->y());
}

void ArrowsPage::fNavPop_Change()
{
    // Goes by the item text. Any text other than the four known items returns without changing
    // what is visible.
    const QString choice = fNavPop->currentText();
    bool upper = false, lower = false;
    if (choice == QLatin1String("Above"))
        upper = true;
    else if (choice == QLatin1String("Below"))
        lower = true;
    else if (choice == QLatin1String("Both"))
        upper = lower = true;
    else if (choice != QLatin1String("Not Shown"))
        return;
    // Upper previews show for Above and Both, lower ones for Below and Both; Not Shown hides all
    // six.
    for (QWidget* c : {fLeftCanvas, fUpCanvas, fRightCanvas})
        c->setVisible(upper);
    for (QWidget* c : {LeftCanvas2, UpCanvas2, RightCanvas2})
        c->setVisible(lower);
    // The Custom Arrows captions follow the rows only while the Custom set is chosen; otherwise
    // they stay as fArrowPop_Change left them.
    if (fArrowPop->currentText() == QLatin1String("Custom")) {
        CustomArrowtext->setVisible(upper);
        CustomArrowtext2->setVisible(lower);
    }
}

void ArrowsPage::fArrowPop_Change()
{
    const int set = fArrowPop->currentIndex();
    // -1 means the pop-up has no current item, so nothing changes.
    if (set < 0)
        return;
    // Every built-in set puts the previews back at these lefts; Custom moves them out further
    // below instead.
    if (set != kCustomSet)
        movePreviews(469, 512, 555);
    if (set < kCustomSet) {
        CustomArrowtext->hide();
        CustomArrowtext2->hide();
        // Indexes 0 to 10 pick the built-in set of that number, and its three pictures go to both
        // rows.
        const albumdoc::ArrowSet pictures = albumdoc::arrowSet(set);
        for (fw::Canvas* c : {fLeftCanvas, LeftCanvas2})
            c->setBackdrop(pictures.left);
        for (fw::Canvas* c : {fUpCanvas, UpCanvas2})
            c->setBackdrop(pictures.up);
        for (fw::Canvas* c : {fRightCanvas, RightCanvas2})
            c->setBackdrop(pictures.right);
        return;
    }
    // With no custom up arrow stored yet, the Custom Arrows window opens so one can be made;
    // otherwise the stored one is used as it stands.
    if (vars.CustomUpArrow.isEmpty())
        CustomArrows::openWindow();
    // After movePreviews subtracts 146 these become lefts of 2054, 1854 and 1954, far right of
    // every other control on this page, which leaves the rows to the captions.
    movePreviews(2200, 2000, 2100);
    // The labels stand in the rows the bar position shows.
    fNavPop_Change();
}

void ArrowsPage::CustomArrowsButton_Action()
{
    CustomArrows::openWindow();
}

// Each special row gives the control and setting names, how the value is read, a load step and a
// commit slot. Then come load, save and text functions, where {} leaves that function out.
void ArrowsPage::bind(BindingTable& t)
{
    // A pop-up row: a stored index outside the pop-up's items (a hand-edited
    // album) leaves the layout's choice, and saving stores that choice.
    auto popupRow = [&t](QComboBox* control, int* setting, const char* controlName, const char* settingName) {
        t.special(
            QString::fromLatin1(controlName), QString::fromLatin1(settingName), Reading::Index, StepTemplate,
            SlotTemplate,
            [control, setting] {
                // The range check keeps a stored index of, say, 7 from being applied to the
                // four-item bar pop-up.
                if (*setting >= 0 && *setting < control->count())
                    fw::setIndex(control, *setting);
            },
            [control, setting] {
                // When the pop-up has no current item (-1), the stored index keeps its old value.
                if (control->currentIndex() >= 0)
                    *setting = control->currentIndex();
            },
            [setting] { return QString::number(*setting); });
    };
    // Load: the Custom box, the path, the arrow and bar pop-ups, the logo.
    // Save: Basic, Custom, the path, the arrow and bar pop-ups, the logo.
    t.special(
        QStringLiteral("fCustomBox"), QStringLiteral("vars.CustomBox"), Reading::State, StepTemplate, SlotNone,
        [this] { fw::setState(fCustomBox, vars.CustomBox); }, {},
        [] { return Vars::BooltoString(vars.CustomBox); });
    t.special(
        QStringLiteral("fCustomPathField"), QStringLiteral("vars.CustomPathField"), Reading::Text, StepTemplate,
        SlotNone, [this] { fw::setText(fCustomPathField, vars.CustomPathField); }, {},
        [] { return vars.CustomPathField; });
    // fBasicBox is only saved: its load step is 0 and it has no load function, so loading leaves
    // it as the controls already hold it.
    t.special(
        QStringLiteral("fBasicBox"), QStringLiteral("vars.BasicBox"), Reading::State, 0, SlotTemplate, {},
        [this] { vars.BasicBox = fBasicBox->isChecked(); }, [] { return Vars::BooltoString(vars.BasicBox); });
    // The custom box and path are saved through these separate commit actions, because their
    // special rows above carry no save function.
    t.commitAction(QStringLiteral("vars.CustomBox"), SlotTemplate,
                   [this] { vars.CustomBox = fCustomBox->isChecked(); });
    t.commitAction(QStringLiteral("vars.CustomPathField"), SlotTemplate,
                   [this] { vars.CustomPathField = fCustomPathField->text(); });
    popupRow(fArrowPop, &vars.arrowPop, "fArrowPop", "vars.arrowPop");
    popupRow(fNavPop, &vars.NavPop, "fNavPop", "vars.NavPop");
    popupRow(fNavBorderPop, &vars.NavBorderPop, "fNavBorderPop", "vars.NavBorderPop");
    popupRow(fLogoPop, &vars.LogoPop, "fLogoPop", "vars.LogoPop");
    // The upper row's pictures, shown or not, are what a build writes.
    t.commitAction(QStringLiteral("vars.leftcanvas, vars.upcanvas, vars.rightcanvas"), SlotArrows, [this] {
        vars.leftcanvas = fLeftCanvas->backdrop();
        vars.upcanvas = fUpCanvas->backdrop();
        vars.rightcanvas = fRightCanvas->backdrop();
    });
}

} // namespace prefs
