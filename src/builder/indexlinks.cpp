// The page-link rows of the index pages and of the frame layouts' thumbnail pages.
#include <QtMath>

#include "app/app.h"
#include "builder/builderrors.h"
#include "builder/pagetext.h"
#include "mainwindow/main.h"
#include "pages/entities.h"
#include "settings/vars.h"
#include "framework/numbers.h"

namespace {

QString link(const QString& file, const QString& label)
{
    return QStringLiteral("<a href=\"") + linkAttribute(file) + QStringLiteral("\">")
        + label + QStringLiteral("</a> ") + App.KCr;
}

// Number of index pages, computed from the album as the link rows do.
double pageCount()
{
    const Main& m = Main::instance();
    return std::ceil(m.contents.size() / (fw::decimalAtStart(m.FileMaxIndex) * vars.RowPop));
}

} // namespace

void Main::CreateIndexLinks(int count, int page)
{
    if (vars.RadioVert || vars.RadioHorz) {
        createindexlinksframes(count, page);
        return;
    }
    try {
        auto file = [this](int k) {
            return k == 0 ? FileIndexName + vars.filesuffix
                          : FileIndexName + QString::number(k) + vars.filesuffix;
        };
        QString t;
        if (PNLinks != 1 && page != 0)
            t += link(file(page - 1), vars.LinkPrevious);
        if (page == 0)
            t = vars.LinkPage + QStringLiteral(" 1 ");
        else
            t += QStringLiteral(" ") + vars.LinkPage + QStringLiteral(" ") + link(file(0), QStringLiteral("1"));
        for (int i = 1; i <= count - 2; ++i) {
            if (i == page)
                t += QStringLiteral(" ") + QString::number(i + 1) + QStringLiteral(" ");
            else
                t += QStringLiteral(" ") + link(file(i), QString::number(i + 1));
        }
        if (PNLinks != 1 && pageCount() != page + 1)
            t += link(file(page + 1), vars.LinkNext);
        indexlinks = t;
    } catch (...) {
        builder::reportError(QStringLiteral("Error in CreateIndexLinks"));
    }
}

void Main::createindexlinksframes(int count, int page)
{
    try {
        auto file = [this](int k) { return FileIndexName + QString::number(k) + vars.filesuffix; };
        QString t;
        if (PNLinks != 1 && page != 0)
            t += link(file(page), QStringLiteral("previous"));
        t += QStringLiteral(" Page ") + link(file(1), QStringLiteral("1"));
        if (page == 0)
            t = QStringLiteral("Page 1 ");
        for (int i = 2; i <= count - 1; ++i) {
            if (i == page + 1)
                t += QStringLiteral(" ") + QString::number(i) + QStringLiteral(" ");
            else
                t += QStringLiteral(" ") + link(file(i), QString::number(i));
        }
        if (PNLinks != 1 && pageCount() != page + 1)
            t += link(file(page + 2), QStringLiteral("next"));
        indexlinks = t;
    } catch (...) {
        builder::reportError(QStringLiteral("Error in CreateIndexLinksframes"));
    }
}
