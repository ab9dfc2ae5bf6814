// The album a build works from: a copy of the album taken as the build
// starts. The build gives the interface its turn while it runs, and the user
// may then delete, reorder, rename or turn images, add some, start a new
// album, open another, import one or change a setting; all of that goes to
// the album the user sees, while the build's own copy stays as it was at
// Create, so the pages written are that album and never a mix.
//
// Outside the interface's turns the build's copy is the one in `vars`,
// `albumModel`, `WaterVars` and `FrameVars`, so the build reads them as ever;
// each turn puts the user's album in its place and takes it back after.
// When the build ends the user's album is the album again, or, when the user
// changed nothing meanwhile, the build's: what the build settled on its way
// (a photo found in its new place, the gate's page suffix) stays as before.
#pragma once
#include <functional>

namespace builder {

class OwnAlbum {
public:
    // Takes the copy, unless a build already has one (the slide show after
    // the build, a build inside the thread's run): then it does nothing.
    OwnAlbum();
    ~OwnAlbum();
    OwnAlbum(const OwnAlbum&) = delete;
    OwnAlbum& operator=(const OwnAlbum&) = delete;

    // Runs `turn`, the interface's turn, with the user's album in place; a
    // Cancel pressed then reaches the build. Without a build working from a
    // copy, or inside a turn already, it only runs `turn`.
    static void interfaceTurn(const std::function<void()>& turn);
    // The build showed its own album in the window (the list, the edit
    // panel): the window shows the user's again when the build ends.
    static void shownInWindow();
};

} // namespace builder
