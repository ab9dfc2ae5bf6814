// The page-link rows of the index pages and of the frame layouts' thumbnail pages.
#include <QtMath>

#include "builder/builderrors.h"
#include "builder/driver.h"
#include "builder/pagetext.h"
#include "framework/numbers.h"
#include "pages/entities.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

QString link(const QString& file, const QString& label)
{
    // Each link is followed by a space and the line end, so consecutive links never run together.
    return QStringLiteral("<a href=\"") + linkAttribute(file) + QStringLiteral("\">")
        + label + QStringLiteral("</a> ") + appState.KCr;
}

// Number of index pages, computed from the album as the link rows do.
double pageCount()
{
    const AlbumModel& m = albumModel;
    return std::ceil(m.contents.size() / (fw::decimalAtStart(m.FileMaxIndex) * vars.RowPop));
}

} // namespace

void builder::CreateIndexLinks(int count, int page)
{
    // Vertical and horizontal frame layouts use their own file numbering, handled by
    // createindexlinksframes.
    if (vars.RadioVert || vars.RadioHorz) {
        createindexlinksframes(count, page);
        return;
    }
    try {
        // Page 0 is the bare index name; page k is the name followed by k.
        auto file = [](int k) {
            return k == 0 ? albumModel.FileIndexName + vars.filesuffix
                          : albumModel.FileIndexName + QString::number(k) + vars.filesuffix;
        };
        QString t;
        // The previous link appears on every page after the first, unless PNLinks is 1.
        if (albumModel.PNLinks != 1 && page != 0)
            t += link(file(page - 1), vars.LinkPrevious);
        if (page == 0)
            t = vars.LinkPage + QStringLiteral(" 1 ");
        else
            t += QStringLiteral(" ") + vars.LinkPage + QStringLiteral(" ") + link(file(0), QStringLiteral("1"));
        // Labels are 1-based: page i shows as i + 1, and the current page is plain text, not a
        // link.
        for (int i = 1; i <= count - 2; ++i) {
            if (i == page)
                t += QStringLiteral(" ") + QString::number(i + 1) + QStringLiteral(" ");
            else
                t += QStringLiteral(" ") + link(file(i), QString::number(i + 1));
        }
        // The next link is left out when this page is the last one by pageCount.
        if (albumModel.PNLinks != 1 && pageCount() != page + 1)
            t += link(file(page + 1), vars.LinkNext);
        albumModel.indexlinks = t;
    } catch (...) {
        builder::reportError(QStringLiteral("Error in CreateIndexLinks"));
    }
}

void builder::createindexlinksframes(int count, int page)
{
    try {
        // Frame files are numbered from 1, so page p is file p + 1. That is why "previous" uses
        // file(page) and "next" uses file(page + 2).
        auto file = [](int k) { return albumModel.FileIndexName + QString::number(k) + vars.filesuffix; };
        QString t;
        if (albumModel.PNLinks != 1 && page != 0)
            t += link(file(page), QStringLiteral("previous"));
        t += QStringLiteral(" Page ") + link(file(1), QStringLiteral("1"));
        // On the first page this assignment discards the linked "1" appended just above.
        if (page == 0)
            t = QStringLiteral("Page 1 ");
        for (int i = 2; i <= count - 1; ++i) {
            if (i == page + 1)
                t += QStringLiteral(" ") + QString::number(i) + QStringLiteral(" ");
            else
                t += QStringLiteral(" ") + link(file(i), QString::number(i));
        }
        if (albumModel.PNLinks != 1 && pageCount() != page + 1)
            t += link(file(page + 2), QStringLiteral("next"));
        albumModel.indexlinks = t;
    } catch (...) {
        builder::reportError(QStringLiteral("Error in CreateIndexLinksframes"));
    }
}
