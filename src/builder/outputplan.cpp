#include "builder/outputplan.h"

#include <QSet>

#include "builder/prebuildchecks.h"
#include "pages/entities.h"
#include "pages/navbar.h"
#include "platform/folderitem.h"
#include "platform/movie.h"
#include "settings/albummodel.h"
#include "settings/vars.h"

namespace builder {
namespace {

// Names in order, each once.
struct PlanNames {
    QStringList list;
    QSet<QString> seen;
    void add(const QString& name)
    {
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            list << name;
        }
    }
};

// The pages of the album named with `suffix`: index pages, the frameset,
// one page per entry (named as the image step names them) and the slide show.
void addPages(PlanNames& into, const PlanInput& in, const QString& suffix)
{
    into.add(in.indexName + suffix);
    // Without frames the first index page is the one above; with frames
    // that name is the frameset and the index pages are numbered from 1.
    for (int k = 1; k <= (in.frames ? in.indexPages : in.indexPages - 1); ++k)
        into.add(in.indexName + QString::number(k) + suffix);
    for (const QString& name : in.names)
        into.add(FixName(name + suffix));
    if (in.slideShow)
        into.add(QStringLiteral("slideshow") + suffix);
}

} // namespace

PlanInput planInput(const FolderItem& out, const QStringList& sources)
{
    const AlbumModel& m = albumModel;
    PlanInput in;
    in.out = out.path();
    in.names = m.contents;
    in.sources = sources;
    in.indexName = m.FileIndexName;
    in.gate = vars.PHPLogin;
    in.plainSuffix = vars.filesuffix;
    in.suffix = (vars.UserComments || vars.PHPLogin) ? QStringLiteral(".php") : vars.filesuffix;
    in.frames = vars.RadioHorz || vars.RadioVert;
    in.slideShow = slideShowLinked();
    in.indexPages = indexPageCount(int(m.contents.size()), m.FileMaxIndex, vars.RowPop);
    const auto custom = [&](const QString& colonPath) {
        if (!colonPath.isEmpty())
            in.customPictures << GetFolderItemModule::GetFolderItemFromAbsolutePath(colonPath).path();
    };
    if (in.slideShow) {
        if (Vars::builtinButton(vars.SSIcon, vars.SSPath))
            in.fixedPictures << QStringLiteral("ss.jpg");
        else if (vars.SSIcon == 1)
            custom(vars.SSPath);
    }
    if (vars.ShowHome) {
        if (Vars::builtinButton(vars.ShowHomeIcon, vars.ShowHomePath))
            in.fixedPictures << QStringLiteral("sHome.jpg");
        else if (vars.ShowHomeIcon == 1)
            custom(vars.ShowHomePath);
    }
    if (vars.arrowPop == 11) {
        custom(vars.CustomUpArrow);
        custom(m.CustomRightArrow);
        custom(m.CustomLeftArrow);
    } else {
        in.fixedPictures << QStringLiteral("up.jpg") << QStringLiteral("right.jpg") << QStringLiteral("left.jpg");
    }
    in.fixedPictures << QStringLiteral("pcreated.jpg");
    custom(vars.BGIMagePath);
    return in;
}

OutputPlan plannedOutput(const PlanInput& in)
{
    PlanNames names;
    addPages(names, in, in.suffix);
    for (const QString& name : in.fixedPictures)
        names.add(name);
    const FolderItem out(in.out);
    for (const QString& path : in.customPictures) {
        // Copied under its own name, unless it lies in the output folder
        // under that name already (it is then left as it is).
        const FolderItem source(path);
        const FolderItem target = out.Child(source.Name());
        if (!source.isNull() && !target.isNull() && !(target == source))
            names.add(source.Name());
    }
    for (int i = 0; i < in.names.size(); ++i) {
        const QString& name = in.names[i];
        if (name.isEmpty())
            continue;
        const FolderItem source(in.sources.value(i));
        const bool movie = !source.isNull() && IsaMovie(source);
        const QString published = movie ? name : publishedPictureName(name);
        names.add(QStringLiteral("images/") + published);
        names.add(QStringLiteral("thumbnails/") + (movie ? name + QStringLiteral(".jpg") : published));
    }
    OutputPlan plan;
    plan.names = names.list;
    if (in.gate) {
        PlanNames ungated;
        for (const QString& other : {in.plainSuffix, QStringLiteral(".html"), QStringLiteral(".htm")})
            if (other.compare(QLatin1String(".php"), Qt::CaseInsensitive) != 0)
                addPages(ungated, in, other);
        plan.ungatedPages = ungated.list;
    }
    return plan;
}

} // namespace builder
