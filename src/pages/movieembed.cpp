/*
 * Builds the markup that shows one album movie. CreateIndMovieHTML checks the movie support flag,
 * measures the movie, adds room for the controls and picks one of three line tables by
 * vars.QTMovieType. markup wraps the chosen table in a <video> element, and fill puts the sizes,
 * the addresses and the encoded file name into each line's placeholders.
 */
#include "pages/movieembed.h"

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "pages/entities.h"
#include "platform/movie.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

// Where browsers fetch the two movie plug-ins.
constexpr const char* kQuickTimeCab = "https://www.apple.com/qtactivex/qtplugin.cab";
constexpr const char* kQuickTimeDownload = "https://www.apple.com/quicktime/download/";
constexpr const char* kMediaPlayerCab =
    "https://activex.microsoft.com/activex/controls/mplayer/en/nsmp2inf.cab#Version=6,4,7,1112";
// Placement keyword of the plain embed form.
constexpr const char* kEmbedAlign = "middle";


// The name is put in last, so a "{W}" or "{H}" inside a file name stays as written rather than
// becoming a size.
QString fill(const char* line, const QString& w, const QString& h, const QString& name)
{
    return QString::fromLatin1(line)
        .replace(QLatin1String("{W}"), w)
        .replace(QLatin1String("{H}"), h)
        .replace(QLatin1String("{QTCAB}"), QLatin1String(kQuickTimeCab))
        .replace(QLatin1String("{QTPAGE}"), QLatin1String(kQuickTimeDownload))
        .replace(QLatin1String("{WMCAB}"), QLatin1String(kMediaPlayerCab))
        .replace(QLatin1String("{ALIGN}"), QLatin1String(kEmbedAlign))
        .replace(QLatin1String("{name}"), name);
}

// Object form with PARAM lines and an EMBED inside it for browsers that read only EMBED; each line
// becomes one output line.
const char* const kQuickTime[] = {
    " <OBJECT CLASSID=\"clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B\"",
    "WIDTH=\"{W}\" HEIGHT=\"{H}\" CODEBASE=\"{QTCAB}\">",
    " <PARAM name=\"SRC\" VALUE=\"images/{name}\">",
    " <PARAM name=\"AUTOPLAY\" VALUE=\"true\">",
    " <PARAM name=\"CONTROLLER\" VALUE=\"true\">",
    " <EMBED SRC=\"images/{name}\" WIDTH=\"{W}\" HEIGHT=\"{H}\"AUTOPLAY=\"true\" CONTROLLER=\"true\" "
    "PLUGINSPAGE=\"{QTPAGE}\">",
    " </EMBED>",
    " </OBJECT>",
};

const char* const kMediaPlayer[] = {
    " <OBJECT ID=\"MediaPlayer\" CLASSID=\"CLSID:22D6f312-B0F6-11D0-94AB-0080C74C7E95\" WIDTH=\"{W}\" "
    "HEIGHT=\"{H}\" STANDBY=\"Loading Windows Media Player components...\" TYPE=\"application/x-oleobject\" "
    "CODEBASE=\"{WMCAB}\">",
    " <PARAM name=\"filename\" VALUE=\"images/{name}\">",
    " <PARAM name=\"autoStart\" VALUE=\"true\">",
    " <EMBED  TYPE=\"application/x-mplayer2\" SRC=\"images/{name}\" WIDTH=\"{W}\" HEIGHT=\"{H}\"NAME=\"MediaPlayer\">",
    " </EMBED>",
    " </OBJECT>",
};

// The NOEMBED fallback links the movie file and shows its thumbnail, the movie's name with ".jpg"
// added, sized like the player box.
const char* const kPlainEmbed[] = {
    "<EMBED SRC=\"images/{name}\" WIDTH=\"{W}\" HEIGHT=\"{H}\" ALIGN=\"{ALIGN}\" AUTOPLAY=\"true\" LOOP=\"true\" "
    "ONCURSOR=\"play\">",
    "<NOEMBED><A HREF=\"images/{name}\">",
    "<IMG SRC=\"thumbnails/{name}.jpg\" Width={W} Height={H}></a></noembed>",
};

// The form's lines inside a <video> element: current browsers play the
// movie in it and show nothing of a plug-in object; the form stays inside as
// what a browser without <video> shows, and one with it never loads.
template <size_t N>
QString markup(const char* const (&lines)[N], QSize movieSize, QSize box, const QString& name)
{
    // The inner forms get the padded box while the <video> element gets the movie's own size: a
    // 320×240 movie gives a 320×240 video and a 350×270 object.
    const QString w = QString::number(box.width()), h = QString::number(box.height());
    // The name is encoded once and the same text serves the video's src and every {name}
    // placeholder.
    const QString target = linkAttribute(name);
    QString out = QStringLiteral("<video controls width=\"") + QString::number(movieSize.width())
        + QStringLiteral("\" height=\"") + QString::number(movieSize.height()) + QStringLiteral("\" src=\"images/")
        + target + QStringLiteral("\">") + appState.KCr;
    for (const char* line : lines)
        out += fill(line, w, h, target) + appState.KCr;
    return out + QStringLiteral("</video>") + appState.KCr;
}

} // namespace

QString CreateIndMovieHTML(const FolderItem& source, const QString& name, const FolderItem&)
{
    // Without movie support the user is told once per page and the page gets no movie markup.
    if (appState.quick == 0) {
        fw::Dialogs::get().message(QStringLiteral("movies require quickTime from apple"));
        return {};
    }
    const QSize size = movie::displaySize(source.path());
    // An invalid size, or one with zero width or height, is reported as a failure rather than
    // written as a zero-sized player.
    if (!size.isValid() || size.isEmpty()) {
        fw::reportFailure(QStringLiteral("Error on the createIndMovieHTML"));
        return {};
    }
    // The movie's own size plus room for the player's controls.
    const QSize box = size + QSize(30, 30);
    // Values 0, 1 and 2 choose the three tables; any other value gives "".
    switch (vars.QTMovieType) {
    case 0: return markup(kQuickTime, size, box, name);
    case 1: return markup(kMediaPlayer, size, box, name);
    case 2: return markup(kPlainEmbed, size, box, name);
    default: return {};
    }
}
