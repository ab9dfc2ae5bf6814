// The arrow sets of the navigation bars: the built-in sets' pictures and the
// album's chosen set loaded into vars.
#include "settings/albumdocument.h"

#include "platform/pictures.h"
#include "settings/albumview.h"
#include "settings/vars.h"

namespace albumdoc {

// Returns the left, up and right pictures of built-in set 0 to 10, each made by calling its
// resource function when asked; any other number gives an empty ArrowSet.
ArrowSet arrowSet(int set)
{
    using Picture = QImage (*)();
    struct Set {
        Picture left, up, right;
    };
    // The row index is the set number: row 0 holds the A pictures, row n the arrown pictures.
    static const Set sets[] = {
        {res::Aleft, res::Aup, res::Aright},
        {res::arrow1left, res::arrow1up, res::arrow1right},
        {res::arrow2left, res::arrow2up, res::arrow2right},
        {res::arrow3left, res::arrow3up, res::arrow3right},
        {res::arrow4left, res::arrow4up, res::arrow4right},
        {res::arrow5left, res::arrow5up, res::arrow5right},
        {res::arrow6left, res::arrow6up, res::arrow6right},
        {res::arrow7left, res::arrow7up, res::arrow7right},
        {res::arrow8left, res::arrow8up, res::arrow8right},
        {res::arrow9left, res::arrow9up, res::arrow9right},
        {res::arrow10left, res::arrow10up, res::arrow10right},
    };
    // For example, set 11 or -1 returns {} rather than reading past the eleven rows.
    if (set < 0 || set > 10)
        return {};
    return {sets[set].left(), sets[set].up(), sets[set].right()};
}

// Copies the chosen set's pictures into the three canvases of vars; set 11 with no custom up arrow
// asks the album view to choose custom arrows instead.
void LoadArrows()
{
    const int set = vars.arrowPop;
    if (set >= 0 && set <= 10) {
        const ArrowSet pictures = arrowSet(set);
        vars.upcanvas = pictures.up;
        vars.rightcanvas = pictures.right;
        vars.leftcanvas = pictures.left;
    } else if (set == 11 && vars.CustomUpArrow.isEmpty()) {
        // With no view, the canvases keep their earlier pictures.
        if (AlbumView* view = albumView())
            view->chooseCustomArrows();
    }
}

} // namespace albumdoc
