// The names a build of the album writes into its output folder, worked out
// before it writes anything, so that what stands at them can be looked at
// (and the user asked) first. It follows the steps' own naming: the index
// pages, each entry's picture, thumbnail and page, the navigation pictures,
// the custom pictures and background copied in, and the slide-show page.
#pragma once
#include <QString>
#include <QStringList>

class FolderItem;

namespace builder {

// What the plan is made from: the album's names and the settings that name
// files, copied from `albumModel` and `vars` on the interface thread.
struct PlanInput {
    QString out;                // the output folder
    QStringList names, sources; // entries' output names and source paths
    QString indexName, suffix, plainSuffix;
    int indexPages = 1;
    bool frames = false, slideShow = false, gate = false;
    QStringList fixedPictures;  // navigation pictures written by fixed names
    QStringList customPictures; // paths of the pictures copied in under their own names
};
// Call it once the build's settings are fixed (custom pictures refused);
// `sources` are the entries' source files (sourcePaths).
PlanInput planInput(const FolderItem& out, const QStringList& sources);

struct OutputPlan {
    // Every file of the build, relative to the output folder ("images/a.jpg").
    QStringList names;
    // With the password gate on: the pages of the same names with the
    // suffix of an album without the gate, which would show the album to
    // anyone beside the gated pages.
    QStringList ungatedPages;
};

// The plan; reads the sources' kinds (which entries are movies) and no
// global state, so it runs off the interface thread for a long album.
OutputPlan plannedOutput(const PlanInput& input);

} // namespace builder
