// The build's named moments, which tests observe to follow a build and press
// Cancel at a chosen moment; the rate-limited yield; and the build's steps
// around the pages (the password gate and the slide show).
#pragma once
#include <QString>
#include <functional>

namespace builder {

// Called at the build's named moments ("image" before each image's step with
// its album position, "page" after each index page is written with its page
// number, "frameset", "preview", "upload", "slideshow"). Empty in the program.
inline std::function<void(const QString& moment, int index)> observer;
void notify(const QString& moment, int index = -1);

// Gives the event loop a turn (rate-limited) from whichever thread builds.
void yield();

namespace stage {
// Makes vars.preprocessingText: the password gate when the login is on,
// else empty. A clear password in the settings is replaced by its hash.
void CreatePreprocessingText();
// Selects album position `index` in the list and shows it in the info panel.
void showSelection(int index);
// Writes the slide-show page (builder::CreateSlideShow).
void CreateSlideShow();
} // namespace stage

} // namespace builder
