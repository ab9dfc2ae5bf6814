/*
 * Builds the Output Options page and binds it to the album settings. `htmlFileKinds` maps each row
 * of the "Save HTML Files as" pop-up to a file type and creator code. `creatorRow` and `suffixRow`
 * turn stored strings back into pop-up rows. The constructor fills the controls and keeps
 * `indexText` showing name plus suffix as either one changes. `bind` registers loaders at
 * `StepOutput`, a check on the index name, and committers with step 0 on `SlotOutput`, while
 * `phpPagesChanged` switches the suffix to ".php" and back.
 */
#include "prefsdialog/pages/outputpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "builder/outputnames.h"
#include "framework/dialogs.h"
#include "framework/setvalue.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/outputhelp.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace prefs {
namespace {

// This order is the suffix pop-up's item order, so `suffixRow` returns pop-up rows; ".php" is row
// 3.
const QStringList kSuffixes = {".html", ".htm", ".asp", ".php", ".shtml"};
// Four NUL characters that mark the default row, which has no type or creator code of its own.
const QString kNoCode(4, QChar(0));

} // namespace

const std::vector<HtmlFileKind>& htmlFileKinds()
{
    static const std::vector<HtmlFileKind> kinds = {
        {"Internet Explorer", "HTML", "MSIE"}, {"Netscape", "HTML", "MOSS"}, {"iCab", "TEXT", "iCAB"},
        {"Opera", "HTML", "OPRA"},             {"Dreamweaver", "TEXT", "DmWr"}, {"GoLive", "TEXT", "GoMk"},
        {"Pagespinner", "TEXT", "JyWs"},       {"Frontpage", "TEXT", "FPED"}, {"BBedit", "TEXT", "R*ch"},
        {"Simpletext", "TEXT", "ttxt"},        {"Safari or (default)", kNoCode, kNoCode},
    };
    return kinds;
}

// An unmatched creator gives row 0, "Internet Explorer".
int creatorRow(const QString& creator)
{
    const auto& kinds = htmlFileKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].creator.compare(creator, Qt::CaseInsensitive) == 0)
            return int(i);
    return 0;
}

// An unmatched suffix gives row 0, ".html".
int suffixRow(const QString& suffix)
{
    for (int i = 0; i < kSuffixes.size(); ++i)
        if (kSuffixes[i].compare(suffix, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

OutputPage::OutputPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    OutputGroup = at(new QGroupBox(QStringLiteral("Output Options")), 150, 35, 594, 228);
    OutputGroup->setObjectName(QStringLiteral("OutputGroup"));
    OutputGroup->setFont(systemFont(12));
    // Every control after this is placed inside the group box.
    QWidget* g = OutputGroup;
    label(QStringLiteral("The index page is the HTML page with thumbnails for all the images."), 166, 55, 560, 18,
          0, g);
    label(QStringLiteral("Index HTML file name:"), 160, 77, 205, 20, 0, g)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    IndexNameField = at(new QLineEdit(QStringLiteral("index")), 373, 75, 151, 22, g);
    IndexNameField->setObjectName(QStringLiteral("IndexNameField"));
    IndexNameField->setFont(systemFont(12));

    label(QStringLiteral("Index HTML filename Suffix:"), 160, 109, 205, 20, 0, g)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    IndexSuffix = popup(kSuffixes, 373, 107, 90, 22, g);
    IndexSuffix->setObjectName(QStringLiteral("IndexSuffix"));
    // The label reads "Label:" until `showIndexName` first runs.
    indexText = label(QStringLiteral("Label:"), 473, 109, 260, 20, 0, g);

    label(QStringLiteral("Save HTML Files as (mac only):"), 160, 141, 205, 20, 0, g)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(QStringLiteral("Preview in (if a web browser)"), 160, 159, 205, 16, 0, g)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the last row has `kNoCode` as creator, so it is left out here. That keeps pop-up rows
    // 0–9 equal to table indices 0–9; the IndexType loader in `bind` appends the last row.
    QStringList kinds;
    for (const HtmlFileKind& k : htmlFileKinds())
        if (k.creator != kNoCode)
            kinds << k.item;
    IndexType = popup(kinds, 373, 139, 160, 22, g);
    IndexType->setObjectName(QStringLiteral("IndexType"));

    label(QStringLiteral("Show Description on:"), 160, 189, 205, 20, 0, g)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    iDescShowPop = popup({QStringLiteral("All Pages"), QStringLiteral("Individual Pages Only"),
                          QStringLiteral("Index Pages Only")},
                         373, 187, 160, 22, g);
    DefaultBrowserBox = at(new QCheckBox(QStringLiteral("Show preview in default broswer")), 373, 219, 300, 20, g);
    DefaultBrowserBox->setFont(systemFont(12));

    // The frame binds the name field it finds here.
    win.OutputGroup = OutputGroup;
    // The dialog keeps these pointers for the index-name binding it does itself.
    win.IndexNameField = IndexNameField;
    // Editing the name or picking a suffix redraws the label; "index" with ".htm" shows
    // "index.htm".
    fw::bindHandler(IndexNameField, [this] { showIndexName(); });
    fw::bindHandler(IndexSuffix, [this] { showIndexName(); });
}

void OutputPage::showIndexName()
{
    indexText->setText(IndexNameField->text() + IndexSuffix->currentText());
}

// Example: with ".html" (row 0) chosen and PHP turned on, row 0 is remembered and row 3 is
// selected. When PHP is turned off, row 3 goes back to row 0 and the memory is reset to -1.
void OutputPage::phpPagesChanged(bool php)
{
    const int phpRow = suffixRow(QStringLiteral(".php"));
    const int row = IndexSuffix->currentIndex();
    if (php) {
        if (row != phpRow) {
            // A suffix that is already ".php" leaves the remembered row untouched.
            suffixBeforePhp = row;
            fw::setIndex(IndexSuffix, phpRow);
        }
        return;
    }
    // Plain pages again: a browser shows ".php" files from the disk as text
    // or downloads them.
    if (row == phpRow)
        fw::setIndex(IndexSuffix, suffixBeforePhp >= 0 ? suffixBeforePhp : suffixRow(QStringLiteral(".html")));
    // Reset after every turn-off, so the next turn-on remembers afresh.
    suffixBeforePhp = -1;
}

void OutputPage::bind(BindingTable& t)
{
    // MessText exists once the frame is finished; the help is hooked up here.
    installHelp(this, 12, nullptr, win.MessText);
    // This is a load only; the matching commit is registered further down with step 0.
    t.special(QStringLiteral("IndexSuffix"), QStringLiteral("vars.filesuffix"), Reading::Item, StepOutput, SlotNone,
              [this] { fw::setIndex(IndexSuffix, suffixRow(vars.filesuffix)); }, {}, {});
    t.special(QStringLiteral("IndexType"), QStringLiteral("vars.indexcreator"), Reading::Special, StepOutput,
              SlotNone,
              [this] {
                  // This appends the default row that the constructor left out, so row 10, which
                  // `creatorRow` can return, exists before it is selected.
                  IndexType->addItem(htmlFileKinds().back().item);
                  fw::setIndex(IndexType, creatorRow(vars.indexcreator));
              },
              {}, {});
    t.state(DefaultBrowserBox, &vars.DefaultBrowser, QStringLiteral("DefaultBrowserBox"),
            QStringLiteral("vars.DefaultBrowser"), StepOutput, SlotNone);
    // Binds the pop-up's row number directly: 0 is all pages, 1 is individual pages, 2 is index
    // pages.
    t.index(iDescShowPop, &vars.DescShowPop, QStringLiteral("iDescShowPop"), QStringLiteral("vars.DescShowPop"),
            StepOutput, SlotNone);
    // IndexNameField is the frame's row, loaded after these; indexText is set
    // once more when the page is loaded, whatever the handlers did.
    t.loadAction(QStringLiteral("indexText"), StepLinks, [this] { showIndexName(); });

    // An index name that is no file name (or an empty one, which gives the
    // hidden file ".html") would leave the album without its start page.
    t.check(QStringLiteral("IndexNameField"), [this] {
        // A name made only of spaces trims to empty and is refused just as an empty name is.
        const QString name = IndexNameField->text();
        if (!name.trimmed().isEmpty() && builder::usableOutputName(name))
            return true;
        fw::Dialogs::get().message(QStringLiteral("The index page name \"") + name
                                   + QStringLiteral("\" can not be used as a file name") + appState.KCr
                                   + QStringLiteral("Please choose another name for the index pages"));
        // On refusal, the dialog turns to this page and puts the cursor in the field, then returns
        // false.
        win.turnToPage(12);
        IndexNameField->setFocus();
        return false;
    });

    // Commits after the page-spanning check: suffix, descriptions, codes, browser.
    t.special(QStringLiteral("IndexSuffix"), QStringLiteral("vars.filesuffix"), Reading::Item, 0, SlotOutput, {},
              [this] { vars.filesuffix = IndexSuffix->currentText(); }, [] { return vars.filesuffix; });
    // Stores the row number and reports it as text.
    t.special(QStringLiteral("iDescShowPop"), QStringLiteral("vars.DescShowPop"), Reading::Index, 0, SlotOutput, {},
              [this] { vars.DescShowPop = iDescShowPop->currentIndex(); },
              [] { return QString::number(vars.DescShowPop); });
    t.special(QStringLiteral("IndexType"), QStringLiteral("vars.indextype1"), Reading::Special, 0, SlotOutput, {},
              [this] {
                  const int row = IndexType->currentIndex();
                  const auto& kinds = htmlFileKinds();
                  const bool any = row >= 0 && row < int(kinds.size());
                  vars.indextype1 = any ? kinds[size_t(row)].type : QStringLiteral("HTML");
                  vars.indexcreator = any ? kinds[size_t(row)].creator : QStringLiteral("????");
              },
              [] { return vars.indextype1 + QLatin1Char('/') + vars.indexcreator; });
    // Stores the checkbox state and reports it through `Vars::BooltoString`.
    t.special(QStringLiteral("DefaultBrowserBox"), QStringLiteral("vars.DefaultBrowser"), Reading::State, 0,
              SlotOutput, {}, [this] { vars.DefaultBrowser = DefaultBrowserBox->isChecked(); },
              [] { return Vars::BooltoString(vars.DefaultBrowser); });
}

} // namespace prefs
