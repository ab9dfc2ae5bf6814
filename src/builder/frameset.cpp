// The framesets of the two frame layouts: the album's entry file, joining the
// thumbnail pages and the image pages.
#include "builder/builderrors.h"
#include "builder/driver.h"
#include "builder/pagetext.h"
#include "builder/stages.h"
#include "framework/guard.h"
#include "ftp/wizsocketutils.h"
#include "pages/entities.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

// The attribute strings both layouts share. scrolling stays empty for any FScrollPop other than 0
// or 1, leaving the frame's scrolling to the browser's default.
struct FramePieces {
    QString border, scrolling, margins, imagePage, thumbnailPage;
};

FramePieces framePieces()
{
    const AlbumModel& m = albumModel;
    // An album with no images has no first image page to show, so both layouts end here with their
    // own report.
    if (m.contents.isEmpty())
        throw fw::Failure("the album has no images");
    FramePieces p;
    p.border = vars.FBorderBox ? QStringLiteral("frameborder=\"1\"") : QStringLiteral("frameborder=\"0\"");
    if (vars.FScrollPop == 0)
        p.scrolling = QStringLiteral("scrolling=\"YES\" ");
    else if (vars.FScrollPop == 1)
        p.scrolling = QStringLiteral("scrolling=\"NO\" ");
    p.margins = QStringLiteral(" marginwidth=\"0\" marginheight=\"0\" ");
    // The image frame opens the first image's page, named from its file through FixName. The
    // thumbnail frame opens the first index page: an index named "index" with suffix ".html" gives
    // "index1.html".
    p.imagePage = linkAttribute(::FixName(m.contents.first() + vars.filesuffix));
    p.thumbnailPage = linkAttribute(m.FileIndexName + QStringLiteral("1") + vars.filesuffix);
    return p;
}

QString head()
{
    const QString cr = appState.KCr;
    // The title is escaped so that characters such as < or & in it cannot break the head.
    return vars.preprocessingText
        + QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") + cr
        + QStringLiteral("<html>") + cr + QStringLiteral("<head>") + cr + QStringLiteral("<title>")
        + ::htmlEscape(vars.titleField) + QStringLiteral("</title>") + cr
        + QStringLiteral("</head>") + cr;
}

QString tail()
{
    const QString cr = appState.KCr;
    // The opening FRAMESET comes from each layout, written between head() and this closing text.
    return QStringLiteral("<NOFRAMES>") + cr + QStringLiteral("<BODY>") + cr
        + QStringLiteral("Viewing this page requires a browser capable of displaying frames.") + cr
        + QStringLiteral("</BODY>") + cr + QStringLiteral("</NOFRAMES>") + cr
        + QStringLiteral("</FRAMESET>") + cr + QStringLiteral("</html>");
}

void writeFrameset(const QString& text)
{
    const AlbumModel& m = albumModel;
    const FolderItem out = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
    if (out.isNull())
        throw fw::Failure("no output folder");
    // The frameset takes the start page's name, which is the page the build's preview opens.
    const FolderItem file = out.Child(m.FileIndexName + vars.filesuffix);
    // A write that fails throws, so the file is neither queued for upload nor typed.
    if (!builder::writeTextFile(file, ::ReplaceUmlate(text)))
        throw fw::Failure("the frameset cannot be written");
    WizSocketUtils.add(file);
    file.setTypeAndCreator(file.MacType(), QStringLiteral("????"));
}

} // namespace

void builder::CreateFramesetHorz()
{
    try {
        const FramePieces p = framePieces();
        const QString cr = appState.KCr;
        // A size left empty would hide the thumbnail frame.
        QString height = Vars::FrameSize(vars.FBottomField);
        if (vars.FMaxBox) {
            // With FMaxBox the bottom row fits the tallest thumbnail. For FMaxHeight 100,
            // scrolling YES gives 120 and any other choice 105; a spanningArea of 0 to 2 adds 20,
            // giving 140 or 125.
            int h = vars.FScrollPop == 0 ? albumModel.FMaxHeight + 20 : albumModel.FMaxHeight + 5;
            if (albumModel.spanningArea >= 0 && albumModel.spanningArea <= 2)
                h += 20;
            height = QString::number(h);
        }
        // rows="*,h" gives the image page all the height left above a thumbnail frame of height h.
        const QString text = head() + QStringLiteral("<FRAMESET rows=\"*,") + height + QStringLiteral("\">") + cr
            + QStringLiteral("<FRAME ") + p.border + p.margins + QStringLiteral("src=\"") + p.imagePage
            + QStringLiteral("\" NAME=\"Top Frame\"  ") + p.scrolling + QStringLiteral(">") + cr
            + QStringLiteral("<FRAME ") + p.border + p.margins + QStringLiteral("src=\"") + p.thumbnailPage
            + QStringLiteral("\"  NAME=\"Bottom Frame\" ") + p.scrolling + QStringLiteral(">") + cr + tail();
        writeFrameset(text);
    } catch (...) {
        // Any failure, whether an empty album or an unwritable file, is reported once under this
        // layout's name, and the build's finish goes on.
        builder::reportError(QStringLiteral("Error in Create Frameset Horz"));
    }
}

void builder::CreateFramesetVert()
{
    try {
        const FramePieces p = framePieces();
        const QString cr = appState.KCr;
        QString width = Vars::FrameSize(vars.FLeftField);
        if (vars.FMaxBox) {
            // Each assignment replaces the last, so scrolling choice 0 overrides the spanning
            // case. For FMaxWidth 100, a non-empty FileMaxIndex gives 135, but FScrollPop 0 brings
            // it back to 125, the same as no spanning.
            int w = albumModel.FMaxWidth + 25;
            if (!albumModel.FileMaxIndex.isEmpty())
                w = albumModel.FMaxWidth + 35;
            if (vars.FScrollPop == 0)
                w = albumModel.FMaxWidth + 25;
            width = QString::number(w);
        }
        // cols="w,*" puts the thumbnails on the left at width w and gives the image page the rest.
        // The left frame carries noresize.
        const QString text = head() + QStringLiteral("<FRAMESET cols=") + QStringLiteral("\"") + width
            + QStringLiteral(",*\" >") + cr + QStringLiteral("<FRAME ") + p.border + p.margins
            + QStringLiteral(" src=\"") + p.thumbnailPage + QStringLiteral("\"  NAME=\"Left Frame\" ")
            + p.scrolling + QStringLiteral(" noresize>") + cr + QStringLiteral("<FRAME ") + p.border + p.margins
            + QStringLiteral(" src=\"") + p.imagePage + QStringLiteral("\"  NAME=\"Right Frame\" ") + p.scrolling
            + QStringLiteral(">") + cr + tail();
        writeFrameset(text);
    } catch (...) {
        builder::reportError(QStringLiteral("Error in Create Frameset Vert"));
    }
}
