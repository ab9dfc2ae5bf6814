// Page 10, "Page Spanning": whether the thumbnails are spread over several
// index pages, the rows per page, where the page links go and their texts.
#pragma once
#include "prefsdialog/pages/prefspage.h"

class QCheckBox;
class QLineEdit;

namespace prefs {

class SpanningPage : public PrefsPage {
public:
    SpanningPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QCheckBox* SaveOptionBox = nullptr;
    QLineEdit* CountField = nullptr;
    QLabel *NumImages = nullptr, *PNText = nullptr, *MessageText = nullptr;
    QComboBox *SpanningPop = nullptr, *PNPop = nullptr;

    void SaveOptionBox_Action();
    void updateSpanning();
    // The images per index page: rows times the thumbnails per row of page 15.
    QString imagesPerPage() const;
    // The save's row-count check: false (after telling the user) for a count
    // not above zero while spanning is on.
    bool rowCountPasses();
};

} // namespace prefs
