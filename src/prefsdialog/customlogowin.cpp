/*
 * Builds the fixed-size modal window where a JPEG picture and a link address are chosen as the
 * custom logo. openWindow fills a new window from vars once through Event_Open. Select checks the
 * picked file and holds it in imageFile. Save checks, in order, the file, the link and the
 * picture's header before writing vars and mirroring the choice onto the settings dialog's page 16
 * when that dialog is open. Escape, a close asked for by the window manager and Cancel all take
 * the cancelbutton_Action path, and every way out ends the single window through endOnce.
 */
#include "prefsdialog/customlogowin.h"

#include "framework/textfit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/setvalue.h"
#include "platform/filetypes.h"
#include "platform/picture.h"
#include "platform/pictures.h"
#include "mainwindow/main.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/arrowspage.h"
#include "prefsdialog/pages/prefspage.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/colonpath.h"
#include "settings/customlogo.h"
#include "settings/vars.h"

namespace {

// Page 16 of the open settings dialog, if any.
prefs::ArrowsPage* arrowsPage()
{
    // With no settings dialog open there is no page to update, so callers skip the page and only
    // vars change; the dynamic_cast also gives null if page 16 is not an ArrowsPage.
    if (!MainPrefsWin::exists())
        return nullptr;
    return dynamic_cast<prefs::ArrowsPage*>(MainPrefsWin::instance().pageWidget(16));
}

} // namespace

CustomLogoWin::CustomLogoWin() : QDialog(nullptr)
{
    setWindowTitle(QStringLiteral("Custom Logo Setup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(404, 168);
    fw::keepTextsFitted(this);
    const QFont font = prefs::systemFont(12);
    // Fills slot i of StaticTextx with a word-wrapped label at rectangle r, each in its own point
    // size, so the long instruction can be smaller than the captions.
    auto text = [&](int i, const QString& caption, QRect r, int points) {
        StaticTextx[i] = new QLabel(caption, this);
        StaticTextx[i]->setGeometry(r);
        StaticTextx[i]->setFont(prefs::systemFont(points));
        StaticTextx[i]->setWordWrap(true);
    };
    text(0,
         QStringLiteral("To use a custom logo, just select the JPEG image that you want to use for your logo and "
                        "enter the where you want your users to go to when they click on the logo"),
         QRect(12, 6, 380, 44), 11);
    text(1, QStringLiteral("Select the image to use for your custom logo:"), QRect(12, 58, 270, 20), 12);
    selectButton = new QPushButton(QStringLiteral("Select"), this);
    selectButton->setGeometry(285, 56, 69, 22);
    selectButton->setFont(font);
    // The check mark tells the user a logo file is known; it stays hidden until Event_Open finds a
    // stored path or Select accepts a file.
    chosenMark = new fw::Canvas(this);
    chosenMark->setGeometry(360, 50, 34, 33);
    chosenMark->setBackdrop(res::check());
    chosenMark->hide();
    text(2, QStringLiteral("Link Address:"), QRect(12, 92, 90, 20), 12);
    addressField = new QLineEdit(this);
    addressField->setGeometry(105, 90, 287, 22);
    addressField->setFont(font);
    text(3, QStringLiteral("e.g. https://www.example.org/ or mailto:me@example.org"), QRect(105, 114, 287, 16), 10);
    cancelbutton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelbutton->setGeometry(12, 138, 69, 22);
    saveButton = new QPushButton(QStringLiteral("Save"), this);
    saveButton->setGeometry(323, 138, 69, 22);
    saveButton->setDefault(true);
    // With auto-default off on the other buttons, Enter presses Save, the default, whichever
    // button has focus.
    cancelbutton->setAutoDefault(false);
    selectButton->setAutoDefault(false);
    for (QPushButton* b : {cancelbutton, saveButton})
        b->setFont(font);
    // Each caption wraps where it needs to; the rows under it move down.
    fw::fitTextsPushingDown(this);
    connect(selectButton, &QPushButton::clicked, this, [this] { selectButton_Action(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveButton_Action(); });
    connect(cancelbutton, &QPushButton::clicked, this, [this] { cancelbutton_Action(); });
}

CustomLogoWin& CustomLogoWin::openWindow()
{
    const bool fresh = !exists();
    CustomLogoWin& w = instance();
    // Only a window made by this call is filled from the settings; an already open one keeps what
    // the user has picked or typed.
    if (fresh)
        w.Event_Open();
    w.show();
    w.raise();
    w.activateWindow();
    return w;
}

void CustomLogoWin::Event_Open()
{
    // The check mark follows whether the stored path text is empty, not whether the file is there;
    // Save checks existence later.
    imageFile = GetFolderItemModule::GetFolderItemFromAbsolutePath(vars.Customlogopath);
    if (!vars.Customlogopath.isEmpty())
        chosenMark->show();
    addressField->setText(vars.customlogolink);
}

void CustomLogoWin::selectButton_Action()
{
    const QString chosen = fw::Dialogs::get().openFile(QStringLiteral("Select a your custom logo image"),
                                                      FileTypes::dialogFilter(QStringLiteral("image/jpeg")));
    // An empty result is a cancelled file dialog, and nothing changes.
    if (chosen.isEmpty())
        return;
    // A file the logo cannot be made of is refused as it is chosen, naming it
    // and why, as a received album's logo is.
    if (const QString why = albumdoc::pictureRefusal(FolderItem(chosen), QStringLiteral("logo"), true);
        !why.isEmpty()) {
        fw::Dialogs::get().message(why);
        return;
    }
    // imageFile changes only after the refusal check passes, so a refused pick leaves the previous
    // choice and its check mark as they were.
    imageFile = FolderItem(chosen);
    chosenMark->show();
}

void CustomLogoWin::saveButton_Action()
{
    // Each check below returns before anything is stored, so a refused Save leaves vars, the page
    // and the window unchanged.
    if (imageFile.isNull()) {
        fw::Dialogs::get().message(QStringLiteral("please select your logo image"));
        return;
    }
    if (addressField->text().isEmpty()) {
        fw::Dialogs::get().message(QStringLiteral("Please enter your logo link"));
        return;
    }
    // A false result stops the save; no message is shown here.
    if (!prefs::addressSavable(QStringLiteral("The created-with logo's link"), addressField->text()))
        return;
    if (!imageFile.Exists()) {
        fw::Dialogs::get().message(QStringLiteral("please select your logo image"));
        return;
    }
    // Only the header is read here, and a refusal says which file and why:
    // the preview is decoded at the size it shows (on the preview workers
    // when that takes long), the build reads the picture when it writes it.
    const QSize size = albumdoc::namedPictureSize(imageFile, QStringLiteral("logo"), true);
    // An unreadable header stops the save; no message is shown here.
    if (!size.isValid())
        return;
    prefs::ArrowsPage* page = arrowsPage();
    if (page)
        page->showCustomLogo(imageFile.path(), size);
    // LogoPop 2 is the same index the page's pop-up is set to below, so the setting and the
    // control agree.
    vars.Customlogopath = Vars::GetFullPath(imageFile);
    vars.customlogolink = addressField->text();
    vars.LogoPop = 2;
    if (page) {
        // The dialog's later Save writes its pop-up back: it must show the
        // custom logo now, or that Save would undo this choice.
        page->fLogoPop->blockSignals(true);
        page->fLogoPop->setCurrentIndex(2);
        page->fLogoPop->blockSignals(false);
        page->fCreatedCanvas->show();
    }
    Main::instance().albumChanged();
    closeWindow();
}

void CustomLogoWin::cancelbutton_Action()
{
    // An invalid custom logo size means no usable custom picture is held, so the logo choice falls
    // back to 0 and the page's created-with canvas is shown again.
    if (!albumdoc::customLogoSize().isValid()) {
        vars.LogoPop = 0;
        if (prefs::ArrowsPage* page = arrowsPage())
            page->fCreatedCanvas->show();
    }
    closeWindow();
}

void CustomLogoWin::reject()
{
    // Escape runs the same path as the Cancel button.
    cancelbutton_Action();
}

void CustomLogoWin::closeEvent(QCloseEvent* event)
{
    // While endOnce is closing the window the close goes through; any other close is turned into
    // Cancel.
    if (ending()) {
        event->accept();
        return;
    }
    event->ignore();
    cancelbutton_Action();
}

void CustomLogoWin::closeWindow()
{
    // All exits close through here, so ending() is true for the close that follows.
    endOnce();
}
