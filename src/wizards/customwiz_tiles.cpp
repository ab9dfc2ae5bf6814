// The six marker tiles: each drags its marker comment into the page text and
// explains itself in the help line while the pointer is over it.
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "wizards/customwiz.h"
#include "wizards/wizardform.h"

namespace {

// Pairs the marker comment a tile drags with the sentence the help line shows for it. The entries
// run in the tiles' left-to-right order.
struct Tile {
    const char* marker;
    const char* sentence;
};

const Tile kTiles[6] = {
    {"<!--PellivoTitle -->",
     " This is the title tag. Place it between the <title> and </title> tags. This will be where the title added "
     "in Pellivo is placed."},
    {"<!--PellivoHead-->",
     " This is the Head tag. Place it between the <head> and </head> tags. It contains any head content that is "
     "entered in Pellivo such as meta tags."},
    {"<!--PellivoBody -->",
     " This is the Body tag. Place it after the <body> tag, but before the PellivoHeader tag. It just lets pellivo "
     "know where the body tag is."},
    {"<!--PellivoHeader-->",
     " This is the Header tag. This let Pellivo know where to put header information (the text that goes above "
     "the image table)."},
    {"<!--PellivoTable -->",
     " This is the table tag. Put this where you want the image table to go. The table with all the images and "
     "descriptions will go here."},
    {"<!--PellivoFooter-->",
     " This is the Footer tag. This let Pellivo know where to put Footer information (the text that goes below "
     "the image table)."},
};

} // namespace

QString CustomWiz::markerText(int tile)
{
    // An index outside 0..5, such as 6, gives an empty string.
    return tile >= 0 && tile < 6 ? QString::fromLatin1(kTiles[tile].marker) : QString();
}

void CustomWiz::CreateTiles()
{
    const auto all = tiles();
    for (int i = 0; i < 6; ++i) {
        // kTiles[i] belongs to tiles()[i], so tile order and table order must stay the same.
        help_->add(all[i], QString::fromLatin1(kTiles[i].sentence));
        // i is captured by value, so each tile reports its own index. The press handler always
        // returns false.
        all[i]->onMouseDown = [this, i](QPoint) { return tile_MouseDown(i); };
    }
    // Default drag runner; tests may replace it to inspect the QMimeData a drag carries.
    runDrag = [this](QMimeData* data) {
        // The drag shows a thin upright bar, not a picture of the tile.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        QPixmap bar(1, 12);
        bar.fill(Qt::black);
        drag->setPixmap(bar);
        // Blocks until the drop or cancel. The QDrag takes ownership of the mime data passed to
        // it.
        drag->exec(Qt::CopyAction);
    };
}

bool CustomWiz::tile_MouseDown(int tile)
{
    // With no page loaded there is nothing to drop into, so the press asks for a page and starts
    // no drag.
    if (PageField->toPlainText().isEmpty()) {
        fw::Dialogs::get().message(QStringLiteral("Please select an html file to use as a basis for the template"));
        OpenButton_Action();
        return false;
    }
    // Holds only the marker as plain text, e.g. tile 0 carries "<!--PellivoTitle -->".
    auto* data = new QMimeData;
    data->setText(markerText(tile));
    runDrag(data);
    return false;
}
