#include "builder/ownalbum.h"

#include <memory>
#include <utility>

#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/albumview.h"
#include "settings/vars.h"
#include "settings/watervars.h"

namespace {

// One whole album: images, settings, the main window's settings, watermark
// and frame.
struct OwnAlbumState {
    Vars v;
    AlbumModel m;
    WaterVarsModule w;
    FrameVarsModule f;

    // Exchanges this album with the one in the globals.
    void exchange()
    {
        std::swap(vars, v);
        std::swap(albumModel, m);
        std::swap(WaterVars, w);
        std::swap(FrameVars, f);
    }
};

// What decides whether the user changed the album while the build ran: the
// document's digest, and what it leaves out (the album's name and file, the
// session's FTP password).
struct OwnAlbumMark {
    QByteArray digest;
    QString name, file, ftpPass;

    static OwnAlbumMark ofGlobals()
    {
        return {albumdoc::albumDigest(), vars.AlbumName, vars.AlbumFilePath, vars.ftpPass};
    }
    bool operator==(const OwnAlbumMark&) const = default;
};

struct OwnAlbumRun {
    OwnAlbumState user; // the user's album while the build's is in the globals
    OwnAlbumMark start; // the album at Create
    int startSelection = 0;
    bool inTurn = false;
    bool shown = false;
};

std::unique_ptr<OwnAlbumRun> g_run;
int g_owners = 0;

} // namespace

namespace builder {

OwnAlbum::OwnAlbum()
{
    if (g_owners++ > 0)
        return;
    g_run = std::make_unique<OwnAlbumRun>();
    g_run->user = {vars, albumModel, WaterVars, FrameVars};
    g_run->start = OwnAlbumMark::ofGlobals();
    g_run->startSelection = albumModel.lb;
}

OwnAlbum::~OwnAlbum()
{
    if (--g_owners > 0 || !g_run)
        return;
    const std::unique_ptr<OwnAlbumRun> run = std::move(g_run);
    // The build's album is in the globals; the user's is aside.
    run->user.exchange();
    const bool changed = !(OwnAlbumMark::ofGlobals() == run->start);
    const int selection = albumModel.lb;
    const bool marked = albumModel.ModifiedMBS;
    if (changed) {
        // The user's album stays. The build's cancel mark goes with it, as
        // the thread's end reads it.
        const bool cancelled = run->user.v.cancelEverything;
        vars.cancelEverything = vars.cancelEverything || cancelled;
        if (run->shown)
            if (AlbumView* view = albumView())
                view->showImageList();
        return;
    }
    // Nothing of the album changed: the build's album, with what it settled,
    // is the album; the user's selection and unsaved mark stay.
    run->user.exchange();
    if (albumModel.lb == run->startSelection)
        albumModel.lb = selection;
    albumModel.ModifiedMBS = albumModel.ModifiedMBS || marked;
}

void OwnAlbum::interfaceTurn(const std::function<void()>& turn)
{
    if (!g_run || g_run->inTurn) {
        turn();
        return;
    }
    OwnAlbumRun& run = *g_run;
    run.inTurn = true;
    run.user.exchange();
    const bool cancelledBefore = vars.cancelEverything;
    struct Back {
        OwnAlbumRun& run;
        bool cancelledBefore;
        ~Back()
        {
            // A Cancel pressed during the turn (the progress window, closing
            // the window, quitting) is for the build.
            const bool cancelled = vars.cancelEverything && !cancelledBefore;
            run.user.exchange();
            if (cancelled)
                vars.cancelEverything = true;
            run.inTurn = false;
        }
    } back{run, cancelledBefore};
    turn();
}

void OwnAlbum::shownInWindow()
{
    if (g_run)
        g_run->shown = true;
}

} // namespace builder
