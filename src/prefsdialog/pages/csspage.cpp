/*
 * Runs the CSS Setup page: the enable box, the style sheet's address, and a local copy whose
 * selectors become the class choices on the Fonts page. Choosing or refreshing the local file
 * calls ParseCSS, which reads it, turns it into a ':'-joined class list kept in the window,
 * refills the Fonts page's three class pop-ups and then calls LoadCSS. LoadCSS selects in each
 * text group's class pop-up the class the window holds for it. It disables that group's manual
 * style controls while a class is selected. The window's PassedWindowFirstShot flag, set at the
 * end of LoadCSS, separates the first pass, which works from the window's stored values, from
 * later edits, which read the pop-ups.
 */
#include "prefsdialog/pages/csspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "platform/fileread.h"
#include "framework/setvalue.h"
#include "platform/filetypes.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/fontspage.h"
#include "settings/vars.h"

namespace prefs {
namespace {

// Empty text and "none" in any letter case both mean no CSS class, so LoadCSS leaves such a group
// at row 0.
bool isNoClass(const QString& cls)
{
    return cls.isEmpty() || cls.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0;
}

// Fields of `text` split at `sep`; an empty text has none.
QStringList fields(const QString& text, const QString& sep)
{
    // The guard is needed because QString::split on an empty text returns one empty field rather
    // than none.
    return text.isEmpty() ? QStringList() : text.split(sep);
}

} // namespace

QString cssClassList(const QString& sheet)
{
    QString list;
    QString rest = sheet;
    const qsizetype rules = sheet.count(QLatin1Char('{'));
    for (qsizetype n = 0; n < rules; ++n) {
        const qsizetype brace = rest.indexOf(QLatin1Char('{'));
        // When no '{' is left, the whole remainder is taken as selectors.
        QString selectors = (brace < 0 ? rest : rest.left(brace)).trimmed();
        // A comment in front of a selector: everything up to its end goes.
        for (qsizetype end; (end = selectors.indexOf(QStringLiteral("*/"))) >= 0;)
            selectors = selectors.mid(end + 2).trimmed();
        for (QString part : fields(selectors, QStringLiteral(","))) {
            part = part.trimmed();
            if (part.contains(QStringLiteral("/*")))
                continue;
            if (part.startsWith(QLatin1Char('.')))
                part.remove(0, 1);
            // Every kept part is appended with ':' in front, an empty part included, so a
            // non-empty list always starts with ':'.
            list += QLatin1Char(':') + part;
        }
        const qsizetype close = rest.indexOf(QLatin1Char('}'));
        // When no '}' follows, the remainder is kept as it is.
        if (close >= 0)
            rest = rest.mid(close + 1).trimmed();
    }
    return list;
}

CssPage::CssPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    CssGroup = at(new QGroupBox(QStringLiteral("Cascading Scripting Sheets (CSS)")), 150, 35, 594, 250);
    CssGroup->setFont(systemFont(12));
    QWidget* g = CssGroup;
    CssHelpText = label(
        QStringLiteral("Cascading Style Sheets help to give you more control of the look and feel of your pages. To "
                       "just include a style sheet Check the box for Enable CSS Support. To also use CSS styles for the "
                       "description, above, or below area you need to select a local file copy of your CSS page so "
                       "that the styles will be loaded. If you make changes to your CSS page click the refresh button "
                       "to reload the styles (this is only needed if you add or delete styles)."),
        165, 58, 565, 116, 11, g);
    CssHelpText->setWordWrap(true);
    fCSSBox = at(new QCheckBox(QStringLiteral("Enable CSS Support")), 165, 178, 300, 22, g);
    fCSSBox->setFont(systemFont(12));
    fCSSStatic1 = label(QStringLiteral("Select your local CSS file"), 165, 212, 215, 20, 12, g);
    fCSSselect = at(new QPushButton(QStringLiteral("Select")), 385, 210, 80, 22, g);
    fCSSrefresh = at(new QPushButton(QStringLiteral("Refresh")), 471, 210, 80, 22, g);
    for (QPushButton* b : {fCSSselect, fCSSrefresh})
        b->setFont(smallSystemFont());
    fCSStext = label(QStringLiteral("URL:"), 165, 246, 40, 20, 12, g);
    fCSSURL = at(new QLineEdit, 210, 244, 442, 22, g);
    fCSSURL->setFont(systemFont(12));

    // The box handler enables the file controls, and both buttons end in ParseCSS.
    fw::bindHandler(fCSSBox, [this] { fCSSBox_Action(); });
    connect(fCSSselect, &QPushButton::clicked, this, [this] { fCSSselect_Action(); });
    connect(fCSSrefresh, &QPushButton::clicked, this, [this] { fCSSrefresh_Action(); });
}

void CssPage::bind(BindingTable& t)
{
    // The box commits with SlotNone here. Its value is written by the special entry below in
    // SlotStyleSheet instead.
    t.state(fCSSBox, &vars.CSSbox, QStringLiteral("fCSSBox"), QStringLiteral("vars.CSSbox"), StepStyleSheet,
            SlotNone);
    t.text(fCSSURL, &vars.CSSURL, QStringLiteral("fCSSURL"), QStringLiteral("vars.CSSURL"), StepStyleSheet,
           SlotStyleSheet);
    // The commit order of the page: address, box, local file, class list.
    t.special(QStringLiteral("fCSSBox"), QStringLiteral("vars.CSSbox"), Reading::State, 0, SlotStyleSheet, {},
              [this] { vars.CSSbox = fCSSBox->isChecked(); }, {});
    // On load, the stored path, class list and per-group class names go into the window only when
    // a non-blank path is stored; a blank path leaves the window's file untouched. On commit, a
    // null file stores an empty path, and any other file stores its trimmed full path.
    t.special(
        QStringLiteral("fCSSfile"), QStringLiteral("vars.CSSPath"), Reading::Special, StepStyleSheet, SlotStyleSheet,
        [this] {
            if (vars.CSSPath.trimmed().isEmpty())
                return;
            win.fCSSfile = GetFolderItemModule::GetFolderItemFromAbsolutePath(vars.CSSPath);
            win.fCSSstyles = vars.CSSstyles;
            win.fCssA = vars.cssA;
            win.fCSSb = vars.cssB;
            win.fCssD = vars.cssD;
        },
        [this] { vars.CSSPath = win.fCSSfile.isNull() ? QString() : Vars::GetFullPath(win.fCSSfile).trimmed(); },
        [] { return vars.CSSPath; });
    // This commits the class list ParseCSS last built; the file is not read again at commit time.
    t.special(QStringLiteral("fCSSstyles"), QStringLiteral("vars.CSSstyles"), Reading::Special, 0, SlotStyleSheet,
              {}, [this] { vars.CSSstyles = win.fCSSstyles; }, [] { return vars.CSSstyles; });
    // In StepParseCSS the pop-ups are rebuilt from the loaded file. When the file is read, this
    // also runs LoadCSS, which sets PassedWindowFirstShot.
    t.loadAction(QStringLiteral("ParseCSS"), StepParseCSS, [this] { ParseCSS(); });
    // The check passes while CSS is off. With CSS on, an empty address fails with a message, and
    // any other address must pass addressSavable.
    t.check(QStringLiteral("style sheet address"), [this] {
        if (!fCSSBox->isChecked())
            return true;
        if (!fCSSURL->text().isEmpty())
            return addressSavable(QStringLiteral("The style sheet address"), fCSSURL->text());
        fw::Dialogs::get().message(
            QStringLiteral("Please enter the URL to your CSS page or disable the CSS support option."));
        return false;
    });
}

void CssPage::fCSSBox_Action()
{
    // Only these five controls follow the box; the help text and the box itself stay enabled.
    for (QWidget* c : std::initializer_list<QWidget*>{fCSSrefresh, fCSSselect, fCSSStatic1, fCSStext, fCSSURL})
        c->setEnabled(fCSSBox->isChecked());
}

void CssPage::fCSSselect_Action()
{
    // The dialog starts in the user's documents folder. A cancelled dialog returns empty and keeps
    // the current file.
    const QString chosen = fw::Dialogs::get().openFile(
        QStringLiteral("Select a css file"), FileTypes::dialogFilter(QStringLiteral("css")),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (chosen.isEmpty())
        return;
    win.fCSSfile = FolderItem(chosen);
    ParseCSS();
}

void CssPage::fCSSrefresh_Action()
{
    ParseCSS();
}

void CssPage::ParseCSS()
{
    fw::guard(QStringLiteral("ParseCSS"), [this] {
        // Having no file chosen is not an error here: the class list and pop-ups are left as they
        // are.
        if (win.fCSSfile.isNull() || win.fCSSfile.path().isEmpty())
            return;
        const QString path = win.fCSSfile.path();
        // A refusal from fileread is raised as a Failure inside the guard, unlike a missing or
        // unopenable file, which returns quietly.
        if (const QString refused = fileread::refusal(path); !refused.isEmpty())
            throw fw::Failure(("The style sheet was not read: " + refused).toStdString());
        QFile file;
        if (!QFile::exists(path) || !fileread::open(file, path))
            return;
        const QString sheet = QString::fromUtf8(file.readAll());
        file.close();
        // An empty sheet returns before the class list or pop-ups change.
        if (sheet.isEmpty())
            return;
        win.fCSSstyles = cssClassList(sheet);
        FontsPage& fonts = win.page<FontsPage>(1);
        QComboBox* pops[] = {fonts.CSSapop, fonts.CSSbPop, fonts.CSSdpop};
        for (QComboBox* p : pops)
            p->clear();
        // Before the first LoadCSS has run, the pop-ups get no "None" row.
        if (win.PassedWindowFirstShot)
            for (QComboBox* p : pops)
                p->addItem(QStringLiteral("None"));
        // Because the list starts with ':', its first field is empty, so each pop-up gets an empty
        // row ahead of the class names.
        for (const QString& name : fields(win.fCSSstyles, QStringLiteral(":")))
            for (QComboBox* p : pops)
                p->addItem(name);
        LoadCSS();
    });
}

void CssPage::LoadCSS()
{
    fw::guard(QStringLiteral("LoadCSS"), [this] {
        FontsPage& fonts = win.page<FontsPage>(1);
        // After the first pass the wanted classes come from the Fonts page's pop-ups. On the first
        // pass the window keeps the values it loaded from vars.
        if (win.PassedWindowFirstShot) {
            win.fCssA = fonts.CSSapop->currentText();
            win.fCSSb = fonts.CSSbPop->currentText();
            win.fCssD = fonts.CSSdpop->currentText();
        }
        // The header group uses fCssA, the footer uses fCSSb and the description uses fCssD.
        const std::pair<TextStyleGroup*, QString> groups[] = {
            {&fonts.head, win.fCssA}, {&fonts.foot, win.fCSSb}, {&fonts.desc, win.fCssD}};
        for (const auto& [g, wanted] : groups) {
            QComboBox* p = g->cssClass;
            bool locked = false;
            // The current row is tried first, then rows from 1 onward are selected one by one
            // through fw::setIndex until one matches without regard to case.
            if (!isNoClass(wanted)) {
                locked = p->currentText().compare(wanted, Qt::CaseInsensitive) == 0;
                for (int row = 1; !locked && row < p->count(); ++row) {
                    fw::setIndex(p, row);
                    locked = p->currentText().compare(wanted, Qt::CaseInsensitive) == 0;
                }
            }
            // A wanted class that no row names counts as no class.
            if (!locked && p->currentIndex() != 0)
                fw::setIndex(p, 0);
            // A selected class disables all seven manual controls of the group; no class enables
            // them again.
            for (QWidget* c : g->manual())
                c->setEnabled(!locked);
        }
        // The flag is set here, so ParseCSS's "None" rows and FontsPage::classChange take effect
        // only after this first pass.
        win.PassedWindowFirstShot = true;
    });
}

} // namespace prefs
