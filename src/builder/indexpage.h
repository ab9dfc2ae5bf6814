// The pieces of the index pages made once per build: header and footer
// texts, table and cell attributes, the row height, and the pop-up script.
#pragma once
#include <QSize>
#include <QString>

#include "platform/folderitem.h"

namespace builder {

struct TableSetup {
    QString header;          // header text, line ends as <BR>
    QString footer;          // footer text, line ends as <BR>
    QString tableAttributes; // padding and spacing of the index table
    QString linkTarget;      // target frame of the thumbnail links
    QString rowHeight;       // attribute of every thumbnail row
};

// Builds the table setup from the settings and sets Main's CellExtras and
// CellExtras1.
TableSetup prepareTable();

// The script the regular index pages carry when thumbnails open pop-ups.
QString popupScript();

} // namespace builder
