// Page 16's logo and template half: the logo bar choice with its preview, the
// built-in or a custom template file checked at its choosing, and the buttons
// that open the custom logo, template wizard and FTP windows.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "platform/fileread.h"
#include "framework/setvalue.h"
#include "ftp/windows/startuploadwin.h"
#include "pages/template.h"
#include "platform/pictures.h"
#include "prefsdialog/customlogowin.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/arrowspage.h"
#include "settings/colonpath.h"
#include "settings/vars.h"
#include "wizards/customwiz.h"
#include "platform/filetypes.h"

namespace prefs {

// Builds the logo pop-up with its preview, the template group with the Basic and Custom boxes and
// chooser button, and the wizard and FTP buttons, then wires each handler. Basic starts ticked.
void ArrowsPage::createLogoTemplateControls()
{
    label(QStringLiteral("Logo"), 160, 222, 150, 20, 11);
    fLogoPop = popup({QStringLiteral("Show Pellivo Logo"), QStringLiteral("Don't Show Pellivo Logo"),
                      QStringLiteral("Custom Pellivo Logo")},
                     160, 245, 200, 22);
    label(QStringLiteral("Use a custom logo"), 160, 280, 122, 20, 10);
    CustomLogoButton = at(new QPushButton(QStringLiteral("Configure")), 285, 277, 90, 24);
    CustomLogoButton->setFont(systemFont(11));
    // The preview starts on the built-in logo picture; showCustomLogo replaces it with a custom
    // logo.
    fCreatedCanvas = at(new fw::Canvas, 440, 215, 295, 93);
    fCreatedCanvas->setBackdrop(res::pellivocreated());

    TemplateGroup = at(new QGroupBox(QStringLiteral("Template")), 160, 320, 285, 115);
    TemplateGroup->setFont(systemFont(12));
    fBasicBox = at(new QCheckBox(QStringLiteral("Basic")), 172, 345, 260, 20, TemplateGroup);
    fCustomBox = at(new QCheckBox(QStringLiteral("Custom  - Use a file to use as the template.")), 172, 372, 268,
                    20, TemplateGroup);
    CustomTemplateButton = at(new QPushButton(QStringLiteral("Select Custom")), 190, 400, 120, 24, TemplateGroup);
    for (QWidget* c : {static_cast<QWidget*>(fBasicBox), static_cast<QWidget*>(fCustomBox),
                       static_cast<QWidget*>(CustomTemplateButton)})
        c->setFont(systemFont(9));
    fBasicBox->setChecked(true);
    // A hidden, disabled 10 by 10 field that only holds the chosen template's path, for the
    // binding table to load and save.
    fCustomPathField = at(new QLineEdit, 190, 430, 10, 10);
    fCustomPathField->hide();
    fCustomPathField->setEnabled(false);

    TemplateButtons = at(new QPushButton(QStringLiteral("Custom Template Wizard")), 470, 340, 200, 24);
    FTPButton = at(new QPushButton(QStringLiteral("FTP Configuration")), 470, 380, 200, 24);
    for (QPushButton* b : {TemplateButtons, FTPButton})
        b->setFont(systemFont(11));

    fw::bindHandler(fLogoPop, [this] { fLogoPop_Change(); });
    fw::bindHandler(fBasicBox, [this] { fBasicBox_Action(); });
    fw::bindHandler(fCustomBox, [this] { fCustomBox_Action(); });
    connect(CustomTemplateButton, &QPushButton::clicked, this, [this] { CustomTemplateButton_Action(); });
    connect(TemplateButtons, &QPushButton::clicked, this, [this] { TemplateButtons_Action(); });
    connect(FTPButton, &QPushButton::clicked, this, [this] { FTPButton_Action(); });
    connect(CustomLogoButton, &QPushButton::clicked, this, [this] { CustomLogoButton_Action(); });
}

void ArrowsPage::fLogoPop_Change()
{
    const int index = fLogoPop->currentIndex();
    // Only the first item shows the preview; items 1 and 2 hide it, and -1 (no item) leaves it as
    // it is.
    if (index == 0)
        fCreatedCanvas->show();
    else if (index == 1 || index == 2)
        fCreatedCanvas->hide();
}

void ArrowsPage::fBasicBox_Action()
{
    // Unticking Basic does nothing here. Ticking it unticks Custom and clears the path, so a save
    // after it stores no custom path.
    if (!fBasicBox->isChecked())
        return;
    fw::setState(fCustomBox, false);
    fw::setText(fCustomPathField, QString());
}

void ArrowsPage::fCustomBox_Action()
{
    // Unticking Custom does nothing here.
    if (!fCustomBox->isChecked())
        return;
    // Any exception while switching or choosing a file shows the message and ticks Basic again.
    try {
        fw::setState(fBasicBox, false);
        // The load fills the path right after; it asks for no file.
        if (fCustomPathField->text().isEmpty() && win.PassedWindowFirstShot)
            CustomTemplateButton_Action();
    } catch (...) {
        fw::Dialogs::get().message(QStringLiteral("An Error on Custom. Make Sure the file exists"));
        fw::setState(fBasicBox, true);
    }
}

void ArrowsPage::CustomTemplateButton_Action()
{
    // The chooser works only while Custom is ticked; otherwise the press does nothing.
    if (!fCustomBox->isChecked())
        return;
    try {
        fw::setState(fBasicBox, false);
        QString start;
        // The dialog opens at the current path's folder item when the path resolves to one;
        // otherwise it opens at the dialog's default.
        if (!fCustomPathField->text().isEmpty()) {
            const FolderItem current = GetFolderItemModule::GetFolderItemFromAbsolutePath(fCustomPathField->text());
            if (!current.isNull())
                start = current.path();
        }
        const QString chosen = fw::Dialogs::get().openFile(QStringLiteral("Select the template to open"),
                                                          FileTypes::dialogFilter(QStringLiteral("text/html")), start);
        // A cancelled dialog goes back to Basic and leaves the path field as it was.
        if (chosen.isEmpty()) {
            fw::setState(fBasicBox, true);
            return;
        }
        const FolderItem file(chosen);
        // The path is stored before the file is checked, so a refused file still leaves its path
        // in the field.
        fw::setText(fCustomPathField, Vars::GetFullPath(file));
        // The chosen file is checked on its own: the album's stored template
        // settings change only at the dialog's Save.
        QFile in;
        QString why;
        // A file that cannot be opened throws with the reason. The catch below treats it like any
        // other failure here: the tag message, then back to Basic.
        if (!fileread::open(in, file.path(), &why))
            throw fw::Failure(why.toStdString());
        // The file is decoded and split into template pieces, and templateRefused decides from
        // those pieces whether the file can be used.
        const TemplatePieces pieces = splitTemplate(decodeTemplateText(in.readAll()));
        if (templateRefused(pieces)) {
            fw::Dialogs::get().message(templateRefusalMessage());
            // Back to the built-in template, as the build falls back: kept
            // ticked, the refused file would stop every later Create.
            fw::setState(fBasicBox, true);
        }
    } catch (...) {
        fw::Dialogs::get().message(
            QStringLiteral("The Custom file did not include the correct tags. See the readme for help."));
        fw::setState(fBasicBox, true);
    }
}

void ArrowsPage::templateChosen(bool custom, const QString& colonPath)
{
    // Set without running the handlers: the wizard has chosen the file.
    for (QWidget* c : {static_cast<QWidget*>(fBasicBox), static_cast<QWidget*>(fCustomBox),
                       static_cast<QWidget*>(fCustomPathField)})
        c->blockSignals(true);
    // custom ticks Custom and takes the path; otherwise Basic is ticked and the path is cleared.
    fBasicBox->setChecked(!custom);
    fCustomBox->setChecked(custom);
    fCustomPathField->setText(custom ? colonPath : QString());
    // Signals come back only after all three values are set, so the handlers never see the boxes
    // half switched.
    for (QWidget* c : {static_cast<QWidget*>(fBasicBox), static_cast<QWidget*>(fCustomBox),
                       static_cast<QWidget*>(fCustomPathField)})
        c->blockSignals(false);
}

void ArrowsPage::TemplateButtons_Action()
{
    CustomWiz& wizard = CustomWiz::Show();
    // The page may be destroyed before the wizard reports, and the QPointer then makes the
    // callback do nothing. The choice is read from vars at the moment the callback runs.
    wizard.templateUsed = [page = QPointer<ArrowsPage>(this)] {
        if (page)
            page->templateChosen(vars.CustomBox, vars.CustomPathField);
    };
}

void ArrowsPage::FTPButton_Action()
{
    // Opens the upload settings of the open album and brings that window to the front.
    StartUploadWin& settings = StartUploadWin::forOpenAlbum();
    settings.bringForward();
}

void ArrowsPage::showCustomLogo(const QString& path, QSize size)
{
    // The shown size is the declared size fitted inside the canvas, so the whole logo shows; the
    // declared size goes along for decoding.
    const QSize shown = previewaside::fitted(size, fCreatedCanvas->size());
    // The picture arrives later through the logoPreview lane; the QPointer drops it if the canvas
    // was destroyed in the meantime.
    previewaside::showAt(logoPreview, this, path, size, shown, false,
                         [canvas = QPointer<fw::Canvas>(fCreatedCanvas)](const QImage& logo) {
                             if (canvas)
                                 canvas->setBackdrop(logo);
                         });
}

void ArrowsPage::CustomLogoButton_Action()
{
    CustomLogoWin::openWindow();
}

} // namespace prefs
