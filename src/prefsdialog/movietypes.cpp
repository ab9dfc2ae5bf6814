/*
 * Builds three movie-embedding radio buttons, each with a wrapped explanation under it, from one
 * fixed caption table, and maps the checked button to and from the stored number 0, 1 or 2. create
 * must run before select or value, since both dereference the button pointers it fills.
 */
#include "prefsdialog/movietypes.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

#include "prefsdialog/pages/prefspage.h"

namespace prefs {

namespace {
struct Kind {
    const char* caption;
    const char* explanation;
};
constexpr Kind kKinds[] = {
    {"Embed using QuickTime Controller object",
     "Show movies using the QuickTime plugin. If you use this options, the QuickTime plugin is required to view the "
     "html pages."},
    {"Embed using Microsoft Media Player object",
     "Show movies using the Windows media player. If you use this options, the Windows media player is required to "
     "view the html pages."},
    {"Basic Embed",
     "Embed the movies as a generic movie and let the browser choose how to show the movie. Might not work with all "
     "browsers."},
};
} // namespace

void MovieTypeChoice::create(QWidget* parent, QPoint origin, int width, int rowHeight)
{
    group = new QButtonGroup(parent);
    // Pointers to the member pointers let one loop fill QuickTimeRadio, MediaPlayerRadio and
    // BasicEmbedRadio in table order, so index i matches kKinds[i] and the button-group id alike.
    QRadioButton** buttons[] = {&QuickTimeRadio, &MediaPlayerRadio, &BasicEmbedRadio};
    for (int i = 0; i < 3; ++i) {
        const int top = origin.y() + i * rowHeight;
        auto* b = new QRadioButton(QString::fromLatin1(kKinds[i].caption), parent);
        b->setGeometry(origin.x(), top, width, 20);
        b->setFont(systemFont(12));
        group->addButton(b, i);
        *buttons[i] = b;
        auto* l = new QLabel(QString::fromLatin1(kKinds[i].explanation), parent);
        // The explanation sits 22 pixels under its button, indented 20; with rowHeight 78 the
        // label is 52 pixels high and ends 4 pixels above the next button.
        l->setGeometry(origin.x() + 20, top + 22, width - 20, rowHeight - 26);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setFont(systemFont(10));
        StaticTextx[i] = l;
    }
    QuickTimeRadio->setChecked(true);
}

void MovieTypeChoice::select(int value)
{
    (value == 1 ? MediaPlayerRadio : value == 2 ? BasicEmbedRadio : QuickTimeRadio)->setChecked(true);
}

int MovieTypeChoice::value() const
{
    return MediaPlayerRadio->isChecked() ? 1 : BasicEmbedRadio->isChecked() ? 2 : 0;
}

} // namespace prefs
