// The album build: checks, preparation, the index pages with their thumbnail
// and description cells, the frameset, the preview and the upload hand-off.
#include <QtMath>

#include "builder/builderrors.h"
#include "builder/buildview.h"
#include "builder/driver.h"
#include "builder/imagepipeline.h"
#include "builder/indexpage.h"
#include "builder/movie.h"
#include "builder/outputnames.h"
#include "builder/pagetext.h"
#include "builder/phpgate.h"
#include "builder/prebuildchecks.h"
#include "builder/sourcecheck.h"
#include "builder/stages.h"
#include "framework/dialogs.h"
#include "framework/numbers.h"
#include "ftp/ftphandoff.h"
#include "ftp/wizsocketutils.h"
#include "pages/descmarkers.h"
#include "pages/entities.h"
#include "pages/headbody.h"
#include "pages/imagepage.h"
#include "pages/template.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

using BuildEnd = builder::BuildEnd;

bool g_building = false;

void hideProgress()
{
    if (builder::BuildView* v = builder::view())
        v->progressHide();
}

// Ends the build at once: a check that failed or a cancel.
struct Stop {
    BuildEnd end;
};

class AlbumBuild {
public:
    void run();

private:
    void cancelPoint()
    {
        if (vars.cancelEverything)
            throw Stop{BuildEnd::Cancelled};
    }
    void askForOutputFolder();
    void checkNames();
    void checkSources();
    void nameStop(int index, const QString& message);
    void showProgressStart();
    void pageArithmetic();
    void writeIndexPage();
    void pageHead(const QString& title);
    void tableStart();
    void rows();
    void imageCell();
    void linkPart(const QString& name, const QString& pageName, const QString& thumbSuffix,
                  const FolderItem& source);
    void afterThumbnail();
    bool fullRowDescriptions();
    void shortRowDescriptions();
    void horizontalDescriptions();
    void closePage();
    void finish();
    QString descCell(int d) const;
    QString blankDescCell() const;
    bool frames() const { return vars.RadioHorz || vars.RadioVert; }
    bool descriptionsShown() const { return vars.DescShowPop != 1 && m.DescriptionsFound; }
    bool paged() const { return !m.FileMaxIndex.isEmpty() && pageLimit != 2; }

    AlbumModel& m = albumModel;
    const QString cr = appState.KCr;
    FolderItem out;
    int n = 0;
    int rowPop = 1;
    double cellsPerPage = 0, pageLimit = 2, pageNumber = 0;
    int imageIndex = 0, descIndex = 0;
    QStringList descList;
    builder::TableSetup table;
    FolderItem lastPage;
};

void AlbumBuild::askForOutputFolder()
{
    fw::Dialogs::get().message(QStringLiteral("Select the Output folder") + cr
                               + QStringLiteral("This folder will include the a copy of the graphics and the new html files."));
    if (builder::BuildView* v = builder::view())
        v->OutButton_Action();
    throw Stop{BuildEnd::Stopped};
}

void AlbumBuild::nameStop(int index, const QString& message)
{
    fw::Dialogs::get().message(message);
    if (builder::BuildView* v = builder::view())
        v->update();
    builder::stage::showSelection(index);
    throw Stop{BuildEnd::Stopped};
}

void AlbumBuild::checkNames()
{
    m.DescriptionsFound = false;
    builder::NameCheckInput input;
    input.names = m.contents;
    input.indexName = m.FileIndexName;
    // Visitor comments and the password gate make every page a PHP page.
    input.suffix = (vars.UserComments || vars.PHPLogin) ? QStringLiteral(".php") : vars.filesuffix;
    input.fileCopy = vars.FileCopy;
    input.frames = frames();
    input.slideShow = vars.SSShow;
    input.indexPages = builder::indexPageCount(int(input.names.size()), m.FileMaxIndex, vars.RowPop);
    const builder::NameProblem problem = builder::checkNames(input);
    if (problem.found() && problem.image < 0) {
        fw::Dialogs::get().message(problem.message);
        throw Stop{BuildEnd::Stopped};
    }
    for (int i = 0; i < input.names.size(); ++i) {
        if (!m.DescriptionsFound && !m.desc.value(i).isEmpty())
            m.DescriptionsFound = true;
        cancelPoint();
        if (problem.image == i)
            nameStop(i, problem.message);
        builder::yield();
    }
    const QString refusal = ::templateRefusal();
    if (!refusal.isEmpty()) {
        fw::Dialogs::get().message(refusal);
        throw Stop{BuildEnd::Stopped};
    }
}

void AlbumBuild::checkSources()
{
    QStringList sources;
    for (const QString& path : m.paths)
        sources << GetFolderItemModule::GetFolderItemFromAbsolutePath(path).path();
    const int i = builder::sourceOverwrittenByOutput(out.path(), m.contents, sources, m.FileIndexName,
                                                     vars.UserComments ? QStringLiteral(".php") : vars.filesuffix);
    if (i >= 0)
        nameStop(i, QStringLiteral("The source file of image \"") + m.contents.value(i)
                        + QStringLiteral("\" lies where the album writes its files, so the build would replace it.")
                        + cr + QStringLiteral("Please choose another output folder. Nothing was written."));
}

void AlbumBuild::showProgressStart()
{
    builder::BuildView* p = builder::view();
    if (!p)
        return;
    p->progressPicture(QImage(), QSize());
    p->progressRange(0, 0);
    p->progressShow();
    p->progressDetail(QStringLiteral("Creating Thumbnail file in Thumbnail Folder"));
    p->progressRefresh();
}

void AlbumBuild::pageArithmetic()
{
    rowPop = qMax(1, vars.RowPop);
    const double perPage = fw::decimalAtStart(m.FileMaxIndex) * rowPop;
    // A page size that is no positive number means no page spanning.
    if (m.FileMaxIndex.isEmpty() || !(perPage > 0)) {
        cellsPerPage = n;
        pageLimit = 2;
        return;
    }
    cellsPerPage = perPage;
    pageLimit = std::ceil(n / cellsPerPage) + 1;
    if (n - 1 < cellsPerPage) {
        cellsPerPage = n;
        pageLimit = 2;
    }
}

void AlbumBuild::run()
{
    builder::startFailureCount();
    if (m.OutField.isEmpty())
        askForOutputFolder();
    if (m.contents.isEmpty()) {
        fw::Dialogs::get().message(QStringLiteral("Select the folder containing the graphic files") + cr
                                   + QStringLiteral("This can include .jpg, .gif, or others. See the Readme."));
        throw Stop{BuildEnd::Stopped};
    }
    if (const QString login = builder::loginCheckMessage(); !login.isEmpty()) {
        fw::Dialogs::get().message(login);
        throw Stop{BuildEnd::Stopped};
    }
    builder::stage::CreatePreprocessingText();
    out = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
    if (out.isNull() || !out.Exists())
        askForOutputFolder();
    checkNames();
    checkSources();
    const builder::CustomPictureFallback customPictures;

    WizSocketUtils.FTPfolderList.clear();
    WizSocketUtils.FTPmyList.clear();
    showProgressStart();
    // A gate in a page the server does not run as PHP protects nothing and
    // shows its own source.
    if (vars.UserComments || vars.PHPLogin) {
        vars.filesuffix = QStringLiteral(".php");
        vars.indextype1 = QStringLiteral("HTML");
    }

    if (builder::BuildView* v = builder::view())
        v->updateOrderBox();
    ::CreateHead();
    Vars::htmlFormat();
    ::loadCustom();
    descList.clear();
    ::CreateBody();
    builder::folderCreate();

    n = m.contents.size();
    pageArithmetic();
    table = builder::prepareTable();

    pageNumber = 0;
    while (pageNumber + 1 < pageLimit)
        writeIndexPage();
    finish();
}

void AlbumBuild::writeIndexPage()
{
    pageHead(::htmlEscape(vars.titleField));
    tableStart();
    rows();
    horizontalDescriptions();
    closePage();
}

void AlbumBuild::pageHead(const QString& title)
{
    QString& body = vars.Body;
    body = vars.preprocessingText + m.body1 + title + m.Body7 + m.headHTML;
    if (vars.RadioBasic && (vars.JSPop == 1 || vars.JSPop == 2))
        body += builder::popupScript();
    body += m.body2 + cr + m.BodyField + cr;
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
    const double lastRow = std::ceil((cellsPerPage - rowPop) / rowPop);
    for (int row = 0; row <= lastRow; ++row) {
        if (!vars.RadioHorz)
            vars.Body += QStringLiteral("<tr") + table.rowHeight + QStringLiteral(">") + cr;
        for (int column = 0; column < rowPop; ++column) {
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

    QString description = ::CreateNewDesc(i, m.desc.value(i));
    if (description.trimmed().isEmpty()) {
        description = QStringLiteral("&nbsp;");
    } else {
        description.replace(u'\r', QStringLiteral("<BR>"));
        description.replace(u'\n', QStringLiteral("<BR>"));
        description = ::ReplaceUmlate(description);
    }
    descList.append(description);

    vars.Body += QStringLiteral("<td") + m.CellExtras + QStringLiteral(">") + vars.TmbAln;
    const QString pageName = ::FixName(name + vars.filesuffix);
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
        struct Restore {
            int value;
            ~Restore() { vars.JSPop = value; }
        } restore{jsPop};
        ::imgCreate(i, descList[i], name, int(pageNumber));
    }
    imageIndex += 1;
    linkPart(name, pageName, thumbSuffix, source);
    vars.Body += vars.TmbAlnEnd + QStringLiteral(" </td>") + cr;
}

void AlbumBuild::linkPart(const QString& name, const QString& pageName, const QString& thumbSuffix,
                          const FolderItem& source)
{
    using namespace builder;
    QString& body = vars.Body;
    const QString border = QString::number(vars.TmbBdrPop);
    const QString windowName = jsArg(::RemoveAllCharacter(name));
    if (vars.RadioBasic && vars.JSPop == 1) {
        // The pop-up shows the written picture itself, at its own size.
        const FolderItem written = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField)
                                       .Child(QStringLiteral("images"))
                                       .Child(name);
        QSize size = written.isNull() ? QSize() : picture::pictureSize(written.path(), appState.quick == 0);
        if (!thumbSuffix.isEmpty())
            size = ::CreateIndMovie1stFrame(source, QString(), FolderItem()).size();
        if (!size.isValid() || size.isEmpty())
            return;
        body += QStringLiteral("<a href=\"javascript:void(0)\"> <img src=\"thumbnails/")
            + linkAttribute(name) + thumbSuffix + QStringLiteral("\"") + QStringLiteral(" border=\"")
            + border + QStringLiteral("\" alt=\"") + ::htmlEscape(name) + QStringLiteral("\"")
            + QStringLiteral(" onMouseDown =\"Pellivo_OpenFloater(") + QStringLiteral("'images/")
            + jsArg(linkPath(name)) + QStringLiteral("'") + QStringLiteral(",") + QStringLiteral("'")
            + windowName + QStringLiteral("'") + QStringLiteral(",") + QStringLiteral("'width=")
            + QString::number(size.width()) + QStringLiteral(",height=") + QString::number(size.height())
            + QStringLiteral("'") + QStringLiteral(");return false;\" ></a>") + cr;
    } else if (vars.RadioBasic && vars.JSPop == 2) {
        body += QStringLiteral("<a href=\"javascript:void(0)\"> <img src=\"thumbnails/")
            + ::htmlEscape(encodedLink(name + thumbSuffix)) + QStringLiteral("\"") + QStringLiteral(" border=\"")
            + border + QStringLiteral("\" alt=\"") + ::htmlEscape(name) + QStringLiteral("\"")
            + QStringLiteral(" onMouseDown =\"Pellivo_OpenFloater(") + QStringLiteral("'")
            + jsArg(linkPath(pageName)) + QStringLiteral("'") + QStringLiteral(",") + QStringLiteral("'")
            + windowName + QStringLiteral("'") + QStringLiteral(",") + QStringLiteral("'width=")
            + jsArg(vars.JSPopWidth) + QStringLiteral(",height=") + jsArg(vars.JSPopHeight)
            + QStringLiteral("'") + QStringLiteral(");return false;\" ></a>") + cr;
    } else {
        body += QStringLiteral("<a href=\"") + ::htmlEscape(encodedLink(pageName)) + QStringLiteral("\"")
            + table.linkTarget + QStringLiteral("> <img src=\"") + QStringLiteral("thumbnails/")
            + ::htmlEscape(encodedLink(name + thumbSuffix)) + QStringLiteral("\"") + QStringLiteral(" border=\"")
            + border + QStringLiteral("\" alt=\"") + ::htmlEscape(name) + QStringLiteral("\"></a>") + cr;
    }
}

QString AlbumBuild::descCell(int d) const
{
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
    const QString fileName = frames() ? m.FileIndexName + QString::number(k + 1) + vars.filesuffix
                             : k == 0 ? m.FileIndexName + vars.filesuffix
                                      : m.FileIndexName + QString::number(k) + vars.filesuffix;
    const FolderItem page = out.Child(fileName);
    body = ::ReplaceUmlate(body);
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

void AlbumBuild::finish()
{
    hideProgress();
    if (vars.RadioVert)
        builder::CreateFramesetVert();
    else if (vars.RadioHorz)
        builder::CreateFramesetHorz();

    if (!lastPage.isNull()) {
        // Linux has no creator codes for applications; the page keeps the
        // configured type, and the configured creator when one is asked for.
        if (vars.DefaultBrowser)
            lastPage.setTypeAndCreator(vars.indextype1, QStringLiteral("????"));
        else
            lastPage.setTypeAndCreator(vars.indextype1, vars.indexcreator);
    }

    // The last test point: a cancel here stops the preview and the upload.
    cancelPoint();
    builder::reportFailedEntries(n);
    builder::notify(QStringLiteral("preview"));
    const FolderItem start = out.Child(m.FileIndexName + vars.filesuffix);
    // A start page this build could not write was reported already; the
    // preview's own message then counts under the same limit.
    if (start.Exists())
        builder::ShowURLonX(start);
    else
        builder::reportError(QStringLiteral("An error in ShowURLonX occured, the preview page can not be shown"));

    if (vars.ftpAuto) {
        const FolderItem folder = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
        if (!folder.isNull() && folder.Exists()) {
            WizSocketUtils.FTPfolderToUpload = folder;
            WizSocketUtils.FTPUploadMode = true;
            WizSocketUtils.FTPBrowseMode = false;
            // The FTP windows check the account, connect and show the
            // progress window; only then is the upload queued.
            builder::notify(QStringLiteral("upload"));
            if (ftphandoff::connectForUpload && ftphandoff::connectForUpload())
                builder::FTPStartUploading();
        }
    }
    hideProgress();
}

} // namespace

bool builder::BuildRunning()
{
    return g_building;
}

bool builder::claimBuild()
{
    if (g_building)
        return false;
    g_building = true;
    return true;
}

void builder::releaseBuild()
{
    g_building = false;
}

builder::BuildEnd builder::CreatePageRegular()
{
    if (g_building)
        return BuildEnd::Busy;
    g_building = true;
    // Whoever starts a build (Create, the step strip, a wizard's preview),
    // a cancel left from an earlier build does not stop this one.
    vars.cancelEverything = false;
    struct Done {
        ~Done() { g_building = false; }
    } done;
    try {
        // The build's worker threads and every picture they hold end with the
        // build, cancelled or not.
        imagework::Pipeline pixelWork;
        const imagework::Pipeline::Current current(pixelWork);
        AlbumBuild build;
        build.run();
        return BuildEnd::Completed;
    } catch (const Stop& stop) {
        return stop.end;
    } catch (...) {
        builder::reportError(QStringLiteral("Error in CreatePageRegular"));
        hideProgress();
        return BuildEnd::Failed;
    }
}
