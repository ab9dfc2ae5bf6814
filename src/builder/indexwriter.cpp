// The album build's index pages: head, the table of thumbnail and
// description cells, the page links and the page file itself.
#include <cmath>

#include "builder/albumbuild.h"
#include "builder/builderrors.h"
#include "builder/buildview.h"
#include "builder/driver.h"
#include "builder/imagestep.h"
#include "builder/indexpage.h"
#include "builder/moviesteps.h"
#include "builder/outputnames.h"
#include "builder/pagetext.h"
#include "builder/stages.h"
#include "ftp/wizsocketutils.h"
#include "pages/descmarkers.h"
#include "pages/entities.h"
#include "pages/headbody.h"
#include "pages/navbar.h"
#include "platform/movie.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace builder::albumrun {

void AlbumBuild::writeIndexPage()
{
    // The order matters because each step appends to vars.Body. closePage writes the page file and
    // advances pageNumber for the next call.
    pageHead(::htmlEscape(vars.titleField));
    tableStart();
    rows();
    horizontalDescriptions();
    closePage();
}

void AlbumBuild::pageHead(const QString& title)
{
    QString& body = vars.Body;
    // The assignment resets the body, so nothing from the previous page carries over.
    body = vars.preprocessingText + m.body1 + title + m.Body7 + m.headHTML;
    // The script is added only for the two pop-up forms linkPart writes in the basic layout.
    if (vars.RadioBasic && (vars.JSPop == 1 || vars.JSPop == 2))
        body += builder::popupScript();
    body += m.body2 + cr + m.BodyField + cr;
    // Frame pages replace the whole head with a minimal one, and the header text is left out.
    if (frames()) {
        ::CreateBody2();
        body = vars.preprocessingText + QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") + cr
            + QStringLiteral("<HTML>") + cr + QStringLiteral("<head>") + cr + QStringLiteral("<title>")
            + title + QStringLiteral("</title>") + cr + vars.BodyField2 + cr;
    } else {
        body += m.body3 + cr + vars.hbody + cr;
        if (!table.header.isEmpty())
            body += table.header;
    }
    // spanningArea 0 places links at the top, 1 at the bottom (closePage), and 2 at both.
    if (paged() && (m.spanningArea == 0 || m.spanningArea == 2)) {
        if (!table.header.isEmpty())
            body += QStringLiteral("<br>");
        builder::CreateIndexLinks(int(pageLimit), int(pageNumber));
        body += m.indexlinks;
    }
    if (vars.RadioBasic)
        body += vars.hbodyend + m.body4 + cr;
}

void AlbumBuild::tableStart()
{
    vars.Body += QStringLiteral("<table align=\"center\"") + vars.tbBdr + table.tableAttributes
        + QStringLiteral(">") + cr;
    // The horizontal layout puts the whole page in one row and overrides prepareTable's link
    // target with the top frame.
    if (vars.RadioHorz) {
        vars.Body += QStringLiteral("<tr>") + cr;
        table.linkTarget = QStringLiteral(" target = \"Top Frame\" ");
    }
    if (builder::BuildView* p = builder::view()) {
        p->progressRange(0, 100);
        p->progressRefresh();
    }
}

void AlbumBuild::rows()
{
    // With cellsPerPage 12 and rowPop 3, lastRow is ceil(9/3) = 3, so rows 0 to 3 make four rows.
    const double lastRow = std::ceil((cellsPerPage - rowPop) / rowPop);
    for (int row = 0; row <= lastRow; ++row) {
        if (!vars.RadioHorz)
            vars.Body += QStringLiteral("<tr") + table.rowHeight + QStringLiteral(">") + cr;
        for (int column = 0; column < rowPop; ++column) {
            // imageIndex runs on across pages, so the album can end in the middle of a row on any
            // page.
            if (imageIndex > n - 1) {
                // The album is used up: the short row ends the page.
                if (vars.RadioBasic) {
                    for (int c = column; c < rowPop; ++c) {
                        vars.Body += QStringLiteral("<td") + m.CellExtras + QStringLiteral(">&nbsp;</td>");
                        builder::yield();
                    }
                    vars.Body += QStringLiteral("</tr>") + cr;
                    if (descriptionsShown())
                        shortRowDescriptions();
                }
                // Returning here skips fullRowDescriptions for this row; the short row wrote its
                // own descriptions above.
                return;
            }
            imageCell();
            afterThumbnail();
        }
        fullRowDescriptions();
        // Row end.
        cancelPoint();
        if (!vars.RadioHorz)
            vars.Body += QStringLiteral("</tr>") + cr;
        builder::yield();
    }
}

void AlbumBuild::imageCell()
{
    // Each image's steps write several files: the interface gets its turn
    // (rate-limited) between images, not only between rows.
    builder::yield();
    cancelPoint();
    const int i = imageIndex;
    builder::notify(QStringLiteral("image"), i);
    const FolderItem source = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.paths.value(i));
    const QString name = m.contents.value(i);

    // An empty or blank description becomes &nbsp; so the cell keeps its height.
    QString description = ::CreateNewDesc(i, m.desc.value(i));
    if (description.trimmed().isEmpty()) {
        description = QStringLiteral("&nbsp;");
    } else {
        description.replace(u'\r', QStringLiteral("<BR>"));
        description.replace(u'\n', QStringLiteral("<BR>"));
        description = ::ReplaceUmlate(description);
    }
    // descList is appended in imageIndex order, so descList[i] belongs to image i. imgCreate may
    // then replace that text with the page's description.
    descList.append(description);

    vars.Body += QStringLiteral("<td") + m.CellExtras + QStringLiteral(">") + vars.TmbAln;
    const QString pageName = ::FixName(name + vars.filesuffix);
    // A movie's thumbnail file carries an added ".jpg".
    const QString thumbSuffix = ::IsaMovie(source) ? QStringLiteral(".jpg") : QString();

    if (builder::BuildView* p = builder::view()) {
        p->progressText(QStringLiteral("File #") + QString::number(i + 1) + QStringLiteral(" of ")
                        + QString::number(n));
        p->progressRefresh();
    }

    {
        // The frame layouts always link their thumbnails to image pages, so
        // those pages are written whatever the pop-up setting says.
        const int jsPop = vars.JSPop;
        if (frames() && jsPop == 1)
            vars.JSPop = 0;
        // The destructor puts the caller's JSPop back when the block ends, even if imgCreate
        // throws, so linkPart below sees the original setting.
        struct Restore {
            int value;
            ~Restore() { vars.JSPop = value; }
        } restore{jsPop};
        ::imgCreate(i, descList[i], name, int(pageNumber));
    }
    // The index advances before linkPart, which works only from the name it is given.
    imageIndex += 1;
    linkPart(name, pageName, thumbSuffix, source);
    vars.Body += vars.TmbAlnEnd + QStringLiteral(" </td>") + cr;
}

void AlbumBuild::linkPart(const QString& name, const QString& pageName, const QString& thumbSuffix,
                          const FolderItem& source)
{
    using namespace builder;
    QString& body = vars.Body;
    // A movie's copy keeps its name and its thumbnail adds ".jpg"; a picture
    // stands in both folders under its published name.
    const QString shown = thumbSuffix.isEmpty() ? ::publishedPictureName(name) : name;
    const QString border = QString::number(vars.TmbBdrPop);
    const QString windowName = jsArg(::RemoveAllCharacter(name));
    // Pop-up form 1 opens the written picture itself, sized from that file; for a movie, the size
    // comes from its first frame.
    if (vars.RadioBasic && vars.JSPop == 1) {
        // The pop-up shows the written picture itself, at its own size.
        const FolderItem written = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField)
                                       .Child(QStringLiteral("images"))
                                       .Child(shown);
        QSize size = written.isNull() ? QSize() : picture::pictureSize(written.path(), appState.quick == 0);
        if (!thumbSuffix.isEmpty())
            size = ::CreateIndMovie1stFrame(source, QString(), FolderItem()).size();
        // Without a usable size, the cell gets no link or thumbnail at all.
        if (!size.isValid() || size.isEmpty())
            return;
        body += QStringLiteral("<a href=\"javascript:void(0)\"> <img src=\"thumbnails/")
            + linkAttribute(shown) + thumbSuffix + QStringLiteral("\"") + QStringLiteral(" border=\"")
            + border + QStringLiteral("\" alt=\"") + ::htmlEscape(name) + QStringLiteral("\"")
            + QStringLiteral(" onMouseDown =\"Pellivo_OpenFloater(") + QStringLiteral("'images/")
            + jsArg(linkPath(shown)) + QStringLiteral("'") + QStringLiteral(",") + QStringLiteral("'")
            + windowName + QStringLiteral("'") + QStringLiteral(",") + QStringLiteral("'width=")
            + QString::number(size.width()) + QStringLiteral(",height=") + QString::number(size.height())
            + QStringLiteral("'") + QStringLiteral(");return false;\" ></a>") + cr;
    } else if (vars.RadioBasic && vars.JSPop == 2) {
        // Pop-up form 2 opens the image page in a window of the configured fixed width and height.
        body += QStringLiteral("<a href=\"javascript:void(0)\"> <img src=\"thumbnails/")
            + ::htmlEscape(UrlEncode(shown + thumbSuffix)) + QStringLiteral("\"") + QStringLiteral(" border=\"")
            + border + QStringLiteral("\" alt=\"") + ::htmlEscape(name) + QStringLiteral("\"")
            + QStringLiteral(" onMouseDown =\"Pellivo_OpenFloater(") + QStringLiteral("'")
            + jsArg(linkPath(pageName)) + QStringLiteral("'") + QStringLiteral(",") + QStringLiteral("'")
            + windowName + QStringLiteral("'") + QStringLiteral(",") + QStringLiteral("'width=")
            + jsArg(vars.JSPopWidth) + QStringLiteral(",height=") + jsArg(vars.JSPopHeight)
            + QStringLiteral("'") + QStringLiteral(");return false;\" ></a>") + cr;
    } else {
        // The plain link opens the image page, in the layout's target frame when one is set.
        body += QStringLiteral("<a href=\"") + ::htmlEscape(UrlEncode(pageName)) + QStringLiteral("\"")
            + table.linkTarget + QStringLiteral("> <img src=\"") + QStringLiteral("thumbnails/")
            + ::htmlEscape(UrlEncode(shown + thumbSuffix)) + QStringLiteral("\"") + QStringLiteral(" border=\"")
            + border + QStringLiteral("\" alt=\"") + ::htmlEscape(name) + QStringLiteral("\"></a>") + cr;
    }
}

QString AlbumBuild::descCell(int d) const
{
    // Index description cells use sdesc, not the descList text that imageCell collected.
    return QStringLiteral("<td") + m.CellExtras1 + QStringLiteral(">") + vars.rbody
        + ::CreateNewDesc(d, m.sdesc.value(d)) + vars.rbodyend + QStringLiteral("</td>") + cr;
}

QString AlbumBuild::blankDescCell() const
{
    return QStringLiteral("<td") + m.CellExtras1 + QStringLiteral(">") + vars.rbody + QStringLiteral(" ")
        + vars.rbodyend + QStringLiteral("</td>") + cr;
}

void AlbumBuild::afterThumbnail()
{
    // In the vertical layout, each thumbnail gets its own row, with its description in the row
    // below it.
    if (vars.RadioVert) {
        vars.Body += QStringLiteral("</tr>") + cr + QStringLiteral("<tr>") + cr;
        if (descriptionsShown()) {
            vars.Body += descCell(descIndex);
            descIndex += 1;
            vars.Body += QStringLiteral("</tr>") + cr + QStringLiteral("<tr>") + cr;
        }
    }
    builder::yield();
}

bool AlbumBuild::fullRowDescriptions()
{
    if (vars.RadioVert)
        return true;
    if (vars.RadioBasic)
        vars.Body += QStringLiteral("</tr>") + cr + QStringLiteral("<tr>") + cr;
    cancelPoint();
    for (int j = 0; j < rowPop; ++j) {
        // The loop stops at the album's end, and writes nothing when descriptions are turned off,
        // the layout is horizontal, or none were found.
        if (descIndex > n - 1 || vars.DescShowPop == 1 || vars.RadioHorz || !m.DescriptionsFound)
            break;
        vars.Body += descCell(descIndex);
        descIndex += 1;
        builder::yield();
    }
    return true;
}

void AlbumBuild::shortRowDescriptions()
{
    vars.Body += QStringLiteral("<tr>") + cr;
    for (int j = 0; j < rowPop; ++j) {
        // Missing entries are padded with blank cells so the description row spans rowPop columns.
        // descIndex still advances past n.
        vars.Body += descIndex <= n - 1 ? descCell(descIndex) : blankDescCell();
        descIndex += 1;
        builder::yield();
    }
    vars.Body += QStringLiteral("</tr>") + cr;
}

void AlbumBuild::horizontalDescriptions()
{
    if (!vars.RadioHorz || !descriptionsShown())
        return;
    vars.Body += QStringLiteral("</tr><tr>") + cr;
    // With cellsPerPage 12, page 0 covers descriptions 0 to 11, and page 2 covers 24 up to the
    // last image written. The result is capped at descList's size.
    int first = 0, last = n - 1;
    if (paged()) {
        if (pageNumber == 0) {
            last = int(cellsPerPage) - 1;
        } else {
            first = int(cellsPerPage * pageNumber);
            last = imageIndex - 1;
        }
    }
    last = qMin(last, int(descList.size()) - 1);
    for (int k = first; k <= last; ++k) {
        vars.Body += QStringLiteral("<td") + QStringLiteral(" valign=\"top\"") + m.CellExtras1
            + QStringLiteral(">") + vars.rbody + descList[k] + vars.rbodyend + QStringLiteral("</td>") + cr;
        builder::yield();
    }
}

void AlbumBuild::closePage()
{
    QString& body = vars.Body;
    body += QStringLiteral("</table>");
    if (vars.RadioBasic)
        body += m.body5 + cr + vars.fbody + cr + table.footer + cr;
    if (paged() && (m.spanningArea == 1 || m.spanningArea == 2)) {
        if (frames())
            body += QStringLiteral("<div align=\"center\">");
        if (!table.footer.isEmpty())
            body += QStringLiteral("<br>");
        builder::CreateIndexLinks(int(pageLimit), int(pageNumber));
        body += m.indexlinks;
        if (frames())
            body += QStringLiteral("</div>");
    }
    if (frames())
        body += QStringLiteral("</body></html>");
    else
        body += vars.fbodyend + cr + m.create + cr + m.body6;

    if (builder::BuildView* p = builder::view()) {
        p->progressText(QStringLiteral("Creating html files"));
        p->progressDetail(QStringLiteral("Creating main index html file"));
        p->progressRefresh();
    }

    const int k = int(pageNumber);
    // Names match CreateIndexLinks. Frame page 0 is the index name plus "1"; otherwise page 0 is
    // the bare name and page 2 is the name plus "2".
    const QString fileName = frames() ? m.FileIndexName + QString::number(k + 1) + vars.filesuffix
                             : k == 0 ? m.FileIndexName + vars.filesuffix
                                      : m.FileIndexName + QString::number(k) + vars.filesuffix;
    const FolderItem page = out.Child(fileName);
    body = ::ReplaceUmlate(body);
    // If the write fails, the page is reported but pageNumber still advances. lastPage keeps the
    // last page that was actually written.
    if (builder::usableOutputName(fileName) && builder::writeTextFile(page, body)) {
        page.setTypeAndCreator(page.MacType(), QStringLiteral("????"));
        WizSocketUtils.add(page);
        lastPage = page;
    } else {
        builder::reportError(QStringLiteral("Unable to write the index page ") + fileName);
    }
    pageNumber += 1;
    builder::notify(QStringLiteral("page"), k);
    builder::yield();
}

} // namespace builder::albumrun
