#include "pages/navbar.h"

#include "framework/guard.h"
#include "pages/entities.h"
#include "settings/customlogo.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

// The file name of a picture given by its colon path, as a src attribute
// value; a path that gives no file reference fails here, when the name is
// needed.
QString pictureName(const QString& colonPath)
{
    const FolderItem item = GetFolderItemModule::GetFolderItemFromAbsolutePath(colonPath);
    if (item.isNull())
        throw fw::Failure("picture path cannot be resolved: " + colonPath.toStdString());
    return linkAttribute(item.Name());
}

// The picture of the slide-show or home button. A picture address that could
// run a script is not written; the build then writes the built-in picture.
QString buttonIcon(int icon, const QString& path, const QString& builtinName)
{
    if (Vars::builtinButton(icon, path))
        return builtinName;
    if (icon == 1)
        return pictureName(path);
    const QString address = addressAttribute(path);
    return address.isEmpty() ? builtinName : address;
}

QString linkedImage(const QString& target, const QString& src, const QString& width, const QString& height)
{
    return QStringLiteral("<a href=\"") + target + QStringLiteral("\"><img src=\"") + src + QStringLiteral("\" width=\"")
        + width + QStringLiteral("\" height=\"") + height + QStringLiteral("\" border=\"0\"></a></td>");
}

// One arrow cell: "<td>" on its own line, then the linked picture.
QString arrowCell(const QString& target, const QString& src, const QString& width, const QString& height)
{
    return QStringLiteral("<td>") + appState.KCr + linkedImage(target, src, width, height) + appState.KCr;
}

enum class Place { First, Middle, Last };

} // namespace

QString ImagePageName(const QString& outputName)
{
    return FixName(outputName + vars.filesuffix);
}

QString publishedPictureName(const QString& outputName)
{
    // No name stays no name, which the steps refuse.
    if (outputName.isEmpty())
        return outputName;
    const qsizetype dot = outputName.lastIndexOf(QLatin1Char('.'));
    const QStringView ending = dot < 0 ? QStringView() : QStringView(outputName).mid(dot + 1);
    for (const char* shown : {"jpg", "jpeg", "jpe", "png", "gif"})
        if (ending.compare(QLatin1String(shown), Qt::CaseInsensitive) == 0)
            return outputName;
    return outputName + QStringLiteral(".jpg");
}

bool slideShowLinked()
{
    return vars.SSShow && !albumModel.slideShowEmpty;
}

void navBar(int position, int page)
{
    AlbumModel& m = albumModel;
    const QString& cr = appState.KCr;
    try {
        const int last = int(m.contents.size()) - 1;
        // Neighbours are linked under the page names the image step writes,
        // encoded so that a "#", "?", "%" or quote in a name still reaches
        // the page.
        const QString prev = linkAttribute(position > 0 ? ImagePageName(m.contents.value(position - 1))
                                                        : ImagePageName(QString()));
        const QString next = linkAttribute(position != last ? ImagePageName(m.contents.value(position + 1))
                                                            : ImagePageName(QString()));

        QString slideShowCell, homeCell;
        if (slideShowLinked())
            slideShowCell = QStringLiteral("<td>") + cr + QStringLiteral("<a href=\"slideshow") + vars.filesuffix
                + QStringLiteral("\"><img src=\"") + buttonIcon(vars.SSIcon, vars.SSPath, QStringLiteral("ss.jpg"))
                + QStringLiteral("\" border=\"0\"></a></td>") + cr;
        // A home button with nowhere to lead, or whose address could run a
        // script, is left out.
        const QString home = addressAttribute(vars.ShowHomeURL);
        if (vars.ShowHome && !home.isEmpty())
            homeCell = QStringLiteral("<td>") + cr + QStringLiteral("<a href=\"") + home
                + QStringLiteral("\" TARGET=\"_top\"><img src=\"")
                + buttonIcon(vars.ShowHomeIcon, vars.ShowHomePath, QStringLiteral("sHome.jpg"))
                + QStringLiteral("\" border=\"0\"></a></td>") + cr;

        m.navFooter.clear();
        m.navHeader.clear();

        const QString border = vars.NavBorderPop == 0 ? QStringLiteral(" border=\"1\" ") : QString();
        const QString index = linkAttribute(page == 0 ? m.FileIndexName + vars.filesuffix
                                                      : m.FileIndexName + QString::number(page) + vars.filesuffix);
        const Place place = position == last ? Place::Last : position == 0 ? Place::First : Place::Middle;
        const bool frames = vars.RadioHorz || vars.RadioVert;
        const bool custom = vars.arrowPop == 11;

        QString tableLine, closing, prevCell, indexCell, nextCell;
        if (!custom) {
            const QString s35 = QStringLiteral("35");
            prevCell = arrowCell(prev, QStringLiteral("left.jpg"), s35, s35);
            indexCell = place == Place::Last ? QStringLiteral("<td>") + linkedImage(index, QStringLiteral("up.jpg"), s35, s35) + cr
                                             : arrowCell(index, QStringLiteral("up.jpg"), s35, s35);
            nextCell = arrowCell(next, QStringLiteral("right.jpg"), s35, s35);
            tableLine = QStringLiteral("<table") + border
                + (place == Place::First ? QStringLiteral(" align=\"center\"> <tr bgcolor=\"#FFFFFF\">")
                                         : QStringLiteral(" align=\"center\"><tr bgcolor=\"#FFFFFF\">"));
            closing = place == Place::First ? QStringLiteral("</tr> </table> ") : QStringLiteral("</tr></table> ");
        } else {
            // Each custom picture's name is read only for a cell that is written.
            if (position > 0)
                prevCell = arrowCell(prev, pictureName(m.CustomLeftArrow), QString::number(m.CustomLeftWidth),
                                     QString::number(m.CustomLeftHeight));
            if (!frames)
                indexCell = arrowCell(index, pictureName(vars.CustomUpArrow), QString::number(m.CustomUpWidth),
                                      QString::number(m.CustomUpHeight));
            if (place != Place::Last)
                nextCell = arrowCell(next, pictureName(m.CustomRightArrow), QString::number(m.CustomRightWidth),
                                     QString::number(m.CustomRightHeight));
            tableLine = QStringLiteral("<table") + border + QStringLiteral(" align=\"center\"><tr>");
            closing = place == Place::Last ? QStringLiteral("</tr></table>") : QStringLiteral("</tr> </table> ");
        }

        QString bar = QStringLiteral("<BR>") + cr + tableLine + cr;
        if (position > 0)
            bar += prevCell;
        if (!frames)
            bar += indexCell;
        bar += slideShowCell + homeCell;
        if (place != Place::Last)
            bar += nextCell;
        bar += closing + cr;

        switch (vars.NavPop) {
        case 0: m.navHeader = bar; break;
        case 1: m.navFooter = bar; break;
        case 2: m.navHeader = bar; m.navFooter = bar; break;
        case 3: break;
        default: return; // no placement: the created-with bar stays as it was
        }
        CreatedBar();
    } catch (...) {
        fw::reportFailure(QStringLiteral("Error in navBar"));
    }
}

void CreatedBar()
{
    AlbumModel& m = albumModel;
    try {
        int width = 250, height = 75;
        if (const QSize logo = vars.LogoPop == 2 ? albumdoc::customLogoSize() : QSize(); logo.isValid()) {
            width = logo.width();
            height = logo.height();
        }
        const QString w = QString::number(width), h = QString::number(height);
        const QString picture = QStringLiteral("<img src=\"pcreated.jpg\" width=\"") + w + QStringLiteral("\" height=\"")
            + h + QStringLiteral("\" border=\"0\">");
        // Without an address (or with one that could run a script) the
        // picture stands alone rather than linking nowhere.
        const QString link = addressAttribute(vars.customlogolink);
        const QString cell = link.isEmpty()
            ? picture
            : QStringLiteral("<a href=\"") + link + QStringLiteral("\">") + picture + QStringLiteral("</a>");
        m.create = QStringLiteral("<BR>  ") + appState.KCr
            + QStringLiteral("<table border= \"1\" width=\"") + w + QStringLiteral("\" align=\"center\">  <tr><td>")
            + cell + QStringLiteral("</td>") + appState.KCr + QStringLiteral("</tr> </table> ") + appState.KCr;
        if (vars.LogoPop == 0 || vars.LogoPop == 2)
            m.navFooter += m.create;
        else
            m.create.clear();
    } catch (...) {
        fw::reportFailure(QStringLiteral("Error on createbar"));
    }
}
