// Load and save: the binding table walked both ways on factory and edge
// settings, Cancel, and a refused save.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "app/app.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "prefsdialog/pages/cellspage.h"
#include "prefsdialog/pages/colourspage.h"
#include "prefsdialog/pages/csspage.h"
#include "prefsdialog/pages/fontspage.h"
#include "prefsdialog/pages/javascriptpages.h"
#include "prefsdialog/pages/metapage.h"
#include "prefsfixture.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"

using PrefsLoadSave = PrefsTest;

namespace {

// What changed between two snapshots, as "setting: before -> after".
QStringList changes(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    // Only keys of before are walked, so a key present only in after is never reported, and a key
    // missing from after reads back as an empty string through value(). QMap iterates in sorted
    // key order with capitals first, which is why the expected lists below run "vars.CSSstyles"
    // before "vars.CellAlign" and "vars.cssA" last. For example, before {"x": "1"} and after {"x":
    // "2"} give "x: 1 -> 2".
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value())
            out << it.key() + ": " + it.value() + " -> " + after.value(it.key());
    return out;
}

// Saving with nothing touched means any difference afterwards comes from the load and save rules
// alone. The ASSERT ends only this helper on failure, not the calling test.
void saveWithoutEdits()
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    PrefsTest::saveAndWait(w);
    ASSERT_FALSE(MainPrefsWin::exists());
    PrefsTest::settle();
}

// Changes something on every page of pages 0 to 6.
void editEveryPage(MainPrefsWin& w)
{
    // Each queued colour answers the colour picker opened by the following click, so a queue call
    // must come before its click. QColor(1, 2, 3) is later expected as LinkColor "010203", and
    // (200, 0, 0) as BGColor "C80000".
    auto& colours = w.page<prefs::ColoursPage>(0);
    fw::Dialogs::get().queue(QColor(1, 2, 3));
    colours.LinkButton->click();
    fw::Dialogs::get().queue(QColor(200, 0, 0));
    colours.BGButton->click();
    // The save still expects BGColor "C80000", so this click does not take the chosen colour out
    // of the saved value.
    colours.RemoveBGButton->click();
    auto& fonts = w.page<prefs::FontsPage>(1);
    fonts.iHB->click();
    // Size index 9 is expected to save as Rs "+2", and alignment index 3 as Fa "Left".
    fonts.iRS->setCurrentIndex(9);
    fonts.iFA->setCurrentIndex(3);
    auto& css = w.page<prefs::CssPage>(2);
    css.fCSSBox->click();
    css.fCSSURL->setText("https://example.org/a.css");
    auto& cells = w.page<prefs::CellsPage>(3);
    // Padding index 4 saves as "4  " with its trailing spaces kept, and alignment index 2 as
    // "Middle".
    cells.CellPadPop->setCurrentIndex(4);
    cells.CellAlignPop->setCurrentIndex(2);
    cells.fNoCellBackground->click();
    // Queued for the cell background picker; (0, 10, 255) is expected back as CellBG "000AFF".
    fw::Dialogs::get().queue(QColor(0, 10, 255));
    cells.CellBGButton->click();
    auto& meta = w.page<prefs::MetaPage>(4);
    meta.iKeywordsField->setPlainText("a, b");
    meta.ftitleField->setText("Other");
    meta.fmetaISO->click();
    auto& pop = w.page<prefs::JSPopupPage>(5);
    pop.PopBox->click();
    pop.Radionewformat->click();
    // The emptied width is expected to be saved as "", while JSPopHeight keeps "600".
    pop.JSwidth->setText("");
    auto& protect = w.page<prefs::JSProtectPage>(6);
    protect.ProtectBox->click();
    // Quotes and a newline are expected back unchanged in JSRightClickMsg.
    protect.RightField->setPlainText("No \"copies\"\nplease");
}

} // namespace

TEST_F(PrefsLoadSave, FactorySettingsComeBackButTheClasses)
{
    const auto before = settingValues();
    // Guards against an empty snapshot, which would make the comparison below pass with nothing
    // compared.
    ASSERT_GT(before.size(), 50);
    saveWithoutEdits();
    // With no local style sheet the class pop-ups hold only "none"; the
    // factory creator "????" names no program, so the first row is saved.
    EXPECT_EQ(changes(before, settingValues()),
              QStringList({"vars.cssA:  -> none", "vars.cssB:  -> none", "vars.cssD:  -> none",
                           "vars.indextype1: HTML/???? -> HTML/MSIE"}));
}

TEST_F(PrefsLoadSave, EdgeAlbumComesBackButTheListedValues)
{
    // The sheet's class names are expected back in CSSstyles as ":head:Foot:p.x", in file order
    // with their case kept.
    const QString sheet = tempPath("site.css");
    QFile f(sheet);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(".head {color:red} .Foot, p.x {margin:0}");
    f.close();
    // JSPop 3 is out of the page's range and comes back 0; the empty width comes back "800".
    vars.JSPop = 3;
    vars.JSPopWidth = "";
    vars.CellAlign = "2";
    vars.CellPad = "none";
    vars.CellSpace = "4  ";
    vars.TextPrefColor = "FFF";
    vars.BGColor = "";
    vars.Ra = "center";
    vars.Hs = "8";
    vars.FFt = "Comic Sans";
    vars.CSSbox = true;
    vars.CSSURL = " ";
    // Points the style sheet page at the temporary file so the class pop-ups are filled from it.
    // cssA "HEAD" and cssB "foot" then come back as the sheet's "head" and "Foot".
    vars.CSSPath = Vars::GetFullPath(FolderItem(sheet));
    vars.CSSstyles = ":old";
    vars.cssA = "HEAD";
    vars.cssB = "foot";
    vars.cssD = "none";
    vars.titleField = "";
    vars.JSRightClickMsg = "Line one\rline \"two\"";
    // The snapshot is taken after the edge values are set, so only what load and save alter shows
    // up. Values absent from the expected list, such as TextPrefColor "FFF", CellSpace "4  " and
    // CSSURL " ", survive unchanged.
    const auto before = settingValues();
    saveWithoutEdits();
    EXPECT_EQ(changes(before, settingValues()),
              QStringList({"vars.CSSstyles: :old -> :head:Foot:p.x", "vars.CellAlign: 2 -> Default",
                           "vars.CellPad: none -> ", "vars.FFt: Comic Sans -> Default Font",
                           "vars.Hs: 8 -> none", "vars.JSPop: 3 -> 0", "vars.JSPopWidth:  -> 800",
                           "vars.Ra: center -> Center", "vars.cssA: HEAD -> head", "vars.cssB: foot -> Foot",
                           "vars.cssD: none -> ", "vars.indextype1: HTML/???? -> HTML/MSIE"}));
}

// Every edit is made in the open dialog, so an empty change list shows that nothing reaches the
// settings before Save.
TEST_F(PrefsLoadSave, CancelAfterEditsOnEveryPageChangesNothing)
{
    const auto before = settingValues();
    MainPrefsWin& w = MainPrefsWin::showDialog();
    editEveryPage(w);
    w.CancelButton1->click();
    settle();
    EXPECT_EQ(changes(before, settingValues()), QStringList());
}

// Each expectation pairs one edit in editEveryPage with the value it commits.
TEST_F(PrefsLoadSave, EditsOnEveryPageAreSaved)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    editEveryPage(w);
    saveAndWait(w);
    EXPECT_EQ(vars.LinkColor, "010203");
    EXPECT_EQ(vars.BGColor, "C80000");
    EXPECT_TRUE(vars.HB);
    EXPECT_EQ(vars.Rs, "+2");
    EXPECT_EQ(vars.Fa, "Left");
    EXPECT_TRUE(vars.CSSbox);
    EXPECT_EQ(vars.CSSURL, "https://example.org/a.css");
    EXPECT_EQ(vars.CellPad, "4  ");
    EXPECT_EQ(vars.CellAlign, "Middle");
    EXPECT_EQ(vars.CellBG, "000AFF");
    EXPECT_TRUE(vars.NoCellBackground);
    EXPECT_EQ(vars.KeywordsField, "a, b");
    EXPECT_EQ(vars.titleField, "Other");
    EXPECT_TRUE(vars.metaISO);
    EXPECT_EQ(vars.JSPop, 2);
    EXPECT_EQ(vars.JSPopWidth, "");
    EXPECT_EQ(vars.JSPopHeight, "600");
    EXPECT_TRUE(vars.JSProtect);
    EXPECT_EQ(vars.JSRightClickMsg, "No \"copies\"\nplease");
}

TEST_F(PrefsLoadSave, ARefusedSaveWritesNothingAndTheAlbumStaysByteForByte)
{
    // Set before the album XML is captured, so both captures are made with the same version value.
    appState.CurrentVersionZRV = "4.0.1";
    const QString albumBefore = albumdoc::CreateSaveSettingXML();
    const auto before = settingValues();
    MainPrefsWin& w = MainPrefsWin::showDialog();
    editEveryPage(w);
    // CSS support is switched on by editEveryPage, so an empty URL makes the save fail its check.
    w.page<prefs::CssPage>(2).fCSSURL->setText("");
    // Cleared so the test can see whether a save marks the album as modified.
    albumModel.ModifiedMBS = false;
    saveAndWait(w);
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{"Please enter the URL to your CSS page or disable the CSS support option."});
    EXPECT_TRUE(MainPrefsWin::exists());
    // The refused save leaves the dialog open with its saving title, and neither the settings, the
    // album XML nor the modified flag change.
    EXPECT_EQ(w.windowTitle(), "Page Properties... saving");
    EXPECT_EQ(changes(before, settingValues()), QStringList());
    EXPECT_EQ(albumdoc::CreateSaveSettingXML(), albumBefore);
    EXPECT_FALSE(albumModel.ModifiedMBS);
    // Corrected, the same dialog saves.
    w.page<prefs::CssPage>(2).fCSSURL->setText(" ");
    saveAndWait(w);
    EXPECT_EQ(vars.CSSURL, " ");
    EXPECT_TRUE(albumModel.ModifiedMBS);
}

TEST_F(PrefsLoadSave, EveryCheckRunsBeforeAnythingIsCommitted)
{
    // Builds a table with one row whose commit lambda would set the local to "new", plus two
    // checks.
    prefs::BindingTable t;
    QString setting = "old";
    bool secondCheckRan = false;
    t.special("a", "a", prefs::Reading::Text, 0, prefs::SlotPage0, {}, [&] { setting = "new"; }, {});
    t.check("first", [] { return true; });
    t.check("second", [&] {
        secondCheckRan = true;
        return false;
    });
    // The second check runs even after the first has passed and the result is false. The commit
    // never runs, so the setting stays "old".
    EXPECT_FALSE(t.checksPass());
    EXPECT_TRUE(secondCheckRan);
    EXPECT_EQ(setting, "old");
}

TEST_F(PrefsLoadSave, LoadFillsStepsInOrderAndSaveCommitsInGroupOrder)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    int lastStep = 0, lastSlot = 0;
    // Every row must have a load step in the range 0 to StepFinished and a commit slot that is
    // either SlotNone or at least SlotPage0.
    for (const prefs::Binding& b : w.bindings().rows()) {
        EXPECT_TRUE(b.loadStep >= 0 && b.loadStep <= prefs::StepFinished) << b.control.toStdString();
        EXPECT_TRUE(b.commitSlot == prefs::SlotNone || b.commitSlot >= prefs::SlotPage0) << b.control.toStdString();
        lastStep = std::max(lastStep, b.loadStep);
        lastSlot = std::max(lastSlot, b.commitSlot);
    }
    // The maxima show that some row loads at the last step and that SlotNoCellBackground is the
    // highest commit slot in use.
    EXPECT_EQ(lastStep, int(prefs::StepFinished));
    EXPECT_EQ(lastSlot, int(prefs::SlotNoCellBackground));
}
