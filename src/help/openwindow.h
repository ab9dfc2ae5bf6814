// Bringing a single-instance help window forward: the open one when there is
// one, else a new one. A window already closed but not yet deleted is
// finished off first, so a command never brings back a closed window.
#pragma once

namespace help {

template <class W>
W& showWindow()
{
    if (W::exists() && W::instance().isHidden())
        W::destroyInstance();
    W& w = W::instance();
    w.show();
    w.raise();
    w.activateWindow();
    return w;
}

} // namespace help
