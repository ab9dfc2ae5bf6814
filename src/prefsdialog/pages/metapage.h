// Page 4, "Meta/Title": META keywords and description, the META options and
// the pages' title.
#pragma once
#include "prefsdialog/pages/prefspage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace prefs {

class MetaPage : public PrefsPage {
public:
    MetaPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    QPlainTextEdit *iKeywordsField = nullptr, *iDescriptionField = nullptr;
    QCheckBox *fmetacreator = nullptr, *fmetaISO = nullptr, *fmetaonly = nullptr;
    QGroupBox* TitleGroup = nullptr;
    QLineEdit* ftitleField = nullptr;
    QCheckBox* fTitleImgBox = nullptr;
};

} // namespace prefs
