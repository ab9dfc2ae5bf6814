/*
 * Builds the slideshow page's two groups of controls and keeps each group's fields enabled only
 * while its checkbox is ticked. Each picture pop-up switches between the built-in picture, a
 * chosen file and a typed address. Both pop-ups share iconChange, which previews the picture on
 * the group's canvas and writes its full path into the group's path field. bind ties the controls
 * to the vars settings, converting the two times between the seconds shown and the milliseconds
 * stored. It also adds save checks that refuse a picture address or home link the pages would not
 * take.
 */
#include "prefsdialog/pages/slideshowpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/numbers.h"
#include "framework/setvalue.h"
#include "pages/custompicture.h"
#include "platform/picture.h"
#include "platform/pictures.h"
#include "prefsdialog/mainprefswin.h"
#include "settings/colonpath.h"
#include "settings/vars.h"
#include "platform/filetypes.h"

namespace prefs {

// Only the leading number of the stored text counts, divided by 1000: "2500" gives 2.5 seconds
// before formatting.
QString secondsText(const QString& milliseconds)
{
    return fw::decimalText(fw::decimalAtStart(milliseconds) / 1000);
}

// The inverse step used on save: a field reading "1.5" is stored as 1500.
QString millisecondsText(const QString& seconds)
{
    return fw::decimalText(fw::decimalAtStart(seconds) * 1000);
}

namespace {
// Shared by both pop-ups, so its order matters: iconChange and the save checks treat index 0 as
// the built-in picture, 1 as a chosen file and 2 as a typed address.
const QStringList kIconItems{QStringLiteral("Icon 1"), QStringLiteral("Custom (select image)"),
                             QStringLiteral("Custom (enter image URL path below)")};
} // namespace

SlideshowPage::SlideshowPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    // The groups are placed at window coordinates; the controls below pass a group as `inside`, so
    // they become its children while still being given window positions.
    SSGroup = at(new QGroupBox(QStringLiteral("SlideShow options")), 160, 40, 580, 220);
    HomeGroup = at(new QGroupBox(QStringLiteral("Home Button ")), 160, 270, 580, 160);
    for (QGroupBox* g : {SSGroup, HomeGroup})
        g->setFont(systemFont(12));

    fSSShow = at(new QCheckBox(QStringLiteral("Create Slideshow (requires javascript)")), 175, 65, 400, 20, SSGroup);
    fSSstatic1 = label(QStringLiteral("Duration"), 175, 99, 70, 20, 11, SSGroup);
    fSSduration = at(new QLineEdit, 250, 97, 60, 22, SSGroup);
    fSSstatic2 = label(QStringLiteral("Blend time"), 330, 99, 78, 20, 11, SSGroup);
    fSSBlend = at(new QLineEdit, 410, 97, 60, 22, SSGroup);
    fSSstatic3 = label(QStringLiteral("The duration is how long to show each image. The blend time is how long to "
                                      "blend between images. The blend function only works on IE for windows."),
                       175, 127, 550, 34, 10, SSGroup);
    fSSstatic3->setWordWrap(true);
    fSSIcon = popup(kIconItems, 175, 175, 260, 22, SSGroup);
    SSCanvas = at(new fw::Canvas, 460, 168, 35, 36, SSGroup);
    SSCanvas->setBackdrop(res::SSiconPic());
    fSSPath = at(new QLineEdit, 175, 215, 550, 22, SSGroup);

    fShowHome = at(new QCheckBox(QStringLiteral("Show a home button ")), 175, 295, 300, 20, HomeGroup);
    fShowHomeStatic = label(QStringLiteral("Home URL Link"), 175, 329, 103, 20, 11, HomeGroup);
    fShowHomeURL = at(new QLineEdit, 280, 327, 445, 22, HomeGroup);
    fShowHomeIcon = popup(kIconItems, 175, 365, 260, 22, HomeGroup);
    HomeCanvas = at(new fw::Canvas, 460, 358, 35, 36, HomeGroup);
    HomeCanvas->setBackdrop(res::arrow10up());
    fShowHomePath = at(new QLineEdit, 175, 400, 550, 22, HomeGroup);
    for (QWidget* w : {static_cast<QWidget*>(fSSShow), static_cast<QWidget*>(fShowHome),
                       static_cast<QWidget*>(fSSduration), static_cast<QWidget*>(fSSBlend),
                       static_cast<QWidget*>(fSSPath), static_cast<QWidget*>(fShowHomeURL),
                       static_cast<QWidget*>(fShowHomePath)})
        w->setFont(systemFont(12));

    // Handlers are bound only after every control exists, because the actions and iconChange reach
    // across the whole group.
    fw::bindHandler(fSSShow, [this] { fSSShow_Action(); });
    fw::bindHandler(fShowHome, [this] { fShowHome_Action(); });
    fw::bindHandler(fSSIcon, [this] { fSSIcon_Change(); });
    fw::bindHandler(fShowHomeIcon, [this] { fShowHomeIcon_Change(); });
}

// Greys out the duration, blend, picture and path controls and their three labels while the
// slideshow is off; the checkbox and the preview canvas keep their state.
void SlideshowPage::fSSShow_Action()
{
    const bool on = fSSShow->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(fSSBlend), static_cast<QWidget*>(fSSduration),
                       static_cast<QWidget*>(fSSIcon), static_cast<QWidget*>(fSSPath),
                       static_cast<QWidget*>(fSSstatic1), static_cast<QWidget*>(fSSstatic2),
                       static_cast<QWidget*>(fSSstatic3)})
        w->setEnabled(on);
}

void SlideshowPage::fShowHome_Action()
{
    const bool on = fShowHome->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(fShowHomeIcon), static_cast<QWidget*>(fShowHomePath),
                       static_cast<QWidget*>(fShowHomeStatic), static_cast<QWidget*>(fShowHomeURL)})
        w->setEnabled(on);
}

void SlideshowPage::fSSIcon_Change()
{
    // Passes vars.SSPath, the committed setting rather than the field's text, so the file dialog
    // starts from the last saved picture; fw::guardMessage is given this text for the change it
    // runs.
    fw::guardMessage(QStringLiteral("error in change fSSIcon in MainPrefsWin"),
                     [this] { iconChange(fSSIcon, SSCanvas, res::SSiconPic(), vars.SSPath, fSSPath); });
}

void SlideshowPage::fShowHomeIcon_Change()
{
    fw::guardMessage(QStringLiteral("error in change fShowHomeIcon in MainPrefsWin"), [this] {
        iconChange(fShowHomeIcon, HomeCanvas, res::arrow10up(), vars.ShowHomePath, fShowHomePath);
    });
}

// Index 0 shows the built-in picture and returns at once. Index 1 resolves a file, writes its full
// path into the field and previews it. Indexes 1 and 2 then reach the final line, which enables
// the path field only for 2.
void SlideshowPage::iconChange(QComboBox* popup, fw::Canvas* canvas, const QImage& builtIn,
                               const QString& storedPath, QLineEdit* pathField)
{
    const int index = popup->currentIndex();
    if (index == 0) {
        canvas->setBackdrop(builtIn);
        return;
    }
    // Before the window's first showing (PassedWindowFirstShot false) no dialog opens and the
    // stored path is taken as it is, so loading a saved choice does not prompt; afterwards the
    // user picks a file, starting at the stored one when it resolves.
    if (index == 1) {
        FolderItem file;
        const FolderItem stored = GetFolderItemModule::GetFolderItemFromAbsolutePath(storedPath);
        if (win.PassedWindowFirstShot) {
            const QString chosen = fw::Dialogs::get().openFile(QStringLiteral("Select the custom icon"),
                FileTypes::dialogFilter(QLatin1String(FileTypes::kImageFilter)),
                                                              stored.isNull() ? QString() : stored.path());
            // The build's own check: a file it would refuse is refused now,
            // with the reason it would give, and the built-in button stays.
            if (!chosen.isEmpty()) {
                if (const QString why = custompicture::refusalWhenChosen(chosen); !why.isEmpty())
                    fw::Dialogs::get().message(why);
                else
                    file = FolderItem(chosen);
            }
        } else {
            file = stored;
        }
        // A cancelled dialog, a refused file or a stored path that does not resolve all leave
        // `file` null, and the pop-up falls back to the built-in entry.
        if (file.isNull()) {
            fw::setIndex(popup, 0);
            return;
        }
        // The field gets the full path even for a missing file; only a file that exists replaces
        // the preview.
        pathField->setText(Vars::GetFullPath(file));
        if (file.Exists())
            canvas->setBackdrop(picture::read(file.path()));
    }
    // For a chosen file the path stays visible but cannot be edited; for a typed address (index 2)
    // the field is editable and the canvas keeps whatever it showed before.
    pathField->setEnabled(index == 2);
}

void SlideshowPage::bind(BindingTable& t)
{
    // One row per time field: load shows the stored milliseconds as seconds, save writes the field
    // back as milliseconds, and the third callback reports the stored text unchanged.
    auto seconds = [&t](QLineEdit* field, QString* setting, const char* control, const char* name, int step,
                        int slot) {
        t.special(
            QString::fromLatin1(control), QString::fromLatin1(name), Reading::Special, step, slot,
            [field, setting] { fw::setText(field, secondsText(*setting)); },
            [field, setting] { *setting = millisecondsText(field->text()); }, [setting] { return *setting; });
    };
    // Load clamps a stored index outside the pop-up to 0 (a stored 5 or -1 with three items shows
    // index 0); save stores no selection (-1) as 0.
    auto icon = [&t](QComboBox* popup, int* setting, const char* control, const char* name, int step, int slot) {
        t.special(
            QString::fromLatin1(control), QString::fromLatin1(name), Reading::Index, step, slot,
            [popup, setting] { fw::setIndex(popup, *setting >= 0 && *setting < popup->count() ? *setting : 0); },
            [popup, setting] { *setting = std::max(0, popup->currentIndex()); },
            [setting] { return QString::number(*setting); });
    };
    // The slideshow rows share StepSlideshow and SlotSlideshow, and the home rows share StepHome
    // and SlotHome.
    t.state(fSSShow, &vars.SSShow, QStringLiteral("fSSShow"), QStringLiteral("vars.SSShow"), StepSlideshow,
            SlotSlideshow);
    seconds(fSSduration, &vars.SSDuration, "fSSduration", "vars.SSDuration", StepSlideshow, SlotSlideshow);
    seconds(fSSBlend, &vars.SSBlend, "fSSBlend", "vars.SSBlend", StepSlideshow, SlotSlideshow);
    t.text(fSSPath, &vars.SSPath, QStringLiteral("fSSPath"), QStringLiteral("vars.SSPath"), StepSlideshow,
           SlotSlideshow);
    icon(fSSIcon, &vars.SSIcon, "fSSIcon", "vars.SSIcon", StepSlideshow, SlotSlideshow);

    t.state(fShowHome, &vars.ShowHome, QStringLiteral("fShowHome"), QStringLiteral("vars.ShowHome"), StepHome,
            SlotHome);
    t.text(fShowHomePath, &vars.ShowHomePath, QStringLiteral("fShowHomePath"), QStringLiteral("vars.ShowHomePath"),
           StepHome, SlotHome);
    t.text(fShowHomeURL, &vars.ShowHomeURL, QStringLiteral("fShowHomeURL"), QStringLiteral("vars.ShowHomeURL"),
           StepHome, SlotHome);
    icon(fShowHomeIcon, &vars.ShowHomeIcon, "fShowHomeIcon", "vars.ShowHomeIcon", StepHome, SlotHome);

    // An address the pages would not take is refused here, where it can be
    // mended, rather than dropped by the build.
    const int addressIcon = 2;
    // Reads the controls, not vars, so it tests what the save is about to commit; it passes
    // outright while the slideshow is off or the picture is not a typed address.
    t.check(QStringLiteral("slide-show picture address"), [this, addressIcon] {
        return !fSSShow->isChecked() || fSSIcon->currentIndex() != addressIcon
            || addressSavable(QStringLiteral("The slide-show button's picture address"), fSSPath->text());
    });
    // With the home button on, the link is always checked, and its picture address only for index
    // 2; && stops at the first refusal, so one check shows at most one message.
    t.check(QStringLiteral("home button address"), [this, addressIcon] {
        if (!fShowHome->isChecked())
            return true;
        return addressSavable(QStringLiteral("The home button's link"), fShowHomeURL->text())
            && (fShowHomeIcon->currentIndex() != addressIcon
                || addressSavable(QStringLiteral("The home button's picture address"), fShowHomePath->text()));
    });
}

} // namespace prefs
