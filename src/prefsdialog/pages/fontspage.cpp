/*
 * Builds the Fonts page's three text style groups, for description, header and footer. Each group
 * has bold, italic and underline toggles, format, size, align and font pop-ups, and a CSS class
 * pop-up, with a preview area at the upper right. Every toggle or style pop-up of a group
 * re-styles that group's preview label. A change of a class pop-up passes the chosen class names
 * to the CSS page's LoadCSS. bind ties each group's controls to its vars settings, mapping stored
 * texts to rows with alignment, and at commit applies the header and footer styles to the window's
 * own header and footer labels.
 */
#include "prefsdialog/pages/fontspage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <array>
#include <cmath>
#include <numeric>

#include "framework/setvalue.h"
#include "framework/textfit.h"
#include "platform/pictures.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/csspage.h"
#include "prefsdialog/swatch.h"
#include "settings/vars.h"

namespace prefs {
namespace {

// Row 7 is Preformatted, the description group's initial format.
const QStringList kFormats = {"Paragraph (P)",    "Heading 1   (H1)", "Heading 2   (H2)", "Heading 3   (H3)",
                              "Heading 4   (H4)", "Heading 5   (H5)", "Heading 6   (H6)", "Preformatted (Pre)"};
const QStringList kAligns = {"None", "Center", "Right", "Left"};
const QStringList kFonts = {"Default Font",
                            "Arial, Helvetica, sans-serif",
                            "Times New Roman, Times, serif",
                            "Courier New, Courier, mono",
                            "Georgia, Times New Roman, Times, serif",
                            "Verdana, Arial, Helvetica, sans-serif"};

// There are 22 rows: "none" at 0, "1" to "7" at 1 to 7, "+1" to "+7" at 8 to 14, and "-1" to "-7"
// at 15 to 21. previewPoints depends on these positions.
QStringList sizes()
{
    QStringList s{QStringLiteral("none")};
    for (int i = 1; i <= 7; ++i)
        s << QString::number(i);
    for (int i = 1; i <= 7; ++i)
        s << QStringLiteral("+") + QString::number(i);
    for (int i = 1; i <= 7; ++i)
        s << QStringLiteral("-") + QString::number(i);
    return s;
}

// The match ignores letter case; -1 means no item matches.
int positionIn(const QStringList& items, const QString& text)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The format, size and align pop-ups share their row: each gets the width
// its widest item needs, and what the row has beyond that is shared out as
// the design shares it; the gaps, the row's ends and the order stay, and each
// caption stays over its pop-up.
void shareRow(const std::array<QComboBox*, 3>& row, QLabel* const (&captions)[3])
{
    // gap[i] is the free space between the previous pop-up's right edge and this one's left edge.
    // geometry().right() is x + width - 1, hence the extra 1, and the first pop-up has no gap.
    std::array<int, 3> gap{}, need{}, designed{};
    int needs = 0, total = 0, widths = 0;
    bool cut = false;
    for (size_t i = 0; i < row.size(); ++i) {
        gap[i] = i > 0 ? row[i]->x() - row[i - 1]->geometry().right() - 1 : 0;
        designed[i] = row[i]->width();
        need[i] = fw::widthToShowItems(row[i]);
        cut = cut || need[i] > designed[i];
        needs += need[i];
        widths += designed[i];
        total += gap[i] + designed[i];
    }
    // spare is the sum of the designed widths less the sum of the needs. Nothing changes when
    // every pop-up already fits or when the needs exceed the row. For example, designed widths
    // 135, 75 and 100 with needs 150, 60 and 70 give a spare of 30.
    const int spare = total - std::accumulate(gap.begin(), gap.end(), 0) - needs;
    if (!cut || spare < 0)
        return;
    int x = row.front()->x();
    int shared = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        // Shares are proportional to the designed widths and round down, and the last pop-up takes
        // the remainder so the row keeps its width. Continuing the example: 30*135/310 = 13,
        // 30*75/310 = 7, and the last gets 30 - 20 = 10, giving widths of 163, 67 and 80.
        const int extra = i + 1 < row.size() ? spare * designed[i] / widths : spare - shared;
        shared += extra;
        x += gap[i];
        // Each caption moves to its pop-up's new left edge and keeps its own y.
        captions[i]->move(x, captions[i]->y());
        row[i]->setGeometry(x, row[i]->y(), need[i] + extra, row[i]->height());
        x += need[i] + extra;
    }
}

} // namespace

// These are every style control of the group except the CSS class pop-up; LoadCSS enables or
// disables exactly these.
std::array<QWidget*, 7> TextStyleGroup::manual() const
{
    return {bold, italic, underline, format, align, size, font};
}

// A stored text is mapped to a row by searching the align, size, format and font lists in that
// order and taking the first hit. So "None" and "none" both give 0, "+2" gives 9, and "Courier
// New, Courier, mono" gives 3. Text found in no list gives row 0.
int alignment(const QString& text)
{
    static const QStringList kSizes = sizes();
    for (const QStringList* list : {&kAligns, &kSizes, &kFormats, &kFonts}) {
        const int p = positionIn(*list, text);
        if (p >= 0)
            return p;
    }
    return 0;
}

int previewPoints(int position, const QString& itemText)
{
    // Rows below 15, the plain and '+' sizes, give row + 7 points, so "3" is 10 and "+7" is 21.
    // From row 15 on, the '-' sizes give 14 - |15 - row|, so "-1" is 14 and "-7" is 8.
    int points = position < 15 ? position + 7 : int(14 - std::fabs(15.0 - position));
    // "none" would give 7 by the formula, so it is forced to 14 instead.
    if (itemText == QLatin1String("none"))
        points = 14;
    return points;
}

FontsPage::FontsPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    label(QStringLiteral("Set the fonts to show up as you want for the description text, header text, and footer "
                         "text."),
          150, 37, 420, 30)
        ->setWordWrap(true);
    QGroupBox* d = makeGroup(desc, QStringLiteral("Format the Description Text"), QRect(150, 70, 416, 133), 130,
                             "Font");
    label(QStringLiteral("This is the text description for each image that goes under each image"), 160, 90, 400, 16,
          0, d);
    // Preformatted is the description's initial format.
    desc.format->setCurrentIndex(7);
    QGroupBox* h = makeGroup(head, QStringLiteral("Format the Header Area"), QRect(150, 207, 592, 113), 247, "Font");
    label(QStringLiteral("This is the text that goes at the top of each page in the header section"), 580, 232, 155,
          60, 0, h)
        ->setWordWrap(true);
    QGroupBox* f = makeGroup(foot, QStringLiteral("Format Footer Text"), QRect(150, 326, 591, 109), 364, "Font:");
    label(QStringLiteral("This is the text  that goes at the bottom of each page in the footer section"), 580, 346,
          155, 60, 0, f)
        ->setWordWrap(true);

    PreviewSwatch = at(new Swatch, 576, 45, 164, 160);
    auto preview = [&](const char* text, int top) {
        QLabel* l = label(QString::fromLatin1(text), 587, top, 140, 25, 0);
        l->setFont(systemFont());
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    HeadText = preview("Header", 50);
    PreviewCanvas = at(new fw::Canvas, 634, 94, 46, 49);
    PreviewCanvas->setBackdrop(res::normal());
    DescText = preview("Description", 150);
    footerText = preview("Footer", 175);
    QLabel* note = label(QStringLiteral("Preview setting for Bold, Italic, Underline,  Alignment, and Size in upper "
                                        "right corner"),
                         156, 437, 580, 16);
    note->setAlignment(Qt::AlignCenter);

    // Each group's toggles and style pop-ups call that group's own preview method through a member
    // pointer. So a header change restyles only HeadText, and footer changes go through
    // FormatFoot.
    const std::pair<TextStyleGroup*, void (FontsPage::*)()> groups[] = {
        {&desc, &FontsPage::formatDesc}, {&head, &FontsPage::formatHead}, {&foot, &FontsPage::FormatFoot}};
    for (auto [g, method] : groups) {
        for (QToolButton* b : {g->bold, g->italic, g->underline})
            fw::bindHandler(b, [this, method] { (this->*method)(); });
        for (QComboBox* p : {g->format, g->align, g->size, g->font})
            fw::bindHandler(p, [this, method] { (this->*method)(); });
        // The class pop-up goes through classChange instead, which ignores changes before the
        // first LoadCSS.
        fw::bindHandler(g->cssClass, [this] { classChange(); });
    }
}

// rowTop is the y of the toggle and style pop-up row. The font row sits 23 to 25 below it and the
// CSS row 46 to 48 below it, with the captions 18 above it.
QGroupBox* FontsPage::makeGroup(TextStyleGroup& g, const QString& caption, QRect box, int rowTop,
                                const char* fontLabel)
{
    auto* group = at(new QGroupBox(caption), box.left(), box.top(), box.width(), box.height());
    group->setFont(systemFont(12));
    auto toggle = [&](const char* text, int left, const char* tip) {
        auto* b = at(new QToolButton, left, rowTop, 20, 20, group);
        b->setText(QString::fromLatin1(text));
        b->setCheckable(true);
        b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    g.bold = toggle("B", 160, "Bold");
    g.italic = toggle("i", 182, "Italic");
    g.underline = toggle("U", 204, "Underline");
    // Each toggle shows its own effect in its font: a bold B, an italic i and an underlined U.
    QFont f = g.bold->font();
    f.setBold(true);
    g.bold->setFont(f);
    f = g.italic->font();
    f.setItalic(true);
    g.italic->setFont(f);
    f = g.underline->font();
    f.setUnderline(true);
    g.underline->setFont(f);
    QFont underlined = smallSystemFont();
    underlined.setUnderline(true);
    // The captions start at the same left edges as the format, size and align pop-ups made below,
    // and shareRow keeps them together.
    const std::pair<const char*, int> heads[] = {{"Format", 232}, {"Size", 372}, {"Align", 452}};
    QLabel* captions[3];
    int n = 0;
    for (auto [text, left] : heads) {
        captions[n] = label(QString::fromLatin1(text), left, rowTop - 18, 60, 16, 0, group);
        captions[n++]->setFont(underlined);
    }
    g.format = popup(kFormats, 232, rowTop, 135, 20, group);
    g.size = popup(sizes(), 372, rowTop, 75, 20, group);
    g.align = popup(kAligns, 452, rowTop, 100, 20, group);
    label(QString::fromLatin1(fontLabel), 160, rowTop + 25, 35, 20, 0, group);
    g.font = popup(kFonts, 200, rowTop + 23, 352, 20, group);
    for (QComboBox* p : {g.format, g.size, g.align, g.font})
        p->setFont(systemFont(11));
    // Only the format, size and align row is shared out; the font pop-up keeps its width of 352.
    shareRow({g.format, g.size, g.align}, captions);
    label(QStringLiteral("Override by using the following CSS style"), 160, rowTop + 48, 230, 20, 0, group)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The class pop-up starts with the single row "none", so LoadCSS's search from row 1 finds no
    // class until more rows are added.
    g.cssClass = popup({QStringLiteral("none")}, 395, rowTop + 46, 157, 22, group);
    return group;
}

void FontsPage::bind(BindingTable& t)
{
    // There is one block per group, holding its settings and their names in the order bold,
    // italic, underline, format, align, font, size.
    struct Block {
        TextStyleGroup* g;
        const char* prefix; // control names: i + letter
        bool *b, *i, *u;
        QString *fr, *a, *ft, *s;
        const char *nb, *ni, *nu, *nfr, *na, *nft, *ns;
    };
    const Block blocks[] = {
        {&desc, "R", &vars.RB, &vars.RI, &vars.RU, &vars.RFr, &vars.Ra, &vars.Rft, &vars.Rs, "vars.RB", "vars.RI",
         "vars.RU", "vars.RFr", "vars.Ra", "vars.Rft", "vars.Rs"},
        {&head, "H", &vars.HB, &vars.HI, &vars.HU, &vars.Hfr, &vars.Ha, &vars.HFT, &vars.Hs, "vars.HB", "vars.HI",
         "vars.HU", "vars.Hfr", "vars.Ha", "vars.HFT", "vars.Hs"},
        {&foot, "F", &vars.FB, &vars.FI, &vars.FU, &vars.FFr, &vars.Fa, &vars.FFt, &vars.FS, "vars.FB", "vars.FI",
         "vars.FU", "vars.FFr", "vars.Fa", "vars.FFt", "vars.FS"},
    };
    for (const Block& k : blocks) {
        // Control names are "i" + prefix + suffix, for example "iRB" for the description's bold
        // and "iHFr" for the header's format.
        const QString i = QStringLiteral("i") + QString::fromLatin1(k.prefix);
        t.state(k.g->bold, k.b, i + "B", QString::fromLatin1(k.nb), StepStyles, SlotStyles);
        t.state(k.g->italic, k.i, i + "I", QString::fromLatin1(k.ni), StepStyles, SlotStyles);
        t.state(k.g->underline, k.u, i + "U", QString::fromLatin1(k.nu), StepStyles, SlotStyles);
        // The style pop-ups load through alignment, which maps the stored text back to a row.
        t.styleItem(k.g->format, k.fr, i + "Fr", QString::fromLatin1(k.nfr), StepStyles, SlotStyles, alignment);
        t.styleItem(k.g->align, k.a, i + "A", QString::fromLatin1(k.na), StepStyles, SlotStyles, alignment);
        t.styleItem(k.g->font, k.ft, i + "Ft", QString::fromLatin1(k.nft), StepStyles, SlotStyles, alignment);
        t.styleItem(k.g->size, k.s, i + "S", QString::fromLatin1(k.ns), StepStyles, SlotStyles, alignment);
    }
    // At commit these apply the header and footer styles to the window's own labels; preview
    // returns early if either label is null.
    t.commitAction(QStringLiteral("FormatFoot2"), SlotStylePreviews, [this] { FormatFoot2(); });
    t.commitAction(QStringLiteral("FormatHead2"), SlotStylePreviews, [this] { FormatHead2(); });
    const std::tuple<QComboBox*, QString*, const char*, const char*> classes[] = {
        {CSSapop, &vars.cssA, "CSSapop", "vars.cssA"},
        {CSSbPop, &vars.cssB, "CSSbPop", "vars.cssB"},
        {CSSdpop, &vars.cssD, "CSSdpop", "vars.cssD"}};
    // These entries are commit-only: the current texts of the three class pop-ups go into
    // vars.cssA, cssB and cssD, and the load side is empty.
    for (auto [popup, setting, control, name] : classes)
        t.special(QString::fromLatin1(control), QString::fromLatin1(name), Reading::Item, 0, SlotClasses, {},
                  [popup, setting] { *setting = popup->currentText(); }, [setting] { return *setting; });
}

// ---- previews ----

void FontsPage::preview(const TextStyleGroup& g, QLabel* label)
{
    if (!label)
        return;
    QFont f = label->font();
    f.setBold(g.bold->isChecked());
    f.setItalic(g.italic->isChecked());
    f.setUnderline(g.underline->isChecked());
    // "None" and "Center" both center the label. Any other index, such as -1 for an empty pop-up,
    // leaves the alignment as it was.
    switch (g.align->currentIndex()) {
    case 0:
    case 1: label->setAlignment(Qt::AlignCenter); break;
    case 2: label->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    case 3: label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    default: break;
    }
    f.setPointSize(previewPoints(g.size->currentIndex(), g.size->currentText()));
    label->setFont(f);
}

void FontsPage::formatHead()
{
    preview(head, HeadText);
}

void FontsPage::formatDesc()
{
    preview(desc, DescText);
}

void FontsPage::FormatFoot()
{
    preview(foot, footerText);
}

void FontsPage::FormatHead2()
{
    preview(head, win.StaticheadText);
}

void FontsPage::FormatFoot2()
{
    preview(foot, win.StaticFootText);
}

void FontsPage::classChange()
{
    // Changes are ignored until the first LoadCSS, so filling the pop-ups during load does not
    // replace the class names loaded into the window.
    if (!win.PassedWindowFirstShot)
        return;
    win.fCssA = CSSapop->currentText();
    win.fCSSb = CSSbPop->currentText();
    win.fCssD = CSSdpop->currentText();
    // Page 2 is the CSS page; its LoadCSS then selects the classes and locks or unlocks each
    // group's manual controls.
    win.page<CssPage>(2).LoadCSS();
}

} // namespace prefs
