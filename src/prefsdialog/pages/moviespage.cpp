/*
 * Builds the Movie Options page: a group box holding the movie-type choice, which is bound to
 * `vars.QTMovieType`.
 */
#include "prefsdialog/pages/moviespage.h"

#include <QGroupBox>

#include "prefsdialog/mainprefswin.h"
#include "settings/vars.h"

namespace prefs {

MoviesPage::MoviesPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    MovieOptionsGroup = at(new QGroupBox(QStringLiteral("Movie Options")), 160, 40, 580, 390);
    MovieOptionsGroup->setFont(systemFont(12));
    choice.create(MovieOptionsGroup, QPoint(20, 35), 540, 90);
}

void MoviesPage::bind(BindingTable& t)
{
    // This one special binding loads the choice, stores its value and reports it as a number.
    t.special(
        QStringLiteral("QuickTimeRadio/MediaPlayerRadio/BasicEmbedRadio"), QStringLiteral("vars.QTMovieType"), Reading::Special, StepMovies,
        SlotMovies, [this] { choice.select(vars.QTMovieType); }, [this] { vars.QTMovieType = choice.value(); },
        [] { return QString::number(vars.QTMovieType); });
}

} // namespace prefs
