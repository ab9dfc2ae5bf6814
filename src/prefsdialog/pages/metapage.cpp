/*
 * Builds the "Meta/Title" page and binds its controls to the album settings. The constructor lays
 * out two multi-line areas for the META keywords and description, three META option checkboxes,
 * and a group holding the title field and its image-name checkbox. bind then ties each control to
 * its `vars` field, with a step and a slot per group: META texts, META options and title.
 */
#include "prefsdialog/pages/metapage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "prefsdialog/mainprefswin.h"
#include "settings/vars.h"

namespace prefs {

MetaPage::MetaPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    // The last argument is the point size, and `label` uses the small system font only when it is
    // 0. The hint labels below use 10 points and wrap within 140 pixels across a 40-pixel height.
    label(QStringLiteral("META Keywords"), 160, 45, 140, 20, 12);
    label(QStringLiteral("Keywords need to be a comma separated list."), 160, 67, 140, 40, 10)->setWordWrap(true);
    iKeywordsField = at(new QPlainTextEdit, 310, 45, 420, 90);
    label(QStringLiteral("META Description"), 160, 145, 140, 20, 12);
    label(QStringLiteral("Description needs to be in sentence form."), 160, 167, 140, 40, 10)->setWordWrap(true);
    iDescriptionField = at(new QPlainTextEdit, 310, 145, 420, 90);
    // Both areas get the same 12-point font and a scroll bar that always shows, even when the text
    // fits.
    for (QPlainTextEdit* area : {iKeywordsField, iDescriptionField}) {
        area->setFont(systemFont(12));
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    fmetacreator = at(new QCheckBox(QStringLiteral("Give Pellivo Credit as page creator")), 160, 245, 400, 20);
    fmetaISO = at(new QCheckBox(QStringLiteral("Add ISO meta tag for GoLive")), 160, 268, 400, 20);
    fmetaonly = at(new QCheckBox(QStringLiteral("Show meta tags only on index pages")), 160, 291, 400, 20);
    TitleGroup = at(new QGroupBox(QStringLiteral(
                       "Enter a Title for all the pages (this will show up the browser title bar)")),
                   150, 322, 594, 100);
    TitleGroup->setFont(systemFont(12));
    TitleGroup->setToolTip(QStringLiteral("Enter a Title "));
    // The field and the checkbox after it are given `TitleGroup` as their container, so they
    // become children of the group box rather than of the page.
    ftitleField = at(new QLineEdit, 170, 352, 550, 22, TitleGroup);
    fTitleImgBox = at(new QCheckBox(QStringLiteral("Use Image Name in title on individual pages")), 170, 384, 400,
                      20, TitleGroup);
    // All four checkboxes share the small system font, one point below the application font.
    for (QCheckBox* b : {fmetacreator, fmetaISO, fmetaonly, fTitleImgBox})
        b->setFont(smallSystemFont());

    // The dialog shows this sentence while the pointer is over the keywords area; the description
    // area gets its own sentence next.
    win.hover(iKeywordsField,
              QStringLiteral("META Keywords are used by web search engines allow people to seach for your site.. Enter "
                             "all the words that describe your site separated with a comma"));
    win.hover(iDescriptionField, QStringLiteral("META Description are used by web search engines to place different "
                                                "web sites. Enter a description about the album."));
}

// The two text areas share `StepMetaTexts` and the three META checkboxes share `StepMetaOptions`,
// and all five report through `SlotMeta`. The quoted strings name the control and the variable as
// written, so `fmetaonly` pairs with `vars.metaOnly`.
void MetaPage::bind(BindingTable& t)
{
    t.text(iKeywordsField, &vars.KeywordsField, QStringLiteral("iKeywordsField"), QStringLiteral("vars.KeywordsField"),
           StepMetaTexts, SlotMeta);
    t.text(iDescriptionField, &vars.DescriptionField, QStringLiteral("iDescriptionField"),
           QStringLiteral("vars.DescriptionField"), StepMetaTexts, SlotMeta);
    t.state(fmetacreator, &vars.metacreator, QStringLiteral("fmetacreator"), QStringLiteral("vars.metacreator"),
            StepMetaOptions, SlotMeta);
    t.state(fmetaISO, &vars.metaISO, QStringLiteral("fmetaISO"), QStringLiteral("vars.metaISO"), StepMetaOptions,
            SlotMeta);
    t.state(fmetaonly, &vars.metaOnly, QStringLiteral("fmetaonly"), QStringLiteral("vars.metaOnly"), StepMetaOptions,
            SlotMeta);
    // The title checkbox and the title field form their own step and slot, apart from the META
    // ones.
    t.state(fTitleImgBox, &vars.TitleImgBox, QStringLiteral("fTitleImgBox"), QStringLiteral("vars.TitleImgBox"),
            StepTitle, SlotTitle);
    t.text(ftitleField, &vars.titleField, QStringLiteral("ftitleField"), QStringLiteral("vars.titleField"), StepTitle,
           SlotTitle);
}

} // namespace prefs
