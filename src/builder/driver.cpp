// The album build: checks, preparation, the frameset, the preview and the
// upload hand-off. The index pages are written in indexwriter.cpp.
#include <QDir>
#include <cmath>
#include <optional>
#include <utility>

#include "builder/albumbuild.h"
#include "builder/builderrors.h"
#include "builder/buildview.h"
#include "builder/driver.h"
#include "builder/imagepipeline.h"
#include "builder/indexpage.h"
#include "builder/outputfolder.h"
#include "builder/outputlist.h"
#include "builder/outputnames.h"
#include "builder/outputplan.h"
#include "builder/outputsurvey.h"
#include "builder/ownalbum.h"
#include "builder/phpgate.h"
#include "builder/prebuildchecks.h"
#include "builder/slideshow.h"
#include "builder/sourcecheck.h"
#include "builder/stages.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/numbers.h"
#include "ftp/ftphandoff.h"
#include "ftp/wizsocketutils.h"
#include "pages/headbody.h"
#include "pages/navbar.h"
#include "pages/template.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

using BuildEnd = builder::BuildEnd;

bool g_building = false;
int g_holds = 0;

// The output folder's lock of the build that runs, or ran last while a
// RunHold keeps it.
builder::OutputLock& outputLock()
{
    static builder::OutputLock lock;
    return lock;
}

// The start page a finished build shows once its run has ended.
std::optional<FolderItem> g_preview;

// What the user agreed to have replaced in the output folder, for the steps
// of the run after the build (the slide-show page).
QSet<QString> g_approved;

// The end of a run: the output folder given back, then the album shown. The
// preview waits for the user (the message of a PHP album) or hands the pages
// to the browser, so it comes once every file is written and the lock is gone.
void endRun()
{
    outputLock().release();
    g_approved.clear();
    if (!g_preview)
        return;
    const FolderItem start = *std::exchange(g_preview, std::nullopt);
    // A start page this build could not write was reported already; the
    // preview's own message then counts under the same limit.
    if (start.Exists())
        builder::ShowURLonX(start);
    else
        builder::reportError(QStringLiteral("An error in ShowURLonX occured, the preview page can not be shown"));
}

} // namespace

builder::RunHold::RunHold()
{
    ++g_holds;
}

builder::RunHold::~RunHold()
{
    if (--g_holds == 0)
        // A destructor passes no failure on; the preview reports its own.
        fw::guardQuietly(endRun);
}

namespace builder::albumrun {

void hideProgress()
{
    if (builder::BuildView* v = builder::view())
        v->progressHide();
}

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
    input.slideShow = ::slideShowLinked();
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
        // The album goes back to the built-in template, so the next Create
        // builds instead of stopping here again until the user finds the box.
        vars.BasicBox = true;
        vars.CustomBox = false;
        vars.CustomPathField.clear();
        m.ModifiedMBS = true;
        throw Stop{BuildEnd::Stopped};
    }
}

void AlbumBuild::checkSources()
{
    // Thousands of paths turned into files and compared: on a worker, with
    // the window answering meanwhile.
    const QStringList colonPaths = m.paths, names = m.contents;
    const QString folder = out.path(), indexName = m.FileIndexName;
    const QString suffix = vars.UserComments ? QStringLiteral(".php") : vars.filesuffix;
    int i = -1;
    imagework::served([&] {
        sources_ = builder::sourcePaths(colonPaths);
        i = builder::sourceOverwrittenByOutput(folder, names, sources_, indexName, suffix);
    });
    if (i >= 0)
        nameStop(i, QStringLiteral("The source file of image \"") + m.contents.value(i)
                        + QStringLiteral("\" lies where the album writes its files, so the build would replace it.")
                        + cr + QStringLiteral("Please choose another output folder. Nothing was written."));
}

// Before anything is written: the folder takes files, and what the build
// would replace that the program cannot show it wrote (a site's page, a page
// edited since, another album's folder, a folder whose list is lost, pages
// that would show a gated album to anyone) is named in one question. Cancel
// leaves the folder as it was.
void AlbumBuild::checkFolder()
{
    const QString folder = out.path();
    QString why;
    imagework::served([&] { why = builder::unwritableFolder(folder); });
    if (!why.isEmpty()) {
        fw::Dialogs::get().message(builder::unwritableMessage(folder, why));
        throw Stop{BuildEnd::Failed};
    }
    album_ = builder::outputlist::currentAlbum();
    const builder::PlanInput input = builder::planInput(out, sources_);
    builder::outputlist::Survey found;
    imagework::served([&] {
        const builder::OutputPlan planned = builder::plannedOutput(input);
        found = builder::outputlist::survey(folder, planned.names, planned.ungatedPages, album_);
    });
    if (!builder::outputlist::askToReplace(folder, found))
        throw Stop{BuildEnd::Cancelled};
    approved_ = found.approved();
    approvedRemovals_ = found.ungated;
    g_approved = approved_;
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

// The body step has copied the background picture into the output folder;
// the pages name it, so the upload takes it along.
void AlbumBuild::queueBackgroundPicture()
{
    if (vars.BGIMagePath.isEmpty())
        return;
    const FolderItem source = GetFolderItemModule::GetFolderItemFromAbsolutePath(vars.BGIMagePath);
    if (source.isNull() || out.isNull())
        return;
    const FolderItem copy = out.Child(source.Name());
    if (copy.Exists() && !copy.Directory() && !WizSocketUtils.FTPmyList.contains(copy))
        WizSocketUtils.add(copy);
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
    // Two builds writing into one folder would mix their files.
    if (outputLock().take(out.path()) == builder::OutputLock::Take::Busy) {
        fw::Dialogs::get().message(builder::outputBusyMessage(out.path()));
        throw Stop{BuildEnd::Stopped};
    }
    batch.emplace(out.path());
    // The album is taken from the list before the build first gives the
    // interface a turn: after that the list shows the user's album, which
    // may no longer be the one being built.
    if (builder::BuildView* v = builder::view())
        v->updateOrderBox();
    // Movies alone give a slide show nothing to show: no page links one.
    m.slideShowEmpty = vars.SSShow && !builder::slideShowHasPicture();
    checkNames();
    checkSources();
    const builder::CustomPictureFallback customPictures;
    checkFolder();
    // From here on every file goes on the folder's list as it is put in
    // place, so a run killed at any point forgets none of them. A list that
    // cannot be kept now is written whole at the end, or said so then. A
    // list brought with the folder may be long: read on a worker.
    imagework::served([&] { (void)journal.begin(out.path(), *batch, album_, approved_); });
    builder::watchFolderFailure([this] { return batch ? batch->folderFailure() : QString(); }, out.path());
    cancelPoint();

    WizSocketUtils.FTPfolderList.clear();
    WizSocketUtils.FTPmyList.clear();
    showProgressStart();
    // A gate in a page the server does not run as PHP protects nothing and
    // shows its own source.
    if (vars.UserComments || vars.PHPLogin) {
        vars.filesuffix = QStringLiteral(".php");
        vars.indextype1 = QStringLiteral("HTML");
    }

    ::CreateHead();
    Vars::htmlFormat();
    ::loadCustom();
    descList.clear();
    ::CreateBody();
    queueBackgroundPicture();
    builder::folderCreate();

    n = m.contents.size();
    pageArithmetic();
    table = builder::prepareTable();

    pageNumber = 0;
    while (pageNumber + 1 < pageLimit)
        writeIndexPage();
    finish();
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
    // An album none of whose images was made is no album to show or upload:
    // the summary said so.
    if (n > 0 && builder::failedEntryCount() >= n) {
        hideProgress();
        throw Stop{BuildEnd::Failed};
    }
    listEarlierFiles();
    if (builder::checkFolderFailure())
        throw Stop{BuildEnd::Failed};
    syncFiles();
    removeEarlierFiles();
    keepOnlyWrittenForUpload();
    builder::notify(QStringLiteral("preview"));
    // Shown when the run ends, after the slide show; a start page this build
    // did not write (something else stands at its name) is not the album's.
    const QString startPage = m.FileIndexName + vars.filesuffix;
    if (batch && batch->written().contains(startPage))
        g_preview = out.Child(startPage);

    if (vars.ftpAuto && mayUpload_) {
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

} // namespace builder::albumrun

QSet<QString> builder::approvedInRun()
{
    return g_approved;
}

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

builder::BuildEnd builder::CreatePageRegular(AfterBuild after)
{
    if (g_building)
        return BuildEnd::Busy;
    // What the user does while the build runs changes the album shown, not
    // the one being built.
    const builder::OwnAlbum own;
    g_building = true;
    // Whoever starts a build (Create, the step strip, a wizard's preview),
    // a cancel left from an earlier build does not stop this one.
    vars.cancelEverything = false;
    struct Done {
        ~Done()
        {
            g_building = false;
            if (g_holds == 0)
                // A destructor passes no failure on; the preview reports its own.
                fw::guardQuietly(endRun);
        }
    } done;
    try {
        // The build's worker threads and every picture they hold end with the
        // build, cancelled or not.
        imagework::Pipeline pixelWork;
        const imagework::Pipeline::Current current(pixelWork);
        builder::albumrun::AlbumBuild build(after == AfterBuild::UploadAsSet);
        build.run();
        return BuildEnd::Completed;
    } catch (const builder::albumrun::Stop& stop) {
        return stop.end;
    } catch (...) {
        builder::reportError(QStringLiteral("Error in CreatePageRegular"));
        builder::albumrun::hideProgress();
        return BuildEnd::Failed;
    }
}
