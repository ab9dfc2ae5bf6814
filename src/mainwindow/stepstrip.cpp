// The step strip across the top of the main window: its intro animation,
// which reveals the eight pieces one at a time, the pictures and hints the
// pieces show under the pointer, and the clicks of the "Add Images" pieces
// (the "Create the Album" pieces build, see main_run.cpp).
#include <QTimer>

#include "framework/controls.h"
#include "import/addimages.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"

namespace {

// The pieces in order 3501 .. 3508: each shows its step picture while
// animating or pointed at, its resting picture otherwise.
struct Piece {
    fw::Canvas* Main::*canvas;
    QImage (*step)();
    QImage (*resting)();
    const char* hint;
};
const Piece kPieces[] = {
    {&Main::stepAddImages, res::l350a, res::l350at, "Click to Add Images"},
    {&Main::stepAddImagesArrow, res::l350b, res::l350bt, "Click to Add Images"},
    {&Main::stepOrganize, res::l350c, res::l350ct, "Click to Organize Images"},
    {&Main::stepOrganizeArrow, res::l350d, res::l350dt, "Click to Organize Images"},
    {&Main::stepHeaderFooter, res::l350e, res::l350et, "Click to Enter a Header or Footer"},
    {&Main::stepHeaderFooterArrow, res::l350f, res::l350ft, "Click to Enter a Header or Footer"},
    {&Main::stepCreate, res::l350g, res::l350gt, "Click to Create the Album"},
    {&Main::stepCreateArrow, res::l350h, res::l350ht, "Click to Create the Album"},
};
constexpr int kPieceCount = int(std::size(kPieces));

// The period that follows the tick showing piece n (0 .. 7): the second piece
// of each step follows sooner, the whole strip comes last.
constexpr int kPeriods[kPieceCount] = {900, 600, 900, 600, 900, 600, 900, 1500};

} // namespace

void Main::connectStepStrip()
{
    for (int n = 0; n < kPieceCount; ++n) {
        fw::Canvas* c = this->*kPieces[n].canvas;
        c->onMouseEnter = [this, n] { StepStrip_MouseEnter(n); };
        c->onMouseExit = [this, n] { StepStrip_MouseExit(n); };
    }
    stepAddImages->onMouseDown = [this](QPoint p) { return stepAddImages_MouseDown(p.x(), p.y()); };
    stepAddImagesArrow->onMouseDown = [this](QPoint p) { return stepAddImagesArrow_MouseDown(p.x(), p.y()); };
    connect(animTimer, &QTimer::timeout, this, [this] { animTimer_Action(); });
}

void Main::animTimer_Action()
{
    if (AnimPlace < 0 || AnimPlace > kPieceCount)
        return;
    if (AnimPlace == kPieceCount) {
        for (const Piece& p : kPieces)
            (this->*p.canvas)->setBackdrop(p.resting());
        for (const Piece& p : kPieces)
            (this->*p.canvas)->show();
        animTimer->stop();
        return;
    }
    if (AnimPlace > 0)
        (this->*kPieces[AnimPlace - 1].canvas)->hide();
    (this->*kPieces[AnimPlace].canvas)->show();
    animTimer->setInterval(kPeriods[AnimPlace]);
    ++AnimPlace;
}

void Main::StepStrip_MouseEnter(int piece)
{
    const Piece& p = kPieces[piece];
    (this->*p.canvas)->setBackdrop(p.step());
    showHint(QString::fromLatin1(p.hint));
}

void Main::StepStrip_MouseExit(int piece)
{
    const Piece& p = kPieces[piece];
    (this->*p.canvas)->setBackdrop(p.resting());
    clearHint();
}

bool Main::stepAddImages_MouseDown(int, int)
{
    AddImages::Show();
    return false;
}

bool Main::stepAddImagesArrow_MouseDown(int x, int y)
{
    return stepAddImages_MouseDown(x, y);
}
