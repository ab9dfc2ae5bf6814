// Page 12, "Output Options": the index pages' base name, the page suffix, the
// HTML files' type and creator (by the program that opens them), where
// descriptions show, and the preview in the default browser.
#pragma once
#include <QString>
#include "prefsdialog/pages/prefspage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace prefs {

// One row of the "Save HTML Files as" pop-up: the program and its codes.
struct HtmlFileKind {
    QString item, type, creator;
};
// The eleven rows; the last ("Safari or (default)") carries four NUL characters.
const std::vector<HtmlFileKind>& htmlFileKinds();
// The row whose creator equals `creator` (letter case ignored), else 0.
int creatorRow(const QString& creator);
// The suffix item for `suffix` (letter case ignored), else 0.
int suffixRow(const QString& suffix);

class OutputPage : public PrefsPage {
public:
    OutputPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QGroupBox* OutputGroup = nullptr;
    QLineEdit* IndexNameField = nullptr;
    QComboBox *IndexSuffix = nullptr, *IndexType = nullptr, *iDescShowPop = nullptr;
    QLabel* indexText = nullptr;
    QCheckBox* DefaultBrowserBox = nullptr;

    // IndexNameField_TextChange and IndexSuffix_Change.
    void showIndexName();

    // The Simple Login or the visitor comments clicked: with either on the
    // pages must be PHP pages, so ".php" is chosen (the choice before it is
    // remembered); with both off a ".php" chosen that way goes back to the
    // remembered choice, or ".html".
    void phpPagesChanged(bool php);

private:
    int suffixBeforePhp = -1;
};

} // namespace prefs
