/*
 * Holds the build's current progress view, which setView sets and view, yield and showSelection
 * read. A null view means no window, and window work is then skipped. notify passes named moments
 * to the optional observer. The stage functions are the build's steps around the pages.
 */
#include "builder/stages.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "builder/buildview.h"
#include "builder/ownalbum.h"
#include "builder/phpgate.h"
#include "builder/slideshow.h"
#include "framework/guard.h"
#include "settings/albummodel.h"
#include "settings/loginpassword.h"
#include "settings/vars.h"

namespace builder {

namespace {
BuildView* current = nullptr;
}

BuildView* view()
{
    return current;
}

void setView(BuildView* v)
{
    current = v;
}

void notify(const QString& moment, int index)
{
    if (observer)
        observer(moment, index);
}

void yield()
{
    // When the view gives the interface its turn itself, the local timer is not used.
    if (current && current->yieldToInterface())
        return;
    // A build on the interface thread before the build thread was ever made.
    static QElapsedTimer since;
    // Events are processed at most once per 20 ms. The timer starts out invalid, so the first call
    // always yields.
    if (since.isValid() && since.elapsed() < 20)
        return;
    OwnAlbum::interfaceTurn([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
    since.start();
}

namespace stage {

void CreatePreprocessingText()
{
    vars.preprocessingText.clear();
    if (!vars.PHPLogin)
        return;
    const QString hash = loginpassword::storedHash();
    // Pages without their gate would open the album to everyone.
    if (hash.isEmpty())
        throw fw::Failure("the login password could not be hashed");
    vars.preprocessingText = gateText(hash);
}

void showSelection(int index)
{
    // The selection is stored in the model even when there is no window.
    albumModel.lb = index;
    if (current) {
        OwnAlbum::shownInWindow();
        current->showSelection(index);
    }
}

void CreateSlideShow()
{
    builder::CreateSlideShow();
}

} // namespace stage
} // namespace builder
