// Modal windows: shown over every other window of the program, with the
// caller waiting in a nested event loop until the window is hidden (closed by
// one of its buttons) or destroyed. Tests drive such a window by queueing
// their actions (QTimer::singleShot) before the show.
#pragma once

class QWidget;

namespace fw {

// Shows `window` application-modal and returns once it is hidden or
// destroyed. A window minimised by the user still counts as shown.
void showModal(QWidget& window);

} // namespace fw
