/*
 * Builds the page-spanning controls and keeps the main window's three link-text fields and the
 * numbers sample in step with the two pop-ups. The images-per-page figure is the row count times
 * page 15's thumbnails per row and is refreshed on edits and on load. bind loads an empty
 * FileMaxIndex as spanning off and saves the row count only while its field is enabled, which is
 * how that state is stored. A save check refuses a row count below one while spanning is on.
 */
#include "prefsdialog/pages/spanningpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "framework/dialogs.h"
#include "framework/numbers.h"
#include "framework/setvalue.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/imagespage.h"
#include "prefsdialog/pages/outputhelp.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace prefs {

SpanningPage::SpanningPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    // The group box is only a frame: the controls after it get no `inside`, so they are page
    // children at window coordinates laid over it.
    auto* g = at(new QGroupBox(QStringLiteral("Page Spanning options")), 150, 35, 594, 190);
    g->setFont(systemFont(12));
    SaveOptionBox = at(new QCheckBox(QStringLiteral("Spread images over several pages for index.html")), 166, 57,
                       420, 20);
    SaveOptionBox->setFont(systemFont(12));
    label(QStringLiteral("Specify the number of image rows per index page"), 166, 85, 300, 20);
    CountField = at(new QLineEdit(QStringLiteral("3")), 470, 83, 50, 20);
    CountField->setFont(smallSystemFont());
    label(QStringLiteral("This equals"), 186, 109, 70, 18);
    NumImages = label(QString(), 258, 109, 40, 18);
    label(QStringLiteral("images per index page"), 300, 109, 200, 18);
    label(QStringLiteral("Show spanning links:"), 166, 135, 150, 20);
    SpanningPop = popup({QStringLiteral("Above"), QStringLiteral("Below"), QStringLiteral("Both"),
                         QStringLiteral("Do not show")},
                        320, 133, 120, 22);
    // "Both" is selected until a loaded album says otherwise.
    SpanningPop->setCurrentIndex(2);
    label(QStringLiteral("Add Previous/ Next in Links:"), 166, 161, 150, 20);
    PNPop = popup({QStringLiteral("Show"), QStringLiteral("Do not show")}, 320, 159, 120, 22);
    // The link fields (171..361, 187) are the frame's; the numbers stand in
    // their row between the Page and Next fields, as on the pages.
    PNText = label(QStringLiteral("1 2 3 4 5"), 265, 187, 62, 16, 10);
    PNText->setAlignment(Qt::AlignCenter);
    // Two lines of the hover sentences, whole, inside the page.
    MessageText = label(QString(), 286, 428, 244, 29, 10);
    MessageText->setWordWrap(true);

    SaveOptionBox->setObjectName(QStringLiteral("SaveOptionBox"));
    CountField->setObjectName(QStringLiteral("CountField"));
    NumImages->setObjectName(QStringLiteral("NumImages"));
    SpanningPop->setObjectName(QStringLiteral("SpanningPop"));
    PNPop->setObjectName(QStringLiteral("PNPop"));
    MessageText->setObjectName(QStringLiteral("MessageText"));

    fw::bindHandler(SaveOptionBox, [this] { SaveOptionBox_Action(); });
    // Each edit of the row count recomputes the images-per-page label at once.
    fw::bindHandler(CountField, [this] { NumImages->setText(imagesPerPage()); });
    fw::bindHandler(SpanningPop, [this] { updateSpanning(); });
    fw::bindHandler(PNPop, [this] { updateSpanning(); });
    installHelp(this, 10, MessageText, nullptr);
}

// Only the leading numbers count and fractions are kept: rows "3" with "4" per row gives 12, and
// "2.5" with "4" gives 10. It reads page 15, which exists because handlers and load actions run
// only after all pages are built.
QString SpanningPage::imagesPerPage() const
{
    const QComboBox* perRow = win.page<ImagesPage>(15).fRowPop;
    const double n = fw::decimalAtStart(CountField->text()) * fw::decimalAtStart(perRow->currentText());
    return fw::decimalText(n);
}

// updateSpanning has to follow, because it reads whether PNPop is enabled, which the loop has just
// changed.
void SpanningPage::SaveOptionBox_Action()
{
    const bool on = SaveOptionBox->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{CountField, SpanningPop, PNPop})
        w->setEnabled(on);
    updateSpanning();
}

// PNPop "Show" enables all three link fields, "Do not show" enables only the Page field, and a
// disabled PNPop (spanning off) disables all three. Spanning links set to "Do not show" then
// override the first two cases, disabling all three and blanking the sample.
void SpanningPage::updateSpanning()
{
    QLineEdit* links[] = {win.LinkNextText, win.LinkPageText, win.LinkPreviousText};
    // The Page field stands before them: the word is not repeated.
    const QString numbers = QStringLiteral("1 2 3 4 5");
    if (PNPop->isEnabled() && PNPop->currentIndex() == 0) {
        for (QLineEdit* l : links)
            l->setEnabled(true);
    } else if (PNPop->isEnabled() && PNPop->currentIndex() == 1) {
        win.LinkPageText->setEnabled(true);
        win.LinkNextText->setEnabled(false);
        win.LinkPreviousText->setEnabled(false);
    } else {
        for (QLineEdit* l : links)
            l->setEnabled(false);
    }
    // The sample is restored on every call, so leaving "Do not show" brings the numbers back.
    PNText->setText(numbers);
    if (SpanningPop->currentIndex() == 3 && PNPop->isEnabled()) {
        for (QLineEdit* l : links)
            l->setEnabled(false);
        PNText->clear();
    }
    NumImages->setText(imagesPerPage());
}

// The fraction is dropped before the test: "2.7" gives 2 and passes, while "0.9" gives 0 and "-1"
// stays negative, so both are refused.
bool SpanningPage::rowCountPasses()
{
    if (!SaveOptionBox->isChecked())
        return true;
    // The rows value is the count's leading number with its fraction dropped.
    const double rows = std::trunc(fw::decimalAtStart(CountField->text()));
    if (rows > 0)
        return true;
    fw::Dialogs::get().message(QStringLiteral("This is not a valid number") + appState.KCr
                               + QStringLiteral("The number must be greater than zero"));
    CountField->setFocus();
    return false;
}

void SpanningPage::bind(BindingTable& t)
{
    AlbumModel& m = albumModel;
    // A load-only row. An empty FileMaxIndex means spanning is off: the field shows the default
    // "3" and the three controls are disabled. Any other value enables the field, ticks the
    // checkbox and restores both pop-ups from the model.
    t.special(QStringLiteral("CountField"), QStringLiteral("Main.FileMaxIndex"), Reading::Text, StepSpanning, SlotNone,
              [this, &m] {
                  fw::setText(CountField, m.FileMaxIndex.isEmpty() ? QStringLiteral("3") : m.FileMaxIndex);
                  if (m.FileMaxIndex.isEmpty()) {
                      for (QWidget* w : std::initializer_list<QWidget*>{CountField, SpanningPop, PNPop})
                          w->setEnabled(false);
                      return;
                  }
                  CountField->setEnabled(true);
                  fw::setState(SaveOptionBox, true);
                  fw::setIndex(SpanningPop, m.spanningArea);
                  fw::setIndex(PNPop, m.PNLinks);
              },
              {}, {});
    // Once page 15's per-row pop-up has its loaded selection.
    t.loadAction(QStringLiteral("updateSpanning"), StepLinks, [this] { updateSpanning(); });
    t.loadAction(QStringLiteral("NumImages"), StepTitle, [this] { NumImages->setText(imagesPerPage()); });

    // A failed count turns to page 10 before the focus is set again, so the field is on show when
    // it takes the focus.
    t.check(QStringLiteral("CountField"), [this] {
        if (rowCountPasses())
            return true;
        win.turnToPage(10);
        CountField->setFocus();
        return false;
    });

    // The save-only rows that follow have no loader and run at step 0 in SlotSpanning.
    t.special(QStringLiteral("SpanningPop"), QStringLiteral("Main.spanningArea"), Reading::Index, 0, SlotSpanning, {},
              [this, &m] { m.spanningArea = SpanningPop->currentIndex(); },
              [&m] { return QString::number(m.spanningArea); });
    // A disabled field saves as empty, the value the load row reads as spanning off.
    t.special(QStringLiteral("CountField"), QStringLiteral("Main.FileMaxIndex"), Reading::Text, 0, SlotSpanning, {},
              [this, &m] { m.FileMaxIndex = CountField->isEnabled() ? CountField->text() : QString(); },
              [&m] { return m.FileMaxIndex; });
    t.special(QStringLiteral("PNPop"), QStringLiteral("Main.PNLinks"), Reading::Index, 0, SlotSpanning, {},
              [this, &m] { m.PNLinks = PNPop->currentIndex(); }, [&m] { return QString::number(m.PNLinks); });
}

} // namespace prefs
