// The album build's run, shared inside the builder by the driver (checks,
// preparation, the finish: driver.cpp) and the index-page writer
// (indexwriter.cpp). Nothing outside src/builder includes it.
#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "builder/builderrors.h"
#include "builder/driver.h"
#include "builder/indexpage.h"
#include "builder/outputlist.h"
#include "platform/filewriter.h"
#include "platform/folderitem.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace builder::albumrun {

using BuildEnd = builder::BuildEnd;

// Hides the progress window, when there is one.
void hideProgress();

// Ends the build at once: a check that failed or a cancel.
struct Stop {
    BuildEnd end;
};

class AlbumBuild {
public:
    explicit AlbumBuild(bool mayUpload = true) : mayUpload_(mayUpload) {}
    ~AlbumBuild();
    AlbumBuild(const AlbumBuild&) = delete;
    AlbumBuild& operator=(const AlbumBuild&) = delete;
    void run();

private:
    void cancelPoint()
    {
        // A folder that takes no more files ends the build with its one
        // message, shown already.
        if (builder::checkFolderFailure())
            throw Stop{BuildEnd::Failed};
        if (vars.cancelEverything)
            throw Stop{BuildEnd::Cancelled};
    }
    void askForOutputFolder();
    void checkNames();
    void checkSources();
    void checkFolder();
    void nameStop(int index, const QString& message);
    void showProgressStart();
    void queueBackgroundPicture();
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
    void syncFiles();
    void listEarlierFiles();
    void removeEarlierFiles();
    void reportRefused();
    void keepOnlyWrittenForUpload();
    QString descCell(int d) const;
    QString blankDescCell() const;
    bool frames() const { return vars.RadioHorz || vars.RadioVert; }
    bool descriptionsShown() const { return vars.DescShowPop != 1 && m.DescriptionsFound; }
    bool paged() const { return !m.FileMaxIndex.isEmpty() && pageLimit != 2; }

    const bool mayUpload_; // the album's upload after creating may start
    AlbumModel& m = albumModel;
    const QString cr = appState.KCr;
    FolderItem out;
    // The files written into the output folder are synced together at the
    // end of the build, not one by one.
    std::optional<filewriter::Batch> batch;
    // Names the files the batch writes on the folder's list as they come.
    builder::outputlist::Journal journal;
    // The files of earlier builds this one replaces, once it has come so far.
    std::optional<builder::outputlist::Plan> replacement;
    // The album writing the folder, and what the user agreed to have
    // replaced (written over) and removed (pages without the gate).
    builder::outputlist::AlbumMark album_;
    QStringList sources_; // the entries' source files, as the checks found them
    QSet<QString> approved_;
    std::vector<builder::outputlist::Plan::Stale> approvedRemovals_;
    int n = 0;
    int rowPop = 1;
    double cellsPerPage = 0, pageLimit = 2, pageNumber = 0;
    int imageIndex = 0, descIndex = 0;
    QStringList descList;
    builder::TableSetup table;
    FolderItem lastPage;
};

} // namespace builder::albumrun
