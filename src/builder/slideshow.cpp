#include "builder/slideshow.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "builder/builderrors.h"
#include "builder/driver.h"
#include "builder/pagetext.h"
#include "builder/prebuildchecks.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/numbers.h"
#include "ftp/wizsocketutils.h"
#include "pages/entities.h"
#include "pages/headbody.h"
#include "pages/navbar.h"
#include "platform/movie.h"
#include "builder/outputlist.h"
#include "platform/filewriter.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace builder {

namespace {

QString tableAttributes()
{
    QString attributes;
    if (fw::decimalAtStart(vars.CellPad) > 0)
        attributes += QStringLiteral(" cellpadding=\"") + htmlEscape(vars.CellPad) + QLatin1Char('"');
    if (fw::decimalAtStart(vars.CellSpace) > 0)
        attributes += QStringLiteral(" cellspacing=\"") + htmlEscape(vars.CellSpace) + QLatin1Char('"');
    return attributes;
}

// Whether entry `i` is one the show can put in its picture: a movie is no
// picture, and an <img> showing one is a broken picture.
bool entryShowsPicture(int i)
{
    const FolderItem source = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.paths.value(i));
    return !source.isNull() && !IsaMovie(source);
}

// The names the entries' pictures are published under in "images".
QStringList pictureNames()
{
    const AlbumModel& m = albumModel;
    QStringList names;
    for (int i = 0; i < m.contents.size(); ++i)
        if (entryShowsPicture(i))
            names << publishedPictureName(m.contents[i]);
    return names;
}

// How long runSS shows each picture, in milliseconds: the album's duration
// setting, which the settings dialog stores in milliseconds. An album
// document from anywhere sets that text, so only a whole number reaches the
// script, within a second's tenth and a day (a browser fires a longer
// setTimeout at once); zero, a negative or no number keeps five seconds.
qint64 showMilliseconds(const QString& setting)
{
    constexpr double kShortest = 100, kLongest = 24.0 * 60 * 60 * 1000;
    const std::optional<double> read = fw::numberAtStart(setting);
    if (!read || *read <= 0)
        return 5000;
    return std::llround(std::clamp(*read, kShortest, kLongest));
}

// The script block, pieces 5 to 25 of the page: the picture list and runSS.
QString script(const QStringList& names)
{
    const QString cr = appState.KCr;
    const QString ten(10, QLatin1Char(' '));
    const QString twelve(12, QLatin1Char(' '));
    QString s = QStringLiteral("  <script>        ") + cr + QStringLiteral("var PicList = new Array();") + cr;
    // The list stands on one line, which the next declaration continues.
    for (int i = 0; i < names.size(); ++i)
        s += QStringLiteral(" PicList[") + QString::number(i) + QStringLiteral("] = '")
            + slideShowListName(names[i]) + QStringLiteral("';");
    s += QStringLiteral(" var PicLoad = new Array();") + cr + QStringLiteral(" var t;") + cr
        + QStringLiteral(" var j=0;") + cr + QStringLiteral("var p =PicList.length;") + cr
        + QStringLiteral("function runSS() {") + cr;
    s += ten + QStringLiteral("PicLoad[j] = new Image(); PicLoad[j].src = 'images/' +  PicList[j];") + cr;
    s += ten + QStringLiteral("if (document.all){document.images.SlideShow.style.filter = \"blendTrans(duration=2)\"; ") + cr;
    s += twelve + QStringLiteral("document.images.SlideShow.style.filter = \"blendTrans(duration=3)\"; ") + cr;
    s += twelve + QStringLiteral("document.images.SlideShow.filters.blendTrans.Apply();     } ") + cr;
    s += twelve + QStringLiteral("document.images.SlideShow.src = PicLoad[j].src ; ") + cr;
    s += twelve + QStringLiteral("document.xx.Xname.value = PicList[j];") + cr;
    s += ten + QStringLiteral("if (document.all){document.images.SlideShow.filters.blendTrans.Play();} ") + cr;
    s += ten + QStringLiteral("j++;") + cr;
    s += ten + QStringLiteral("if (j>(p-1)) j=0;") + cr;
    s += ten + QStringLiteral("t = setTimeout('runSS()' , ")
        + QString::number(showMilliseconds(vars.SSDuration)) + QStringLiteral(") }") + cr;
    s += ten + QStringLiteral("</script>") + cr;
    s += ten + QStringLiteral("<noscript>This page requires Javascript to be turned on") + cr;
    s += ten + QStringLiteral("</noscript>") + cr;
    return s;
}

} // namespace

bool slideShowHasPicture()
{
    for (int i = 0; i < albumModel.contents.size(); ++i)
        if (entryShowsPicture(i))
            return true;
    return false;
}

QString slideShowListName(const QString& name)
{
    // Accented letters as \u escapes: the entity conversion of the page would
    // otherwise turn them into entities, which a script does not read. "<"
    // and ">" go the same way, so no name can end or open a block.
    const QString escaped = javaScriptStringEscape(linkPath(name));
    QString out;
    out.reserve(escaped.size());
    for (QChar ch : escaped) {
        const char16_t c = ch.unicode();
        if (c < 0x80 && c != u'<' && c != u'>')
            out += ch;
        else
            out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString CreateBodySS()
{
    try {
        bool failed = false;
        const QString tag = bodyTagStart(failed);
        // A background picture that cannot be copied is reported; the page
        // still gets its tag, so the show starts.
        if (failed)
            reportError(QStringLiteral("Error on CreateBody"));
        return tag + QStringLiteral(" onload=\"runSS();\" >") + appState.KCr;
    } catch (...) {
        reportError(QStringLiteral("Error on CreateBody"));
        return {};
    }
}

QString slideShowText()
{
    const QStringList names = pictureNames();
    if (names.isEmpty())
        throw fw::Failure("the album has no pictures");
    const QString cr = appState.KCr;
    QString page = vars.preprocessingText
        + QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") + cr
        + QStringLiteral("<html>") + cr + QStringLiteral("<head>") + cr + QStringLiteral("<title>")
        + htmlEscape(vars.titleField) + QStringLiteral("</title>") + cr;
    page += script(names);
    page += QStringLiteral("</head>") + cr;
    page += CreateBodySS() + cr;
    page += QStringLiteral("<form name=\"xx\">") + QStringLiteral("<table border=0 ") + tableAttributes()
        + QStringLiteral(" >") + QStringLiteral("<tr><td valign=top align=center >")
        + QStringLiteral("<input type=text name=\"Xname\" value=\"name\" align=\"center\"><br><br>")
        + QStringLiteral("</td></tr>") + QStringLiteral("<tr><td height=900 width=900 valign=top align=center >")
        + QStringLiteral("<img src=\"images/") + linkAttribute(names.first())
        + QStringLiteral("\" name='SlideShow' ><br> </td></tr></table></form>") + QStringLiteral("</BODY>") + cr
        + QStringLiteral("</html>");
    return page;
}

void CreateSlideShow()
{
    try {
        // The pictures the build refused stay refused here; the build named
        // them already.
        const CustomPictureFallback pictures(CustomPictureFallback::Notice::Quiet);
        const FolderItem out = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
        // The page belongs only in a chosen output folder.
        if (out.isNull() || !out.Exists() || !out.Directory())
            throw fw::Failure("no output folder");
        // An album of movies alone has no picture to show: no page, and the
        // build linked none.
        if (!slideShowHasPicture())
            return;
        const FolderItem file = out.Child(QStringLiteral("slideshow") + vars.filesuffix);
        if (file.isNull())
            throw fw::Failure("no slide-show file");
        // Written and recorded on the folder's list as the build's files
        // are; a page of that name that is not the program's stays as it is
        // unless the user agreed, as the build began, to have it replaced.
        const QString text = ReplaceUmlate(slideShowText());
        bool refused = false;
        if (const QString error = outputlist::writeOwn(out.path(), file.Name(), pageBytes(text),
                                                       outputlist::currentAlbum(), approvedInRun(), &refused);
            !error.isEmpty()) {
            if (!refused)
                throw fw::Failure("the slide show cannot be written");
            reportError(error);
            return;
        }
        WizSocketUtils.add(file);
        file.setTypeAndCreator(file.MacType(), QStringLiteral("????"));
    } catch (...) {
        reportError(QStringLiteral("Error in createslideshow"));
    }
}

} // namespace builder
