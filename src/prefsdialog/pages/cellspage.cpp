/*
 * Builds the table cell page inside one group: padding and spacing pop-ups, an alignment pop-up, a
 * background colour swatch with its picker, and two check boxes. The background colour is held
 * pending in the main window's icellbg between load and save. The picker and swatch work on that
 * copy, and vars.CellBG changes only when the page commits. bind maps each control to its setting.
 * Padding and spacing are stored as item text, with none stored as an empty string.
 */
#include "prefsdialog/pages/cellspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "framework/dialogs.h"
#include "framework/numbers.h"
#include "framework/setvalue.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/swatch.h"
#include "settings/vars.h"

namespace prefs {
namespace {

// "none", then the numbers 1 to 15; the number 4 carries two blanks.
QStringList cellSizes()
{
    // Sixteen items, so none sits at index 0 and each number's index equals the number.
    QStringList items{QStringLiteral("none")};
    for (int i = 1; i <= 15; ++i)
        items << (i == 4 ? QStringLiteral("4  ") : QString::number(i));
    return items;
}

// "none" is the first item, any other text the item of its number.
int cellSizeIndex(const QString& stored, int count)
{
    // Case does not matter for none. Other text is read by its leading number, and a result
    // outside 0 to count-1 falls back to 0. With sixteen items, "12" gives 12 and "20" gives none.
    if (stored.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0)
        return 0;
    const int n = fw::intAtStart(stored);
    return n >= 0 && n < count ? n : 0;
}

} // namespace

CellsPage::CellsPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    GroupBox = at(new QGroupBox(QStringLiteral("Table Cell Settings")), 150, 35, 594, 253);
    GroupBox->setFont(systemFont(12));
    QWidget* g = GroupBox;
    label(QStringLiteral("Table Cell Padding"), 166, 67, 150, 20, 0, g);
    CellPadPop = popup(cellSizes(), 320, 65, 90, 22, g);
    label(QStringLiteral("Table Cell Spacing"), 166, 97, 150, 20, 0, g);
    CellSpacePop = popup(cellSizes(), 320, 95, 90, 22, g);
    label(QStringLiteral("Cell Alignment"), 166, 127, 150, 20, 0, g);
    CellAlignPop = popup({QStringLiteral("Default"), QStringLiteral("Left"), QStringLiteral("Middle"),
                          QStringLiteral("Right")},
                         320, 125, 90, 22, g);
    label(QStringLiteral("Cell Background Color"), 166, 160, 150, 20, 0, g);
    CellBGRectangle = at(new Swatch, 320, 160, 50, 20, g);
    CellBGButton = at(new QPushButton(QStringLiteral("Select Color")), 380, 159, 110, 22, g);
    fNoCellBackground = at(new QCheckBox(QStringLiteral("No Cell Background Color (will be transparent)")), 166,
                           192, 420, 20, g);
    CellHWBox = at(new QCheckBox(QStringLiteral("Set Cell Height and width to the thumbnail height")), 166, 222,
                   420, 20, g);
    label(QStringLiteral("(this will make all of the cells the same size)."), 186, 244, 400, 20, 0, g);
    for (QCheckBox* b : {fNoCellBackground, CellHWBox})
        b->setFont(smallSystemFont());

    connect(CellBGButton, &QPushButton::clicked, this, [this] { CellBGButton_Action(); });
    // A press on the swatch is handled as a press of Select Color.
    CellBGRectangle->onMouseDown = [this](QPoint) {
        CellBGButton->click();
        return false;
    };
}

void CellsPage::bind(BindingTable& t)
{
    // Loading copies the stored colour into the pending icellbg; the load action below paints the
    // swatch from the stored value.
    t.special(QStringLiteral("icellbg"), QStringLiteral("vars.CellBG"), Reading::Colour, StepCells, SlotNone,
              [this] { win.icellbg = vars.CellBG; }, {}, {});
    t.state(CellHWBox, &vars.CellHW, QStringLiteral("CellHWBox"), QStringLiteral("vars.CellHW"), StepCells, SlotNone);
    t.loadAction(QStringLiteral("CellBGRectangle"), StepCells,
                 [this] { CellBGRectangle->setFillColor(colourOf(vars.CellBG)); });
    t.item(CellAlignPop, &vars.CellAlign, QStringLiteral("CellAlignPop"), QStringLiteral("vars.CellAlign"),
           StepCells, SlotCells);
    struct Size {
        QComboBox* popup;
        QString* setting;
        const char *control, *name;
    };
    for (const Size s : {Size{CellPadPop, &vars.CellPad, "CellPadPop", "vars.CellPad"},
                         Size{CellSpacePop, &vars.CellSpace, "CellSpacePop", "vars.CellSpace"}}) {
        // Loading selects the item for the stored text. Saving stores the item text, or an empty
        // string for none, so a saved "4  " keeps its two blanks.
        t.special(QString::fromLatin1(s.control), QString::fromLatin1(s.name), Reading::Item, StepCells, SlotCells,
                  [s] { fw::setIndex(s.popup, cellSizeIndex(*s.setting, s.popup->count())); },
                  [s] {
                      const QString item = s.popup->currentText();
                      *s.setting = item == QLatin1String("none") ? QString() : item;
                  },
                  [s] { return *s.setting; });
    }
    // The commit order of the page: alignment, padding, spacing, colour, size.
    t.special(QStringLiteral("icellbg"), QStringLiteral("vars.CellBG"), Reading::Colour, 0, SlotCells, {},
              [this] { vars.CellBG = win.icellbg; }, [] { return vars.CellBG; });
    // The size box gets its save here, in the commit order the comment above sets out.
    t.special(QStringLiteral("CellHWBox"), QStringLiteral("vars.CellHW"), Reading::State, 0, SlotCells, {},
              [this] { vars.CellHW = CellHWBox->isChecked(); }, {});
    t.state(fNoCellBackground, &vars.NoCellBackground, QStringLiteral("fNoCellBackground"),
            QStringLiteral("vars.NoCellBackground"), StepNoCellBackground, SlotNoCellBackground);
}

void CellsPage::CellBGButton_Action()
{
    // The picker starts from the pending colour, not the stored one; cancelling changes neither.
    QColor colour = colourOf(win.icellbg);
    if (!fw::Dialogs::get().pickColor(colour, QStringLiteral("pick a color")))
        return;
    // The swatch is filled from the text form, so it shows exactly the colour that will be saved.
    win.icellbg = colourText(colour);
    CellBGRectangle->setFillColor(colourOf(win.icellbg));
}

} // namespace prefs
