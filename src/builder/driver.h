// The album build and the steps the build runs that other windows call too:
#include "settings/albummodel.h"
// free functions of the builder, reading the album from `albumModel` and
// `vars` and reporting through builder::view().
#pragma once
#include <QSet>
#include <QString>

class FolderItem;

namespace builder {

enum class BuildEnd { Completed, Stopped, Cancelled, Failed, Busy };
// What a build that ran to its end does with the album besides showing it:
// hand it to the upload when the album says so, or show it here only (a
// wizard's trial build, which must never reach the server).
enum class AfterBuild { UploadAsSet, ShowOnly };
// The whole album build; says how it ended (Busy: another build was running).
BuildEnd CreatePageRegular(AfterBuild after = AfterBuild::UploadAsSet);
bool BuildRunning();
// The names of the output folder the user agreed, as the build began, to
// have replaced by the album: the steps after the build (the slide show)
// may write over them too. Empty once the run has ended.
QSet<QString> approvedInRun();
// The build's running mark for another run over the album (the thumbnails-
// only run): false when a build runs; a taken mark keeps builds from starting
// until it is given back.
bool claimBuild();
void releaseBuild();
// Keeps the output folder's lock, which a build takes for its whole run, past
// the build's end through the steps that follow it (the slide show); without
// one alive the build gives the lock back when it ends. The run ends with the
// last hold (or the build, with none): the lock is given back, then a build
// that finished shows its start page (ShowURLonX).
class RunHold {
public:
    RunHold();
    ~RunHold();
    RunHold(const RunHold&) = delete;
    RunHold& operator=(const RunHold&) = delete;
};
void CreateIndexLinks(int count, int page);
void createindexlinksframes(int count, int page);
void CreateFramesetHorz();
void CreateFramesetVert();
void folderCreate();
// Shows `page` in the web browser; a ".php" page is not opened: the message
// says that the album needs a PHP server.
void ShowURLonX(const FolderItem& page);
QString phpPreviewMessage(const FolderItem& page);
void FTPStartUploading();

} // namespace builder
