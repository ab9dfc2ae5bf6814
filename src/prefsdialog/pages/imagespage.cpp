/*
 * Builds the image options page and its index-page preview. The constructor lays out three option
 * groups and a preview group, picks each pop-up's starting item, and wires the four pop-ups the
 * preview shows to drawPreview. drawPreview sizes the canvas to the chosen number of columns and
 * fills it with a picture from samplePicture. The two check boxes enable or disable the fields
 * they govern. bind registers the loading bindings first, then a second series of save entries in
 * page order, whose last two only report values the earlier entries derive.
 */
#include "prefsdialog/pages/imagespage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

#include "builder/thumbsonlyrun.h"
#include "framework/controls.h"
#include "framework/setvalue.h"
#include "platform/pictures.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/outputhelp.h"
#include "settings/vars.h"

namespace prefs {
namespace {

// The width the index preview's canvas has as laid out: the most its columns
// take; and the height its rows take at most, whole rows only, leaving its
// explanation room for three lines inside the group.
constexpr int kPreviewRoom = 285;
// For example, with 22-pixel cells the 140 pixels hold 140 / 22 = 6 whole rows, so the canvas is
// 132 pixels high.
constexpr int kPreviewRowsRoom = 140;

// Each whole number from `from` to `to`, both included, as text; the list is empty when from
// exceeds to.
QStringList numbers(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QString::number(i);
    return items;
}

QGroupBox* group(QWidget* page, const QString& title, QRect r)
{
    auto* g = new QGroupBox(title, page);
    // Moves the rectangle by (-146, -33), so a box given at (152, 38) sits at (6, 5) on the page.
    g->setGeometry(r.translated(-146, -33));
    g->setFont(smallSystemFont());
    return g;
}

} // namespace

QImage samplePicture(int table, int thumb, int align, int cell)
{
    // Cells are kept between 1 and 22 pixels, so a zero or negative cell can neither make an empty
    // picture nor a tiling loop that never advances.
    cell = std::clamp(cell, 1, 22);
    QImage picture(15 * cell, 154, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Any negative item gives the transparent picture at its full size.
    if (table < 0 || thumb < 0 || align < 0)
        return picture;
    // Only whether there is a border matters: every table or thumbnail border item above 0 picks
    // the same bordered tile.
    const int t = table > 0 ? 1 : 0, b = thumb > 0 ? 1 : 0;
    // Alignment items Right (1) and Left (3) get their own tiles; None (0), Center (2) and any
    // higher item use the centred tile.
    const int a = align == 1 ? 1 : align == 3 ? 3 : 2;
    // A table of loader functions rather than images, so each call loads just the one tile it
    // uses.
    static QImage (*const tiles[2][2][3])() = {
        {{res::img001, res::img002, res::img003}, {res::img011, res::img012, res::img013}},
        {{res::img101, res::img102, res::img103}, {res::img111, res::img112, res::img113}},
    };
    QImage tile = tiles[t][b][a - 1]();
    if (tile.isNull())
        return picture;
    // A narrower cell shows the whole sample cell made smaller, its shape kept.
    if (tile.width() > cell)
        tile = tile.scaled(cell, cell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&picture);
    // Tiles repeat from the top-left corner, and the 154-pixel height may cut the last row:
    // 19-pixel cells give 8 full rows and 2 pixels of a ninth.
    for (int x = 0; x < picture.width(); x += cell)
        for (int y = 0; y < picture.height(); y += cell)
            p.drawImage(x, y, tile);
    return picture;
}

ImagesPage::ImagesPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    auto named = [](QWidget* w, const char* name) { w->setObjectName(QString::fromLatin1(name)); };
    group(this, QStringLiteral("Image Table Options"), QRect(152, 38, 290, 78));
    label(QStringLiteral("Number of Pictures per Row:"), 166, 62, 170, 20);
    fRowPop = popup(numbers(1, 15), 340, 60, 80, 22);
    // Item 3 is "4" pictures per row; bind's loader sets the item from vars.RowPop, and the save
    // stores the item plus one.
    fRowPop->setCurrentIndex(3);
    label(QStringLiteral("Table Border:"), 166, 88, 170, 20);
    fTbBdrPop = popup({QStringLiteral("0 - none"), "1", "2", "3", "4", "5", "6"}, 340, 86, 80, 22);
    fTbBdrPop->setCurrentIndex(2);

    group(this, QStringLiteral("Individual Image (full-size) Options"), QRect(152, 122, 290, 132));
    label(QStringLiteral("Image Border:"), 166, 146, 120, 20);
    fImgBdrPop = popup(numbers(0, 6), 340, 144, 80, 22);
    label(QStringLiteral("Image Quality:"), 166, 172, 100, 20);
    fImgQualPop = popup({QStringLiteral("Min Quality (25%)"), QStringLiteral("Low Quality (35%)"),
                         QStringLiteral("Normal Quality (60%)"), QStringLiteral("High Quality (75%)"),
                         QStringLiteral("Maximum Quality (85%)"), QStringLiteral("LossLess (100%)")},
                        260, 170, 165, 22);
    fImgQualPop->setCurrentIndex(2);
    fImgHeightBox = at(new QCheckBox(QStringLiteral("Change the")), 166, 200, 100, 20);
    fImgHeightBox->setFont(smallSystemFont());
    fImgHtWdMax = popup({QStringLiteral("Height"), QStringLiteral("Width"), QStringLiteral("Larger side")}, 270, 198,
                        120, 22);
    fImgHtWdMax->setCurrentIndex(2);
    fImgHeightField = at(new QLineEdit(QStringLiteral("400")), 270, 226, 60, 20);
    fImgHeightField->setFont(smallSystemFont());
    fImgHtstatic = label(QStringLiteral("(in pixels)"), 336, 227, 80, 18);

    group(this, QStringLiteral("Thumbnail Image Options"), QRect(152, 260, 290, 158));
    label(QStringLiteral("Thumbnail Border:"), 166, 286, 120, 20);
    fTmbBdrPop = popup(numbers(0, 6), 340, 284, 80, 22);
    // "Thumbnail Alignment:" and the side pop-up are the frame's.
    fTmbAlnPop = popup({QStringLiteral("None"), QStringLiteral("Right"), QStringLiteral("Center"),
                        QStringLiteral("Left")},
                       340, 310, 80, 22);
    // Center is the starting alignment, the same tile samplePicture draws for None.
    fTmbAlnPop->setCurrentIndex(2);
    label(QStringLiteral("for the Thumbnail images:"), 303, 340, 138, 19);
    fThumbField = at(new QLineEdit(QStringLiteral("125")), 166, 366, 60, 20);
    fThumbField->setFont(smallSystemFont());
    label(QStringLiteral("(in pixels)"), 232, 367, 80, 18);
    fThumbBox = at(new QCheckBox(QStringLiteral("Standard Thumbnail")), 166, 392, 200, 20);
    fThumbBox->setFont(smallSystemFont());

    previewGroup = group(this, QStringLiteral("Preview Index Page"), QRect(445, 40, 297, 218));
    // Laid out at the full room; drawPreview later narrows and recentres it to the chosen columns,
    // keeping this top edge.
    SCanvas = at(new fw::Canvas, 449, 66, 285, kPreviewRowsRoom);
    // Placed 4 pixels below the rows' room, so however many rows the canvas gets, it never covers
    // this text.
    QLabel* explanation =
        label(QStringLiteral("Preview Index Page lets you preview the number of pictures per row, Table Border, "
                             "Thumbnail Border, and Thumbnail Alignment."),
              449, 66 + kPreviewRowsRoom + 4, 285, 44);
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanation->setObjectName(QStringLiteral("PreviewExplanation"));

    label(QStringLiteral("Watermark which images:"), 449, 266, 160, 20);
    fWaterMarkPop = popup({QStringLiteral("None"), QStringLiteral("Full size Image"), QStringLiteral("Thumbnails"),
                           QStringLiteral("Both")},
                          610, 264, 120, 22);
    CreateThumbnailsButton = at(new QPushButton(QStringLiteral("Create Thumbnails Only")), 449, 304, 173, 23);
    CreateThumbnailsButton->setFont(smallSystemFont());
    label(QStringLiteral("Create Thumbnails Only  will take your images and just make the thumbnail."), 449, 332,
          285, 30)
        ->setWordWrap(true);

    named(fRowPop, "fRowPop");
    named(fTbBdrPop, "fTbBdrPop");
    named(fImgBdrPop, "fImgBdrPop");
    named(fImgQualPop, "fImgQualPop");
    named(fImgHtWdMax, "fImgHtWdMax");
    named(CreateThumbnailsButton, "CreateThumbnailsButton");
    named(SCanvas, "SCanvas");

    // Only the pop-ups the preview shows redraw it; the image border and quality have no part in
    // the picture.
    for (QComboBox* p : {fRowPop, fTbBdrPop, fTmbBdrPop, fTmbAlnPop})
        fw::bindHandler(p, [this] { drawPreview(); });
    fw::bindHandler(fImgHeightBox, [this] { fImgHeightBox_Action(); });
    fw::bindHandler(fThumbBox, [this] { fThumbBox_Action(); });
    connect(CreateThumbnailsButton, &QPushButton::clicked, this, [this] { CreateThumbnailsButton_Action(); });
    installHelp(this, 15, nullptr, nullptr);
}

void ImagesPage::drawPreview()
{
    // Redraws only while the stack shows page 15; changes made while any other page is shown leave
    // the canvas as it was.
    if (win.PageStack->currentIndex() != 15)
        return;
    try {
        // One cell of the sample table a column, 22 pixels wide where the
        // columns fit the canvas's room as laid out (285 pixels), narrower
        // where they would not; centred inside the group's frame.
        const int n = fRowPop->currentIndex() + 1;
        // With 4 per row, 285 / 4 = 71, so the cell stays 22 and the canvas is 88 wide; with 15
        // per row the cell is 285 / 15 = 19 and the canvas is 285 wide.
        const int cell = std::min(22, kPreviewRoom / n);
        const QImage picture =
            samplePicture(fTbBdrPop->currentIndex(), fTmbBdrPop->currentIndex(), fTmbAlnPop->currentIndex(), cell);
        QStyleOptionGroupBox opt;
        opt.initFrom(previewGroup);
        opt.text = previewGroup->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // The contents rectangle comes from the style, so the centring follows the style's frame
        // and title sizes; it is moved by the group's position into its parent's coordinates.
        const QRect inside =
            previewGroup->style()
                ->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, previewGroup)
                .translated(previewGroup->pos());
        // As many rows as the room holds whole: a row cut at the canvas's
        // edge would show half-drawn thumbnails.
        const int width = cell * n, height = (kPreviewRowsRoom / cell) * cell;
        // Places the left edge so the canvas's middle sits on the centre: a width of 88 puts it 43
        // pixels left of the centre.
        SCanvas->setGeometry(inside.center().x() - (width - 1) / 2, SCanvas->y(), width, height);
        SCanvas->setBackdrop(picture);
    } catch (...) {
        // A preview that cannot be drawn is left as it was.
    }
}

void ImagesPage::fImgHeightBox_Action()
{
    const bool on = fImgHeightBox->isChecked();
    // The side pop-up, the pixel field and its caption follow the check box together.
    for (QWidget* w : std::initializer_list<QWidget*>{fImgHeightField, fImgHtWdMax, fImgHtstatic})
        w->setEnabled(on);
}

void ImagesPage::fThumbBox_Action()
{
    // The size field can be edited only while Standard Thumbnail is unchecked.
    fThumbField->setEnabled(!fThumbBox->isChecked());
}

void ImagesPage::CreateThumbnailsButton_Action()
{
    builder::CreateThumbnailsOnly();
}

void ImagesPage::bind(BindingTable& t)
{
    // The pop-up shows item RowPop - 1.
    t.special(QStringLiteral("fRowPop"), QStringLiteral("vars.RowPop"), Reading::Index, StepImages, SlotNone,
              [this] { fw::setIndex(fRowPop, vars.RowPop - 1); }, {}, {});
    t.index(fTbBdrPop, &vars.TbBdrPop, QStringLiteral("fTbBdrPop"), QStringLiteral("vars.TbBdrPop"), StepImages,
            SlotNone);
    t.index(fImgBdrPop, &vars.ImgBdrPop, QStringLiteral("fImgBdrPop"), QStringLiteral("vars.ImgBdrPop"), StepImages,
            SlotNone);
    t.text(fImgHeightField, &vars.ImgHeightField, QStringLiteral("fImgHeightField"),
           QStringLiteral("vars.ImgHeightField"), StepImages, SlotNone);
    t.index(fImgQualPop, &vars.ImgQualPop, QStringLiteral("fImgQualPop"), QStringLiteral("vars.ImgQualPop"),
            StepImages, SlotNone);
    t.state(fImgHeightBox, &vars.ImgHeightBox, QStringLiteral("fImgHeightBox"), QStringLiteral("vars.ImgHeightBox"),
            StepImages, SlotNone);
    t.index(fImgHtWdMax, &vars.ImgHtWdMax, QStringLiteral("fImgHtWdMax"), QStringLiteral("vars.ImgHtWdMax"),
            StepImages, SlotNone);
    t.index(fTmbBdrPop, &vars.TmbBdrPop, QStringLiteral("fTmbBdrPop"), QStringLiteral("vars.TmbBdrPop"), StepImages,
            SlotNone);
    t.index(fTmbAlnPop, &vars.TmbAlnPop, QStringLiteral("fTmbAlnPop"), QStringLiteral("vars.TmbAlnPop"), StepImages,
            SlotNone);
    t.text(fThumbField, &vars.ThumbField, QStringLiteral("fThumbField"), QStringLiteral("vars.ThumbField"),
           StepImages, SlotThumbSize);
    t.state(fThumbBox, &vars.ThumbBox, QStringLiteral("fThumbBox"), QStringLiteral("vars.ThumbBox"), StepImages,
            SlotNone);
    t.index(fWaterMarkPop, &vars.WaterMarkPop, QStringLiteral("fWaterMarkPop"), QStringLiteral("vars.WaterMarkPop"),
            StepWatermark, SlotWatermark);

    // The save, in the page's order. The table border attribute and the
    // quality follow their pop-ups here, so a build reads what was saved.
    auto commit = [&t](const char* control, const char* setting, Reading r, std::function<void()> f,
                       std::function<QString()> v) {
        // Each entry has step 0, slot SlotImages and no loader; it carries only the save action f
        // and the reader v of the stored value.
        t.special(QString::fromLatin1(control), QString::fromLatin1(setting), r, 0, SlotImages, {}, std::move(f),
                  std::move(v));
    };
    // The reader keeps the pointer and formats the number when called, so it reports the value the
    // save has just written.
    auto number = [](const int* i) { return [i] { return QString::number(*i); }; };
    // Stored as the item plus one: item 3 saves RowPop 4, matching the loader above.
    commit("fRowPop", "vars.RowPop", Reading::Index, [this] { vars.RowPop = fRowPop->currentIndex() + 1; },
           number(&vars.RowPop));
    commit("fTbBdrPop", "vars.TbBdrPop", Reading::Index,
           [this] {
               vars.TbBdrPop = fTbBdrPop->currentIndex();
               // Runs after TbBdrPop is set, so the derived table border follows the new item.
               Vars::followTableBorder();
           },
           number(&vars.TbBdrPop));
    commit("fImgBdrPop", "vars.ImgBdrPop", Reading::Index, [this] { vars.ImgBdrPop = fImgBdrPop->currentIndex(); },
           number(&vars.ImgBdrPop));
    commit("fImgHeightField", "vars.ImgHeightField", Reading::Text,
           [this] { vars.ImgHeightField = fImgHeightField->text(); }, [] { return vars.ImgHeightField; });
    commit("fImgQualPop", "vars.ImgQualPop", Reading::Index,
           [this] {
               vars.ImgQualPop = fImgQualPop->currentIndex();
               // The quality is derived from the item just stored, and the imageQuality entry at
               // the end reports it.
               vars.imageQuality = Vars::qualityOfItem(vars.ImgQualPop);
           },
           number(&vars.ImgQualPop));
    commit("fImgHeightBox", "vars.ImgHeightBox", Reading::State,
           [this] { vars.ImgHeightBox = fImgHeightBox->isChecked(); },
           [] { return Vars::BooltoString(vars.ImgHeightBox); });
    commit("fImgHtWdMax", "vars.ImgHtWdMax", Reading::Index, [this] { vars.ImgHtWdMax = fImgHtWdMax->currentIndex(); },
           number(&vars.ImgHtWdMax));
    commit("fTmbBdrPop", "vars.TmbBdrPop", Reading::Index, [this] { vars.TmbBdrPop = fTmbBdrPop->currentIndex(); },
           number(&vars.TmbBdrPop));
    commit("fTmbAlnPop", "vars.TmbAlnPop", Reading::Index, [this] { vars.TmbAlnPop = fTmbAlnPop->currentIndex(); },
           number(&vars.TmbAlnPop));
    // fTmbHtWdMax is the frame's row, committed after these.
    commit("fThumbBox", "vars.ThumbBox", Reading::State, [this] { vars.ThumbBox = fThumbBox->isChecked(); },
           [] { return Vars::BooltoString(vars.ThumbBox); });
    // These two have no save actions. They only report the values the table border and quality
    // entries above derived, so they must stay after those entries.
    commit("tbBdr", "vars.tbBdr", Reading::Special, {}, [] { return vars.tbBdr; });
    commit("imageQuality", "vars.imageQuality", Reading::Special, {}, number(&vars.imageQuality));
}

} // namespace prefs
