/*
 * Checks an album's settings before a build writes anything. checkNames returns only the first
 * problem it finds: the index name, then the page suffix, then each image's output name in album
 * order. indexPageCount works out how many index pages a number of images fills.
 * CustomPictureFallback rewrites the global picture settings for the life of the object, putting
 * built-in pictures in place of refused custom pictures and unsafe picture addresses, and its
 * destructor writes the saved values back.
 */
#include "builder/prebuildchecks.h"

#include <QSet>
#include <cmath>

#include "builder/builderrors.h"
#include "builder/outputnames.h"
#include "framework/dialogs.h"
#include "framework/numbers.h"
#include "pages/custompicture.h"
#include "pages/entities.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/colonpath.h"
#include "settings/plainnames.h"
#include "settings/vars.h"

namespace builder {

namespace {

QString imageText(const QString& name, int i)
{
    // Positions are zero-based, but the message counts from one, so index 0 reads as image 1.
    return QStringLiteral("The name \"") + name + QStringLiteral("\" of image ") + QString::number(i + 1);
}

} // namespace

NameProblem checkNames(const NameCheckInput& in)
{
    const QString cr = appState.KCr;
    if (!plainnames::isPlainName(in.indexName))
        return {-1, QStringLiteral("The index page name \"") + in.indexName
                        + QStringLiteral("\" can not be used as a file name") + cr
                        + QStringLiteral("Please choose another name for the index pages")};
    if (!plainnames::isPageSuffix(in.suffix))
        return {-1, QStringLiteral("The page suffix \"") + in.suffix
                        + QStringLiteral("\" is not one of .html, .htm, .asp, .php or .shtml") + cr
                        + QStringLiteral("Please choose a page suffix")};

    // The pages the album writes under names of its own.
    QSet<QString> generated{in.indexName + in.suffix};
    // With frames, the unnumbered page is the frameset, so the numbered pages run from 1 to
    // indexPages. For index, .html and 3 pages, that gives index.html and index1 to index2 without
    // frames, and index3.html as well with them.
    const int first = 1, last = in.frames ? in.indexPages : in.indexPages - 1;
    for (int k = first; k <= last; ++k)
        generated.insert(in.indexName + QString::number(k) + in.suffix);
    if (in.slideShow)
        generated.insert(QStringLiteral("slideshow") + in.suffix);

    // Each name is compared by its page as FixName gives it, the same form the generated set is
    // checked against below; clash is read by album position.
    const QList<bool> clash = clashingNames(in.names, in.fileCopy, [&](const QString& s) {
        return ::FixName(s + in.suffix);
    });
    for (int i = 0; i < in.names.size(); ++i) {
        const QString& name = in.names[i];
        const QString page = ::FixName(name + in.suffix);
        // For each image the checks run in this order, and the loop stops at the first hit, so a
        // later image's problem is reported only once earlier ones are fixed.
        if (!usableOutputName(name) || !plainnames::isPlainName(page))
            return {i, imageText(name, i) + QStringLiteral(" can not be used as a file name") + cr
                           + QStringLiteral("Please rename the image")};
        if (generated.contains(page))
            return {i, imageText(name, i) + QStringLiteral(" gives the page \"") + page
                           + QStringLiteral("\", which the album writes itself") + cr
                           + QStringLiteral("Please rename the image")};
        if (clash[i])
            return {i, QStringLiteral("You have duplicate file names with the ") + name + QStringLiteral(" name ")
                           + cr + QStringLiteral("Please rename one of the titles")};
    }
    return {};
}

int indexPageCount(int n, const QString& fileMaxIndex, int rowPop)
{
    // Images per page is the leading number of fileMaxIndex times rowPop, with rowPop below 1
    // counted as 1. An empty setting, or a product that is not positive, gives one page, and so
    // does any n up to perPage. For example, n = 25 with "10" and rowPop 1 gives ceil(2.5) = 3
    // pages, while n = 10 gives 1.
    const double perPage = fw::decimalAtStart(fileMaxIndex) * std::max(1, rowPop);
    if (fileMaxIndex.isEmpty() || !(perPage > 0) || n - 1 < perPage)
        return 1;
    return int(std::ceil(n / perPage));
}

namespace {

// True, after its message when `tell`, for a custom picture that may not be
// copied; `outcome` says what the pages show in its place.
bool refused(const QString& colonPath, bool tell, const QString& outcome)
{
    // A path that finds no file is refused, just as one that is not a web picture is.
    const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(colonPath);
    if (!file.isNull() && custompicture::isWebPictureFile(file.path()))
        return false;
    if (tell)
        fw::Dialogs::get().message(custompicture::refusal(colonPath) + appState.KCr + outcome);
    return true;
}

// A button picture given by an address a browser could run as a script.
bool unsafePictureAddress(bool shown, int icon, const QString& path)
{
    return shown && icon == 2 && !path.isEmpty() && !isSafeAddress(path);
}

} // namespace

// The four fields the constructor may change are saved first, in the member initializers, so the
// destructor can put them back.
CustomPictureFallback::CustomPictureFallback(Notice notice)
    : ssIcon_(vars.SSIcon), homeIcon_(vars.ShowHomeIcon), arrowPop_(vars.arrowPop), background_(vars.BGIMagePath)
{
    const AlbumModel& m = albumModel;
    const bool tell = notice == Notice::Tell;
    const QString instead = QStringLiteral("The built-in picture is used instead.");
    // This local refused adds the usual outcome text; the arrows below call builder::refused
    // directly so they can give the whole-set text instead.
    const auto refused = [tell, &instead](const QString& colonPath) {
        return builder::refused(colonPath, tell, instead);
    };
    if (vars.SSShow && vars.SSIcon == 1 && refused(vars.SSPath))
        vars.SSIcon = 0;
    if (vars.ShowHome && vars.ShowHomeIcon == 1 && refused(vars.ShowHomePath))
        vars.ShowHomeIcon = 0;
    // The three arrows go together: one that cannot be used takes the whole
    // custom set with it, and the message says so.
    const QString wholeSet =
        QStringLiteral("None of the custom arrows is used: the pages show the built-in arrows instead.");
    // The || stops at the first refused arrow, so only one message is shown even when more than
    // one arrow is refused.
    if (vars.arrowPop == 11
        && (builder::refused(vars.CustomUpArrow, tell, wholeSet) || builder::refused(m.CustomRightArrow, tell, wholeSet)
            || builder::refused(m.CustomLeftArrow, tell, wholeSet)))
        vars.arrowPop = 0; // the navigation pictures held are a built-in set
    if (!vars.BGIMagePath.isEmpty() && refused(vars.BGIMagePath))
        vars.BGIMagePath.clear();

    // Addresses the page writers leave out (pages/entities.h): a button
    // picture by address becomes the built-in one, which the folder step then
    // writes; a link is dropped. All are named in one message of the build.
    QStringList unsafe;
    const auto leftOut = [&unsafe](const char* what, const QString& address, const char* outcome) {
        unsafe << unsafeAddressLine(QString::fromLatin1(what), address, QString::fromLatin1(outcome));
    };
    if (unsafePictureAddress(vars.SSShow, vars.SSIcon, vars.SSPath)) {
        leftOut("The slide-show button's picture address", vars.SSPath, "is left out: the built-in picture is shown.");
        vars.SSIcon = 0;
    }
    if (unsafePictureAddress(vars.ShowHome, vars.ShowHomeIcon, vars.ShowHomePath)) {
        leftOut("The home button's picture address", vars.ShowHomePath, "is left out: the built-in picture is shown.");
        vars.ShowHomeIcon = 0;
    }
    // Links are only named here, not changed, so the destructor restores none of them.
    if (vars.ShowHome && !isSafeAddress(vars.ShowHomeURL))
        leftOut("The home button's link", vars.ShowHomeURL, "is left out, and so is the home button.");
    if ((vars.LogoPop == 0 || vars.LogoPop == 2) && !isSafeAddress(vars.customlogolink))
        leftOut("The created-with logo's link", vars.customlogolink, "is left out: the logo links nowhere.");
    if (vars.CSSbox && !isSafeAddress(vars.CSSURL))
        leftOut("The style sheet address", vars.CSSURL, "is left out: the pages use no style sheet.");
    // With Notice::Quiet the list is gathered but never shown, while the picture settings above
    // still change.
    if (tell && !unsafe.isEmpty())
        reportError(unsafe.join(appState.KCr) + appState.KCr + safeAddressRule());
}

CustomPictureFallback::~CustomPictureFallback()
{
    vars.SSIcon = ssIcon_;
    vars.ShowHomeIcon = homeIcon_;
    vars.arrowPop = arrowPop_;
    vars.BGIMagePath = background_;
}

} // namespace builder
