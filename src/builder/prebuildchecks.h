// What the build checks before it writes anything, beyond the output folder
// and the image list: that every name it will write is a plain name of the
// output folder, that no image page is written over a page the album makes
// itself, that the page template can be used, and that the pictures the
// album copies from the places its settings name really are pictures.
#pragma once
#include <QString>
#include <QStringList>

namespace builder {

// What the name check looks at.
struct NameCheckInput {
    QStringList names;  // output names, in album order
    QString indexName;  // base name of the index pages
    QString suffix;     // page suffix
    bool fileCopy = true;
    bool frames = false;    // a frame layout: index + suffix is the frameset
    bool slideShow = false; // "slideshow" + suffix is written
    int indexPages = 1;     // index (or thumbnail) pages the build writes
};

// The first name problem: `image` is the album position it concerns (-1 for
// the index name or the suffix); an empty message when every name is fine.
struct NameProblem {
    int image = -1;
    QString message;
    bool found() const { return !message.isEmpty(); }
};
NameProblem checkNames(const NameCheckInput& input);

// How many index pages (thumbnail pages in a frame layout) n images fill.
int indexPageCount(int n, const QString& fileMaxIndex, int rowPop);

// For the length of one step (the build, the slide show after it): every
// custom picture of the settings that is not a web picture
// (custompicture::isWebPictureFile), and every button picture given by an
// address the pages may not name (isSafeAddress), is refused, with a message
// when `notice` says so, and the step uses the built-in picture (no
// background picture) instead. With `notice`, the links of the settings that
// the pages leave out for the same reason are named too, within the build's
// limit of messages. The settings are put back when the object goes. The copy itself
// checks again (custompicture::copyInto), so nothing depends on this having
// run.
class CustomPictureFallback {
public:
    enum class Notice { Tell, Quiet };
    explicit CustomPictureFallback(Notice notice = Notice::Tell);
    ~CustomPictureFallback();
    CustomPictureFallback(const CustomPictureFallback&) = delete;
    CustomPictureFallback& operator=(const CustomPictureFallback&) = delete;

private:
    int ssIcon_, homeIcon_, arrowPop_;
    QString background_;
};

} // namespace builder
