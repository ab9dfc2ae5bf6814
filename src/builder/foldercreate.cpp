// The output folder's skeleton: the sub-folders and the navigation pictures
// every page links to by fixed names.
#include "builder/builderrors.h"
#include "builder/driver.h"
#include "builder/imagepipeline.h"
#include "builder/outputfolder.h"
#include "builder/stages.h"
#include "framework/guard.h"
#include "ftp/wizsocketutils.h"
#include "pages/comments.h"
#include "pages/custompicture.h"
#include "pages/navbar.h"
#include "platform/picture.h"
#include "platform/pictures.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/customlogo.h"
#include "settings/vars.h"

namespace {

// Makes `name` as a real folder when missing (a link standing there is
// replaced); false (after the message) when there is none afterwards.
bool subFolder(const FolderItem& out, const QString& name, const QString& message)
{
    // Only the false case reports, so a caller that gets false knows the message was already given
    // and can simply stop building the skeleton.
    if (builder::realSubFolder(out, name))
        return true;
    builder::reportError(message);
    return false;
}

// Writes `pic` as a JPEG named `fileName` in the output folder. A null picture counts as a
// failure, reported with `failMessage` just like a failed write. Only a written file gets its type
// set and goes on the upload list.
void writePicture(const FolderItem& out, const QString& fileName, const QImage& pic, const QString& failMessage)
{
    const FolderItem file = out.Child(fileName);
    // Any non-zero quick setting trades quality for speed and size: 75 instead of 95.
    const int quality = appState.quick != 0 ? 75 : 95;
    if (pic.isNull() || !picture::writeJpeg(pic, file.path(), quality)) {
        builder::reportError(failMessage);
        return;
    }
    file.setTypeAndCreator(QStringLiteral("JPEG"), QStringLiteral("ogle"));
    WizSocketUtils.add(file);
}

// Copies the user's own picture into the output folder under its own name;
// a file that is no web picture is refused with its message and the build
// goes on.
void copyCustom(const FolderItem& out, const QString& colonPath)
{
    QString name;
    // Each outcome of the copy ends here. A copied file is queued and a refused one is reported,
    // and in both cases the build goes on. A missing or uncopyable file throws, which
    // folderCreate's catch turns into its one report, skipping the rest of the skeleton.
    switch (custompicture::copyInto(colonPath, out, &name)) {
    case custompicture::Copy::Copied:
        WizSocketUtils.add(out.Child(name));
        return;
    case custompicture::Copy::NotAPicture:
        builder::reportError(custompicture::refusal(colonPath));
        return;
    case custompicture::Copy::Missing:
        throw fw::Failure("custom picture not found");
    case custompicture::Copy::Failed:
        throw fw::Failure("custom picture cannot be copied");
    }
}

} // namespace

// The steps run in a fixed order. A sub folder that cannot be made returns early, and a thrown
// failure ends the rest in the same way, so the buttons, arrows and logo after that point are not
// written.
void builder::folderCreate()
{
    try {
        const FolderItem out = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
        if (out.isNull())
            throw fw::Failure("no output folder");
        // images and thumbnails come first, since the pages link into them.
        if (!subFolder(out, QStringLiteral("images"), QStringLiteral("Unable to make image sub folder")))
            return;
        if (!subFolder(out, QStringLiteral("thumbnails"), QStringLiteral("Unable to make thumbnails sub folder")))
            return;
        if (vars.UserComments) {
            const FolderItem comments = out.Child(QStringLiteral("comments"));
            // Unlike images and thumbnails, this folder is made directly, and success is judged
            // only by a directory standing there afterwards.
            comments.CreateAsFolder();
            if (!comments.Directory()) {
                builder::reportError(QStringLiteral("Unable to make comments sub folder"));
                return;
            }
            // The comments are the pages' to read, not the visitors' to fetch.
            if (writeCommentsRule(comments))
                WizSocketUtils.add(comments.Child(commentsRuleName()));
            else if (!comments.Child(commentsRuleName()).Exists())
                builder::reportError(QStringLiteral("Unable to protect the comments sub folder"));
        }
        if (slideShowLinked()) {
            // A built-in button is drawn from the program's own picture under the fixed name
            // ss.jpg. Icon choice 1 copies the user's file under its own name, and any other
            // choice writes nothing.
            if (Vars::builtinButton(vars.SSIcon, vars.SSPath))
                writePicture(out, QStringLiteral("ss.jpg"), res::byName(QStringLiteral("SSiconPic")),
                             QStringLiteral("unable to make slide show button"));
            else if (vars.SSIcon == 1)
                copyCustom(out, vars.SSPath);
        }
        if (vars.ShowHome) {
            // Same rule as the slide-show button: built-in goes to sHome.jpg, choice 1 copies the
            // user's file, anything else writes nothing.
            if (Vars::builtinButton(vars.ShowHomeIcon, vars.ShowHomePath))
                writePicture(out, QStringLiteral("sHome.jpg"), res::byName(QStringLiteral("arrow10up")),
                             QStringLiteral("unable to make home button"));
            else if (vars.ShowHomeIcon == 1)
                copyCustom(out, vars.ShowHomePath);
        }
        // Arrow choice 11 copies the user's three arrows under their own names. Every other choice
        // writes the three drawn canvases as up.jpg, right.jpg and left.jpg.
        if (vars.arrowPop == 11) {
            copyCustom(out, vars.CustomUpArrow);
            copyCustom(out, albumModel.CustomRightArrow);
            copyCustom(out, albumModel.CustomLeftArrow);
        } else {
            writePicture(out, QStringLiteral("up.jpg"), vars.upcanvas, QStringLiteral("unable to make up arrow"));
            writePicture(out, QStringLiteral("right.jpg"), vars.rightcanvas, QStringLiteral("unable to make right arrow"));
            writePicture(out, QStringLiteral("left.jpg"), vars.leftcanvas, QStringLiteral("unable to make left arrow"));
        }
        QImage logo;
        // The custom logo is read only when LogoPop is 2 and its size is valid. A read that yields
        // a null picture falls back to the built-in logo below, as does any other choice.
        if (vars.LogoPop == 2 && albumdoc::customLogoSize().isValid()) {
            // Read here, where it is written, on the build's workers.
            const QString path =
                GetFolderItemModule::GetFolderItemFromAbsolutePath(vars.Customlogopath).path();
            imagework::served([&] { logo = picture::readJpeg(path); });
        }
        if (logo.isNull())
            logo = res::byName(QStringLiteral("pellivocreated"));
        // pcreated.jpg is written whenever the skeleton gets this far.
        writePicture(out, QStringLiteral("pcreated.jpg"), logo, QStringLiteral("unable to make pellivo created logo"));
    } catch (...) {
        // This also catches copyCustom's failures, so a missing custom picture is reported with
        // this fixed text rather than the failure's own.
        builder::reportError(QStringLiteral("Error on Folder Create"));
    }
}
