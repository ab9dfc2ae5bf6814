/*
 * Builds and writes the album's entry page: one HTML page made of the album template's pieces
 * around the chosen title, optional text above and below, and an optional image. Each of the three
 * can link to the album's first index page. create refuses while a build runs or no output folder
 * is set, and it takes the image from the album's built copy in the output folder. It then
 * refreshes the template pieces and page body before pageText joins them. The page is written
 * through the output list, which may ask first, and is then given its type and creator and shown.
 */
#include "wizards/entrypage.h"

#include "builder/driver.h"
#include "builder/imgscale.h"
#include "builder/outputsurvey.h"
#include "builder/pagetext.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "mainwindow/main.h"
#include "pages/entities.h"
#include "pages/headbody.h"
#include "pages/template.h"
#include "platform/folderitem.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/plainnames.h"
#include "settings/vars.h"

namespace entrypage {

namespace {

// The double quote that wraps every attribute value below.
const QString Q = QStringLiteral("\"");

// The link target of all three links: the album's first index page.
QString indexLink()
{
    // For example, FileIndexName "index" and filesuffix ".html" give "index.html", passed through
    // linkAttribute.
    return linkAttribute(albumModel.FileIndexName + vars.filesuffix);
}

QString linkOpen()
{
    return QStringLiteral("<a href=") + Q + indexLink() + Q + QStringLiteral(">");
}

// A text above or below the image, exactly as typed.
QString textBlock(const QString& text, bool link)
{
    QString out;
    if (link)
        out += linkOpen();
    // The text is inserted unescaped, so any HTML the user typed stays HTML.
    out += text + QStringLiteral("<br><br>");
    if (link)
        out += QStringLiteral("</a>");
    return out + appState.KCr;
}

QString imageBlock(const Shown& shown, bool link)
{
    QString out;
    if (link)
        out += linkOpen();
    // The path points into the images folder, where builtImage looks for the album's copy, so the
    // page shows the same file whose size it reads.
    out += QStringLiteral("         <img src=") + Q + QStringLiteral("./images/") + linkAttribute(shown.name) + Q;
    out += QStringLiteral(" border=") + Q + QString::number(vars.TmbBdrPop) + Q;
    out += QStringLiteral(" height=") + Q + QString::number(shown.size.height()) + Q;
    out += QStringLiteral(" width=") + Q + QString::number(shown.size.width()) + Q;
    out += QStringLiteral(" alt=") + Q + QStringLiteral("Link to index page") + Q + QStringLiteral("><br> ");
    out += appState.KCr;
    if (link)
        out += QStringLiteral("</a>");
    return out + appState.KCr;
}

bool noOutputFolder()
{
    const QString out = albumModel.OutField;
    // A single space also counts as no output folder.
    return out.isEmpty() || out == QLatin1String(" ");
}

// The album's own copy of the chosen image in the output folder. The page
// shows that copy, so its name and size are those of the built album.
// Empty when the album has not been built there yet.
Shown builtImage(const FolderItem& out, int index)
{
    // The chosen index may have gone stale if the album changed since it was picked.
    if (index < 0 || index >= albumModel.contents.size())
        throw fw::Failure("the chosen image is no longer in the album");
    const QString name = ChangeFileSuffix(index);
    // Checked before the name is joined to the output path.
    if (!plainnames::isPlainName(name))
        throw fw::Failure("the image has no usable output name");
    const FolderItem file = out.Child(QStringLiteral("images")).Child(name);
    // The size comes from the file's header, and only for an existing file, not a folder. Any
    // other case yields an invalid size and so an empty Shown, which create takes as "not built
    // yet".
    const QSize size = file.Exists() && !file.Directory() ? picture::headerSize(file.path()) : QSize();
    if (!size.isValid())
        return {};
    return {name, size};
}

} // namespace

QString pageText(const Choice& choice, const Shown& shown)
{
    const AlbumModel& m = albumModel;
    const QString cr = appState.KCr;
    // The title sits between body1 and Body7, and the head HTML follows, with the protection
    // script after it when enabled.
    QString page = m.body1 + ReplaceUmlate(choice.title) + m.Body7 + m.headHTML;
    if (vars.JSProtect)
        page += ProtectionScript(vars.JSRightClickMsg);
    page += m.body2 + m.BodyField + cr + m.body3 + vars.hbody;
    if (!choice.above.isEmpty())
        page += textBlock(choice.above, choice.aboveLink);
    // shown is filled only when an image was chosen, and create stops before this point if that
    // image has no built copy.
    if (choice.image >= 0)
        page += imageBlock(shown, choice.imageLink);
    if (!choice.below.isEmpty())
        page += textBlock(choice.below, choice.belowLink);
    page += vars.fbodyend + m.navFooter + cr + m.body6;
    return page;
}

void create(const Choice& choice)
{
    fw::Dialogs& ask = fw::Dialogs::get();
    Main& main = Main::instance();
    // The page rebuilds the pieces a running build reads.
    if (main.buildActive()) {
        ask.message(QStringLiteral("The album is being built. Make the entry page when the build has finished."));
        return;
    }
    if (noOutputFolder()) {
        ask.message(QStringLiteral("You need to select an output folder first."));
        main.OutButton_Action();
        return;
    }
    fw::guardMessage(QStringLiteral("Error in preview for entry page"), [&] {
        // The folder must still exist and be a folder, or the guarded block fails with a message.
        const FolderItem out = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
        if (out.isNull() || !out.Directory())
            throw fw::Failure("the output folder cannot be found");
        Shown shown;
        if (choice.image >= 0) {
            shown = builtImage(out, choice.image);
            // The return leaves only the lambda: the message explains why and nothing is written.
            if (shown.name.isEmpty()) {
                ask.message(QStringLiteral("Create the album first: the entry page shows the album's copy of the "
                                           "image, which is not in the output folder yet."));
                return;
            }
        }
        const QString name = QStringLiteral("entry") + vars.filesuffix;
        if (!plainnames::isPlainName(name))
            throw fw::Failure("the page suffix cannot name a file");

        // These refresh the format, template pieces and body that pageText reads, so they must run
        // before it.
        Vars::htmlFormat();
        loadCustom();
        CreateBody();

        const FolderItem page = out.Child(name);
        // Asked first, as a build asks, when the folder holds an entry page
        // that is not the program's as it wrote it; recorded as the album's.
        QString why;
        // Cancelled ends quietly, and Failed carries the writer's reason into the error message.
        switch (builder::outputlist::writeAsking(out.path(), name, pageBytes(pageText(choice, shown)), &why)) {
        case builder::outputlist::OwnWrite::Written:
            break;
        case builder::outputlist::OwnWrite::Cancelled:
            return;
        case builder::outputlist::OwnWrite::Failed:
            throw fw::Failure("the entry page cannot be written: " + why.toStdString());
        }
        const QString creator = vars.indexcreator;
        const bool browser = creator == QLatin1String("MOSS") || creator == QLatin1String("OPRA")
            || creator == QLatin1String("iCAB");
        page.setTypeAndCreator(QStringLiteral("HTML"), browser ? creator : QStringLiteral("????"));
        // The written page is then shown.
        builder::ShowURLonX(page);
    });
}

} // namespace entrypage
