/*
 * Builds the index-page pieces that depend only on settings. prepareTable turns header and footer
 * line ends into <BR>, picks the table attributes and the thumbnail link target, and fills
 * albumModel's CellExtras and CellExtras1 along with the row height. popupScript returns the
 * script defining Pellivo_OpenFloater, which the pop-up thumbnail links call.
 */
#include "builder/indexpage.h"

#include "builder/pagetext.h"
#include "framework/numbers.h"
#include "pages/entities.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace builder {

TableSetup prepareTable()
{
    TableSetup t;
    t.header = vars.HeaderField;
    t.header.replace(u'\r', QStringLiteral("<BR>"));
    t.footer = vars.FooterField;
    t.footer.replace(u'\r', QStringLiteral("<BR>"));
    // Frame layouts drop the header and footer and aim thumbnail links at the right frame.
    if (vars.RadioHorz || vars.RadioVert) {
        t.tableAttributes = QStringLiteral(" cellspacing=\"2\" cellpadding =\"0\" ");
        t.linkTarget = QStringLiteral(" target = \"Right Frame\" ");
        t.header.clear();
        t.footer.clear();
    }
    // A padding value replaces the frame attributes set above, while a spacing value is appended
    // to whatever is there.
    if (fw::decimalAtStart(vars.CellPad) > 0)
        t.tableAttributes = QStringLiteral(" cellpadding=\"") + htmlEscape(vars.CellPad) + QStringLiteral("\"");
    if (fw::decimalAtStart(vars.CellSpace) > 0)
        t.tableAttributes += QStringLiteral(" cellspacing=\"") + htmlEscape(vars.CellSpace) + QStringLiteral("\"");

    AlbumModel& m = albumModel;
    m.CellExtras.clear();
    if (vars.CellAlign.compare(QLatin1String("Default"), Qt::CaseInsensitive) != 0) {
        m.CellExtras = QStringLiteral(" valign=\"") + htmlEscape(vars.CellAlign) + QStringLiteral("\"");
        if (vars.CellAlign.compare(QLatin1String("Middle"), Qt::CaseInsensitive) == 0)
            m.CellExtras += QStringLiteral(" align=\"center\"");
    }
    if (!vars.CellBG.isEmpty() && !vars.NoCellBackground)
        m.CellExtras += QStringLiteral(" bgcolor=\"#") + htmlEscape(vars.CellBG) + QStringLiteral("\"");
    // CellExtras1 is copied before the size attributes are added, so description cells never get
    // the width and height.
    m.CellExtras1 = m.CellExtras;
    const qint64 size = fw::intAtStart(vars.ThumbField);
    t.rowHeight = QStringLiteral(" height=\"") + QString::number(size) + QStringLiteral("\"");
    // With ThumbField "100", both the cell size and the row height become 110.
    if (vars.CellHW) {
        const QString t10 = QString::number(size + 10);
        m.CellExtras += QStringLiteral(" width=\"") + t10 + QStringLiteral("\" height=\"") + t10
            + QStringLiteral("\"");
        t.rowHeight = QStringLiteral(" height=\"") + t10 + QStringLiteral("\"");
    }
    return t;
}

QString popupScript()
{
    const QString cr = appState.KCr;
    return QStringLiteral("<script language=\"JavaScript\">") + cr + QStringLiteral("<!-- ") + cr
        + QStringLiteral("function Pellivo_OpenFloater(theURL,winName,features) { ") + cr
        + QStringLiteral(" window.open(theURL,winName,features); ") + cr + QStringLiteral("} ") + cr
        + QStringLiteral("//-->") + cr + QStringLiteral("</script>") + cr;
}

} // namespace builder
