// The entry page: a start page in front of a built album with a title, a text
// above, one of the album's images and a text below, each of which may link
// to the album's first index page. Written as "entry" + page suffix into the
// output folder from the same shared pieces as the album's own pages.
#pragma once
#include <QSize>
#include <QString>

namespace entrypage {

// What the Entry Page Creator holds when its button is pressed.
struct Choice {
    QString title;
    QString above;
    QString below;
    bool aboveLink = false;
    bool imageLink = true;
    bool belowLink = true;
    int image = -1; // album position of the chosen image; -1: no image block
};

// The image as the page shows it: its name in the album's "images" folder
// and the pixel size of that file.
struct Shown {
    QString name;
    QSize size;
};

// The page text from the shared pieces as they stand (template pieces, head
// block, body tag, text styles, footer navigation). `shown` is used only when
// the choice has an image.
QString pageText(const Choice& choice, const Shown& shown);

// The Preview/Create action: checks, refreshes the shared pieces, writes the
// page, sets its type and creator and opens it. Every refusal and failure is
// reported with a message; nothing is written then.
void create(const Choice& choice);

} // namespace entrypage
