// The album being edited: the per-image arrays (kept in step with
// vars.rotation) and the album state that index pages, image pages and the
// album document share. A plain object with no window behind it, so the
// album document, the page writer and the build run and are tested without
// one; the main window shows it and exposes its members under the same names.
#pragma once
#include <QString>
#include <QStringList>
#include <QUuid>

inline QString newAlbumToken()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

struct AlbumModel {
    // ---- the image list, one entry per album position ----
    // The five arrays start with one empty entry each, as the program's first
    // album does; reading or clearing an album empties them.
    QStringList contents{QString()}; // output file names
    QStringList desc{QString()};     // long descriptions
    QStringList sdesc{QString()};    // short descriptions
    QStringList paths{QString()};    // colon paths of the source files
    QStringList options{QString()};  // description order strings
    int lb = -1;          // selected album position

    // Colon path of the output folder ("" when none was chosen).
    QString OutField;

    // ---- shared album state ----
    QString FileAddons;
    QString FileIndexName = QStringLiteral("index");
    QString FileMaxIndex = QStringLiteral("5");
    int spanningArea = 0;
    int PNLinks = 0;
    QString imgaln = QStringLiteral("<div align=\"Center\"> ");
    QString ImgAlnEnd = QStringLiteral("</div>");
    QString CustomLeftArrow, CustomRightArrow;
    int CustomLeftWidth = 0, CustomUpWidth = 0, CustomRightWidth = 0;
    int CustomLeftHeight = 0, CustomUpHeight = 0, CustomRightHeight = 0;
    int FMaxWidth = 0, FMaxHeight = 0;
    // Template pieces of the page writer.
    QString body1, body2, body3, body4, body5, body6, Body7;
    // Head block and body tag of the template pages; navigation bars and
    // created-with bar of the image page being written.
    QString headHTML, BodyField;
    QString navHeader, navFooter, create;
    // Changes not yet saved to the album document.
    bool ModifiedMBS = false;
    // Tells this album from another in the folders it is built into: made
    // anew when an album is opened or started, kept through its saves.
    QString AlbumToken = newAlbumToken();

    // ---- state of the build being run ----
    bool DescriptionsFound = false;
    QString CellExtras, CellExtras1; // attributes of thumbnail and description cells
    QString indexlinks;              // page-link row of the index page being written
    // The slide show is on but the album has no picture for it (movies
    // alone): no page is written, so no page links one.
    bool slideShowEmpty = false;
};

// The one album of the program.
inline AlbumModel albumModel;
