// The album run: Create starts the build on the cooperative build thread,
// whose body runs the builder and then the slide show; the step strip runs the
// same builder and slide show on the interface thread. One build runs at a time.
#include <QEvent>
#include <QVariant>

#include "builder/driver.h"
#include "builder/ownalbum.h"
#include "builder/stages.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "settings/vars.h"

namespace {

// Closing the main window while a build runs cancels the build, so it stops
// at its next check instead of writing on into a closing program.
class CloseCancelsBuild : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && Main::exists() && Main::instance().buildActive()) {
            vars.cancelEverything = true;
            ProgressWin::Close();
        }
        return false;
    }
};

void watchClose(Main* m)
{
    static const char* const kWatched = "closeCancelsBuild";
    if (!m->property(kWatched).toBool()) {
        m->installEventFilter(new CloseCancelsBuild(m));
        m->setProperty(kWatched, true);
    }
}

// The slide show closes a build that ran to its end; image pages link it.
void slideShowAfter(builder::BuildEnd end)
{
    if (end == builder::BuildEnd::Completed && !vars.cancelEverything && vars.SSShow) {
        builder::notify(QStringLiteral("slideshow"));
        builder::stage::CreateSlideShow();
    }
}

} // namespace

bool Main::buildActive() const
{
    return builder::BuildRunning() || (BuildThread && BuildThread->isRunning());
}

void Main::StartButton_Action()
{
    try {
        if (buildActive())
            return;
        commitEditPanel();
        albumModel.FMaxWidth = 0;
        albumModel.FMaxHeight = 0;
        vars.cancelEverything = false;
        if (!BuildThread)
            BuildThread = new fw::Thread(this);
        watchClose(this);
        if (!BuildThread->Run([this] { BuildThread_Run(); }))
            throw std::runtime_error("the build thread cannot be started");
        ProgressWin::Close();
    } catch (...) {
        fw::Dialogs::get().message(QStringLiteral("error in create button"));
    }
}

void Main::BuildThread_Run()
{
    try {
        // The slide show and the preview are of the album the build wrote.
        const builder::OwnAlbum own;
        // The output folder stays locked through the slide show.
        const builder::RunHold hold;
        const builder::BuildEnd end = builder::CreatePageRegular();
        if (end == builder::BuildEnd::Busy)
            return; // another build runs and owns the progress window
        slideShowAfter(end);
    } catch (...) {
        fw::Dialogs::get().message(QStringLiteral("error in Thread1"));
    }
    ProgressWin::Close();
}

bool Main::stepCreate_MouseDown(int x, int y)
{
    if (buildActive())
        return false;
    commitEditPanel();
    albumModel.FMaxWidth = 0;
    albumModel.FMaxHeight = 0;
    // A cancel left from an earlier build would stop this one before it starts.
    vars.cancelEverything = false;
    watchClose(this);
    const builder::OwnAlbum own;
    const builder::RunHold hold;
    slideShowAfter(builder::CreatePageRegular());
    return false;
}

bool Main::stepCreateArrow_MouseDown(int x, int y)
{
    return stepCreate_MouseDown(x, y);
}
