/*
 * Builds the JavaScript pop-up and protect pages. On the pop-up page a check box turns pop-ups on,
 * two radio buttons pick the window kind and two fields hold its size; handlers enable or disable
 * these by the boxes' states. Its bind stores the box and the radio choice together as one number,
 * vars.JSPop, and loads and saves the sizes in the same entry. The protect page ties a check box
 * and its message text to their settings and greys the message while the box is off.
 */
#include "prefsdialog/pages/javascriptpages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "framework/setvalue.h"
#include "prefsdialog/mainprefswin.h"
#include "settings/vars.h"

namespace prefs {
namespace {

// Applies one enabled state to every control listed.
void enable(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* c : controls)
        c->setEnabled(on);
}

} // namespace

// ---- page 5 ----

JSPopupPage::JSPopupPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    PopBox = at(new QCheckBox(QStringLiteral("Use Javascript Popup windows for individual images")), 160, 45, 450, 22);
    PopBox->setFont(systemFont(12));
    Radionewimg = at(new QRadioButton(QStringLiteral("Open in a new window with just image")), 180, 77, 450, 20);
    Radionewformat = at(new QRadioButton(QStringLiteral(
                            "Open in a new window with html formatting (includes meta,header, footer info, ...")),
                        180, 101, 560, 20);
    for (QRadioButton* r : {Radionewimg, Radionewformat})
        r->setFont(systemFont(10));
    // Starts with the image-only mode chosen, so checking the box on a fresh page leaves a mode to
    // save.
    Radionewimg->setChecked(true);
    JSStatic1 = label(QStringLiteral("Width"), 200, 134, 45, 20, 11);
    JSwidth = at(new QLineEdit(QStringLiteral("800")), 248, 132, 50, 22);
    JSStatic2 = label(QStringLiteral("pixels"), 302, 134, 45, 20, 10);
    JSStatic3 = label(QStringLiteral("Height:"), 360, 134, 50, 20, 11);
    // Against its field, as "Width:" is: a wider caption grows to the left.
    JSStatic3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    JSHeight = at(new QLineEdit(QStringLiteral("600")), 412, 132, 50, 22);
    JSStatic4 = label(QStringLiteral("pixels"), 466, 134, 45, 20, 10);
    for (QLineEdit* f : {JSwidth, JSHeight})
        f->setFont(systemFont(12));
    JSStatic5 = label(QStringLiteral("Javascript Popup windows are not available for either of the horizontal or "
                                     "vertical frames album types."),
                      180, 168, 450, 40, 10);
    JSStatic5->setWordWrap(true);

    fw::bindHandler(PopBox, [this] { PopBox_Action(); });
    fw::bindHandler(Radionewimg, [this] { Radionewimg_Action(); });
    fw::bindHandler(Radionewformat, [this] { Radionewformat_Action(); });
}

void JSPopupPage::PopBox_Action()
{
    // Every pop-up control, the note on frames included, follows the check box.
    enable({Radionewformat, Radionewimg, JSHeight, JSwidth, JSStatic1, JSStatic2, JSStatic3, JSStatic4, JSStatic5},
           PopBox->isChecked());
}

void JSPopupPage::Radionewimg_Action()
{
    // The size fields are editable only while the image-only window is not chosen.
    enable({JSHeight, JSwidth}, !Radionewimg->isChecked());
}

void JSPopupPage::Radionewformat_Action()
{
    enable({JSHeight, JSwidth, JSStatic1, JSStatic2, JSStatic3, JSStatic4, JSStatic5}, Radionewformat->isChecked());
}

void JSPopupPage::bind(BindingTable& t)
{
    t.special(
        QStringLiteral("PopBox"), QStringLiteral("vars.JSPop"), Reading::Special, StepJSPopup, SlotJSPopup,
        [this] {
            // JSPop 0 means the box is off, 1 an image-only window, and 2 a formatted one.
            const int mode = vars.JSPop;
            if (mode < 0 || mode > 2)
                return; // the page stays as laid out
            // Any mode but 0 checks the box; a radio button is set only for modes 1 and 2.
            fw::setState(PopBox, mode != 0);
            if (mode == 1)
                fw::setState(Radionewimg, true);
            else if (mode == 2)
                fw::setState(Radionewformat, true);
            // Empty stored sizes fall back to 800 by 600, the constructor's starting values.
            fw::setText(JSHeight, vars.JSPopHeight.isEmpty() ? QStringLiteral("600") : vars.JSPopHeight);
            fw::setText(JSwidth, vars.JSPopWidth.isEmpty() ? QStringLiteral("800") : vars.JSPopWidth);
            // The size fields are left enabled only in mode 2; modes 0 and 1 load them greyed.
            if (mode != 2)
                enable({JSHeight, JSwidth}, false);
        },
        [this] {
            // With the box unchecked, mode 0 is saved whichever radio button is on.
            int mode = 0;
            if (PopBox->isChecked()) {
                if (Radionewimg->isChecked())
                    mode = 1;
                else if (Radionewformat->isChecked())
                    mode = 2;
                else
                    return; // no mode chosen: nothing of the page is written
            }
            vars.JSPop = mode;
            // The sizes are saved with every mode, off included, so they return when pop-ups are
            // turned back on.
            vars.JSPopHeight = JSHeight->text();
            vars.JSPopWidth = JSwidth->text();
        },
        [] { return QString::number(vars.JSPop); });
    // No loader or saver: these entries only report the sizes that the PopBox entry loads and
    // saves.
    t.special(QStringLiteral("JSHeight"), QStringLiteral("vars.JSPopHeight"), Reading::Text, 0, SlotNone, {}, {},
              [] { return vars.JSPopHeight; });
    t.special(QStringLiteral("JSwidth"), QStringLiteral("vars.JSPopWidth"), Reading::Text, 0, SlotNone, {}, {},
              [] { return vars.JSPopWidth; });
}

// ---- page 6 ----

JSProtectPage::JSProtectPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    ProtectBox = at(new QCheckBox(QStringLiteral("Use Javascript to protect full size images")), 160, 45, 320, 22);
    ProtectBox->setFont(systemFont(12));
    RightStatic1 = label(QStringLiteral("Will not protect on Macintosh browsers"), 480, 47, 255, 20, 10);
    // Under the check box's long caption: wrapped at the right of the page.
    RightStatic1->setGeometry(RightStatic1->geometry().adjusted(20, 0, 0, 16));
    RightStatic1->setWordWrap(true);
    RightStatic1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RightStatic2 = label(QStringLiteral("Right Click Message"), 160, 85, 100, 40, 12);
    RightStatic2->setWordWrap(true);
    RightField = at(new QPlainTextEdit, 270, 85, 460, 140);
    RightField->setFont(systemFont(12));
    RightField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RightStatic3 = label(QStringLiteral("This option will make it so that most users will not be able to right click "
                                        "to save an image.\nNote:   This is not a lock tight system, but one of the "
                                        "best. Does not work if javascript is turned off, on certain web browsers, "
                                        "and on certain platforms (such as Macintosh)."),
                         160, 240, 570, 90, 11);
    RightStatic3->setWordWrap(true);
    fw::bindHandler(ProtectBox, [this] { ProtectBox_Action(); });
}

void JSProtectPage::ProtectBox_Action()
{
    // The message field and every caption, the Macintosh note included, follow the check box.
    enable({RightField, RightStatic1, RightStatic2, RightStatic3}, ProtectBox->isChecked());
}

void JSProtectPage::bind(BindingTable& t)
{
    // The box and the message load in different steps but share SlotProtect.
    t.state(ProtectBox, &vars.JSProtect, QStringLiteral("ProtectBox"), QStringLiteral("vars.JSProtect"), StepProtect,
            SlotProtect);
    t.text(RightField, &vars.JSRightClickMsg, QStringLiteral("RightField"), QStringLiteral("vars.JSRightClickMsg"),
           StepRightMessage, SlotProtect);
}

} // namespace prefs
