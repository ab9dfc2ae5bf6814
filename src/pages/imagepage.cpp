/*
 * Assembles the whole image page by concatenating, in a fixed order, the template pieces of
 * albumModel with fragments built from vars: the password gate and the optional comment block, the
 * title, the head block, the protection script, the body tag, the header, the navigation header, a
 * centred one-column table holding the picture or the movie markup and an optional description
 * row, the comment form, the footer and the navigation footer. Nothing is rebuilt here: navHeader,
 * navFooter, headHTML and BodyField are read as they stand, so navBar for this entry must run
 * first.
 */
#include "pages/imagepage.h"

#include "framework/numbers.h"
#include "pages/comments.h"
#include "pages/entities.h"
#include "pages/headbody.h"
#include "pages/movieembed.h"
#include "pages/navbar.h"
#include "platform/movie.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

QString imagePageText(int index, const QString& name, const QString& description, const FolderItem& source,
                      const FolderItem& outputFolder)
{
    const AlbumModel& m = albumModel;
    const QString& CR = appState.KCr;
    // Escaped like the index pages' title: in a ".php" page a "<?php" in it
    // would run on the server.
    QString title = htmlEscape(vars.titleField);
    // With TitleImgBox the entry's escaped name follows the album title; otherwise index 2 of a
    // ten-entry album gives " Picture 3 of 10", the index counting from 0.
    if (vars.TitleImgBox)
        title += htmlEscape(name);
    else
        title += QStringLiteral(" Picture ") + QString::number(index + 1) + QStringLiteral(" of ")
            + QString::number(m.contents.size());

    QString spacing;
    // A padding or spacing whose leading number is not above zero is left out, and the browser's
    // default applies; otherwise the setting's own text, escaped, is written.
    if (fw::decimalAtStart(vars.CellPad) > 0)
        spacing += QStringLiteral(" cellpadding=\"") + htmlEscape(vars.CellPad) + QLatin1Char('"');
    if (fw::decimalAtStart(vars.CellSpace) > 0)
        spacing += QStringLiteral(" cellspacing=\"") + htmlEscape(vars.CellSpace) + QLatin1Char('"');

    QString page;
    // The password gate comes first on every page, so an image page that
    // carries visitor comments is still behind it, and its exit() also stops
    // a comment posted without the password.
    page += vars.preprocessingText;
    if (vars.UserComments)
        page += PHPUserComments(outputFolder.Child(ImagePageName(name)));
    // The title goes between the first two template pieces, which is where the template's title
    // marker stood.
    page += m.body1 + title + m.Body7;
    if (!vars.metaOnly)
        page += m.headHTML;
    if (vars.JSProtect) {
        // The message loses its line breaks and quotes, and the setting keeps
        // the cleaned text.
        for (QChar gone : {QChar(10), QChar(13), QChar(3), QChar(34), QChar('\'')})
            vars.JSRightClickMsg.remove(gone);
        page += ProtectionScript(vars.JSRightClickMsg);
    }
    page += m.body2 + m.BodyField + CR + m.body3;
    if (!vars.HeaderField.isEmpty())
        page += vars.hbody + QString(vars.HeaderField).replace(QLatin1Char('\r'), QLatin1String("<BR>"))
            + vars.hbodyend + CR;
    page += m.navHeader + m.body4 + CR;
    page += QStringLiteral("        <table align=\"center\"") + vars.tbBdr + spacing + QStringLiteral(">") + CR;
    page += QStringLiteral("        <tr>") + CR;
    page += QStringLiteral("           <td") + m.CellExtras1 + QStringLiteral(">") + CR;
    page += m.imgaln;
    // A movie gets its markup from CreateIndMovieHTML, which returns "" when it cannot build it,
    // leaving the cell empty.
    if (IsaMovie(source)) {
        page += CreateIndMovieHTML(source, name, outputFolder);
    } else {
        // The src uses the published name, so a TIFF named "a.tif" is linked as
        // "images/a.tif.jpg"; the size comes from vars.tempHe and vars.tempWi.
        page += QStringLiteral("         <img src=\"images/") + linkAttribute(publishedPictureName(name))
            + QStringLiteral("\" border=\"")
            + QString::number(vars.ImgBdrPop) + QStringLiteral("\" height=\"") + QString::number(vars.tempHe)
            + QStringLiteral("\" width=\"") + QString::number(vars.tempWi) + QStringLiteral("\" alt=\"")
            + htmlEscape(name) + QStringLiteral("\"> ") + CR;
    }
    page += m.ImgAlnEnd + QStringLiteral("</td>") + CR + QStringLiteral("        </tr>") + CR;
    // The description row needs all three conditions: descriptions not turned off (DescShowPop 2),
    // a text for this entry, and descriptions found in the album.
    if (vars.DescShowPop != 2 && !description.isEmpty() && m.DescriptionsFound) {
        page += QStringLiteral("        <tr>") + CR + QStringLiteral("        <td") + m.CellExtras1
            + QStringLiteral(">") + vars.rbody + description + vars.rbodyend + QStringLiteral("</td>") + CR
            + QStringLiteral("        </tr>") + CR;
    }
    page += QStringLiteral("        </table>") + m.body5;
    if (vars.UserComments)
        page += commentForm();
    if (!vars.FooterField.isEmpty())
        page += vars.fbody + QString(vars.FooterField).replace(QLatin1Char('\r'), QLatin1String("<BR>"))
            + vars.fbodyend + CR;
    page += m.navFooter + CR + m.body6;
    return page;
}
