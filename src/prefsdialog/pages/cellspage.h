// Page 3, "Cell Settings": padding, spacing, alignment and background colour
// of the table cells.
#pragma once
#include "prefsdialog/pages/prefspage.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace prefs {

class Swatch;

class CellsPage : public PrefsPage {
public:
    CellsPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QGroupBox* GroupBox = nullptr;
    QComboBox *CellPadPop = nullptr, *CellSpacePop = nullptr, *CellAlignPop = nullptr;
    Swatch* CellBGRectangle = nullptr;
    QPushButton* CellBGButton = nullptr;
    QCheckBox *fNoCellBackground = nullptr, *CellHWBox = nullptr;

    void CellBGButton_Action();
};

} // namespace prefs
