/*
 * Builds the page colours page: a background picture path with Select and Remove buttons, five
 * colour rows of swatch and picker, and a preview area. In the preview, sample texts sit on the
 * background colour, or a tiled background picture is shown. Picked colours go to pending strings
 * in the main window; bind copies the stored vars into them at load and back at save. The stored
 * settings therefore change only at commit. A background picture is read through readBackground
 * and tiled to the preview canvas, and its path is kept in the disabled path field, which is what
 * the save stores.
 */
#include "prefsdialog/pages/colourspage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "framework/dialogs.h"
#include "platform/picture.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/swatch.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "platform/filetypes.h"

namespace prefs {

// Covers the given size with copies of the picture from the top left. For example, a 100 by 100
// picture on 230 by 125 is drawn at x 0, 100 and 200 and at y 0 and 100: six copies, clipped at
// the edges. A picture with no area gives plain white.
QImage tiled(const QImage& picture, QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    // A picture without width or height would never move the next copy on.
    if (picture.width() <= 0 || picture.height() <= 0)
        return out;
    QPainter p(&out);
    // With <=, a copy is also drawn starting exactly on the far edge; it lies wholly outside the
    // image and changes nothing.
    for (int x = 0; x <= size.width(); x += picture.width())
        for (int y = 0; y <= size.height(); y += picture.height())
            p.drawImage(QPoint(x, y), picture);
    return out;
}

namespace {

// The picture reader of the current mode: every format the program reads, or
// JPEG only while movies cannot be read.
QImage readBackground(const QString& path)
{
    return appState.quick != 0 ? picture::read(path) : picture::readJpeg(path);
}

} // namespace

ColoursPage::ColoursPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    PagePropertiesGroup = at(new QGroupBox(QStringLiteral("Page Properties")), 150, 35, 590, 201);
    PagePropertiesGroup->setFont(systemFont(12));
    QWidget* g = PagePropertiesGroup;
    label(QStringLiteral("Background Image:"), 162, 62, 130, 20, 0, g);
    iBGImagePath = at(new QLineEdit, 296, 60, 250, 22, g);
    iBGImagePath->setEnabled(false);
    BGImageButton = at(new QPushButton(QStringLiteral("Select")), 552, 60, 80, 22, g);
    RemoveBGButton = at(new QPushButton(QStringLiteral("Remove")), 638, 60, 80, 22, g);

    struct Row {
        const char* caption;
        Swatch** swatch;
        QPushButton** button;
        const char* name;
    };
    const Row rows[] = {{"Background Color:", &BGRectangle, &BGButton, "BGButton"},
                        {"Text Color:", &tcRectangle, &TCButton, "TCButton"},
                        {"Link Color:", &linkRectangle, &LinkButton, "LinkButton"},
                        {"Visited Link Color:", &vlinkRectangle, &VlinkButton, "VlinkButton"},
                        {"Active Link Color:", &alinkRectangle, &ALinkButton, "ALinkButton"}};
    // Rows start at 94 and step 27, giving tops 94, 121, 148, 175 and 202, with each button one
    // pixel above its swatch.
    int y = 94;
    for (const Row& r : rows) {
        label(QString::fromLatin1(r.caption), 162, y, 130, 20, 0, g);
        *r.swatch = at(new Swatch, 296, y, 50, 20, g);
        *r.button = at(new QPushButton(QStringLiteral("Select color")), 356, y - 1, 110, 22, g);
        (*r.button)->setObjectName(QString::fromLatin1(r.name));
        y += 27;
    }

    // The colour preview that sits behind the four sample labels. It starts hidden and is shown
    // when no background picture is in use; BGCanvas, at nearly the same place, shows the picture.
    MainBGRectangle = at(new Swatch, 162, 250, 230, 130);
    MainBGRectangle->hide();
    auto sample = [&](const char* text, int top) {
        // Each sample is a child of the preview, 100 wide and centred, with the samples 30 pixels
        // apart.
        auto* l = new QLabel(QString::fromLatin1(text), MainBGRectangle);
        l->setGeometry(65, top, 100, 20);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(systemFont());
        return l;
    };
    BGText = sample("Text", 8);
    BGLinkText = sample("Links", 38);
    BGVlinkText = sample("Visited Links", 68);
    BGALinkText = sample("Active Links", 98);
    BGCanvas = at(new fw::Canvas, 162, 257, 230, 125);

    connect(BGButton, &QPushButton::clicked, this, [this] { BGButton_Action(); });
    connect(TCButton, &QPushButton::clicked, this, [this] { TCButton_Action(); });
    connect(LinkButton, &QPushButton::clicked, this, [this] { LinkButton_Action(); });
    connect(VlinkButton, &QPushButton::clicked, this, [this] { VlinkButton_Action(); });
    connect(ALinkButton, &QPushButton::clicked, this, [this] { ALinkButton_Action(); });
    connect(BGImageButton, &QPushButton::clicked, this, [this] { BGImageButton_Action(); });
    connect(RemoveBGButton, &QPushButton::clicked, this, [this] { RemoveBGButton_Action(); });
    // A press on a swatch is a press of its button.
    const std::pair<Swatch*, QPushButton*> presses[] = {{BGRectangle, BGButton}, {tcRectangle, TCButton},
                                                        {linkRectangle, LinkButton}, {vlinkRectangle, VlinkButton},
                                                        {alinkRectangle, ALinkButton}, {MainBGRectangle, BGButton}};
    // MainBGRectangle is in the list too, so a press on the colour preview opens the background
    // colour picker.
    for (auto [swatch, button] : presses)
        swatch->onMouseDown = [button](QPoint) {
            button->click();
            return false;
        };

    win.hover(BGImageButton, QStringLiteral("Select a background image for your html pages (this is optional). If this "
                                            "image is smaller than the web browser viewing it then the image will be "
                                            "tiled"));
    win.hover(iBGImagePath, QStringLiteral("This the physical path to the selected background image"));
    win.hover(BGButton, QStringLiteral("Click to select a new background color for your html pages"));
    win.hover(TCButton, QStringLiteral("Click to select a new text color"));
    win.hover(LinkButton, QStringLiteral("Click to select a new hyperlink text color"));
    win.hover(ALinkButton, QStringLiteral("Click to select a acitve hyperlink text color. These are links to the page "
                                          "that the user is viewing."));
    win.hover(BGRectangle, QStringLiteral("This is a preview of the current text color"));
    win.hover(tcRectangle, QStringLiteral("This is the current hyperlink text color"));
    win.hover(linkRectangle, QStringLiteral("Preview the visited hyperlink text color"));
}

void ColoursPage::bind(BindingTable& t)
{
    t.special(QStringLiteral("iBGImagePath"), QStringLiteral("vars.BGIMagePath"), Reading::Text, StepBGImage,
              SlotPage0,
              [this] {
                  // A blank or space-only path shows the colour preview instead of loading a
                  // picture.
                  if (!vars.BGIMagePath.trimmed().isEmpty())
                      LoadBGImage();
                  else
                      MainBGRectangle->show();
                  // Set after LoadBGImage, whose showPicture writes the full-path form; this puts
                  // back the stored text exactly as it was.
                  iBGImagePath->setText(vars.BGIMagePath);
              },
              [this] { vars.BGIMagePath = iBGImagePath->text(); }, [] { return vars.BGIMagePath; });

    struct Colour {
        const char* property;
        const char* setting;
        QString* pending;
        QString* stored;
        Swatch* swatch;
        QLabel* sample;
    };
    // The background row has no sample label; its colour fills the preview instead.
    const Colour colours[] = {
        {"iBGColor", "vars.BGColor", &win.iBGColor, &vars.BGColor, BGRectangle, nullptr},
        {"iTextPrefColor", "vars.TextPrefColor", &win.iTextPrefColor, &vars.TextPrefColor, tcRectangle, BGText},
        {"iLinkColor", "vars.LinkColor", &win.iLinkColor, &vars.LinkColor, linkRectangle, BGLinkText},
        {"iVlinkColor", "vars.VlinkColor", &win.iVlinkColor, &vars.VlinkColor, vlinkRectangle, BGVlinkText},
        {"iALinkColor", "vars.ALinkColor", &win.iALinkColor, &vars.ALinkColor, alinkRectangle, BGALinkText},
    };
    // Loading copies each stored colour into its pending string and paints the swatch and sample.
    // Saving copies the pending string back to the stored one.
    for (const Colour& c : colours) {
        t.special(QString::fromLatin1(c.property), QString::fromLatin1(c.setting), Reading::Colour, StepColours,
                  SlotPage0,
                  [this, c] {
                      *c.pending = *c.stored;
                      const QColor colour = colourOf(*c.stored);
                      c.swatch->setFillColor(colour);
                      if (c.sample)
                          setTextColour(c.sample, colour);
                      else
                          MainBGRectangle->setFillColor(colour);
                  },
                  [c] { *c.stored = *c.pending; }, [c] { return *c.stored; });
    }
}

// ---- colour pickers ----

void ColoursPage::BGButton_Action()
{
    // The background picker starts from the stored colour, not the pending one.
    QColor colour = colourOf(vars.BGColor);
    if (!fw::Dialogs::get().pickColor(colour, QStringLiteral("pick a color")))
        return;
    win.iBGColor = colourText(colour);
    BGRectangle->setFillColor(colourOf(win.iBGColor));
    // The preview changes only while no background picture path is set; with a picture, the new
    // colour shows on its swatch alone.
    if (iBGImagePath->text().isEmpty()) {
        MainBGRectangle->show();
        MainBGRectangle->setFillColor(colourOf(win.iBGColor));
        showSamples();
    }
}

// Shared by the four text colour buttons. It starts from the pending colour, and a cancel changes
// nothing.
void ColoursPage::pickTextColour(QString& pending, Swatch* swatch, QLabel* sample)
{
    QColor colour = colourOf(pending);
    if (!fw::Dialogs::get().pickColor(colour, QStringLiteral("pick a color")))
        return;
    pending = colourText(colour);
    swatch->setFillColor(colourOf(pending));
    setTextColour(sample, colourOf(pending));
    showSamples();
}

void ColoursPage::TCButton_Action()
{
    pickTextColour(win.iTextPrefColor, tcRectangle, BGText);
}

void ColoursPage::LinkButton_Action()
{
    pickTextColour(win.iLinkColor, linkRectangle, BGLinkText);
}

void ColoursPage::VlinkButton_Action()
{
    pickTextColour(win.iVlinkColor, vlinkRectangle, BGVlinkText);
}

void ColoursPage::ALinkButton_Action()
{
    pickTextColour(win.iALinkColor, alinkRectangle, BGALinkText);
}

void ColoursPage::showSamples()
{
    // All four samples are made visible and repainted, not only the one picked.
    for (QLabel* l : {BGText, BGLinkText, BGVlinkText, BGALinkText}) {
        l->setVisible(true);
        l->update();
    }
}

// ---- background picture ----

void ColoursPage::showPicture(const QImage& picture, const QString& colonPath)
{
    // The picture is tiled to the canvas's current size, and the colour preview is hidden so the
    // picture shows.
    BGCanvas->setBackdrop(tiled(picture, BGCanvas->size()));
    MainBGRectangle->hide();
    // The field gets the path from Vars::GetFullPath, and the save stores that form.
    iBGImagePath->setText(colonPath);
}

void ColoursPage::BGImageButton_Action()
{
    try {
        // Asks again after each file that does not read as a picture; only a cancel or a readable
        // picture ends the loop.
        for (;;) {
            const QString chosen = fw::Dialogs::get().openFile(
                QStringLiteral("Select a background image"), FileTypes::dialogFilter(QLatin1String(FileTypes::kImageFilter)));
            if (chosen.isEmpty())
                return;
            const QImage pic = readBackground(chosen);
            if (pic.isNull()) {
                fw::Dialogs::get().message(QStringLiteral("Not an image file"));
                continue;
            }
            showPicture(pic, Vars::GetFullPath(FolderItem(chosen)));
            return;
        }
    } catch (...) {
        // A failure keeps what was done; the dialog goes on.
    }
}

void ColoursPage::RemoveBGButton_Action()
{
    // Clears the path, so a later save stores no background picture, and blanks the canvas. The
    // colour preview stays as it was.
    iBGImagePath->setText(QString());
    BGCanvas->setBackdrop(QImage());
}

void ColoursPage::LoadBGImage()
{
    try {
        const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(vars.BGIMagePath);
        // A path naming no existing file leaves the preview as it was, with no message.
        if (file.isNull() || !file.Exists())
            return;
        const QImage pic = readBackground(file.path());
        // An existing file that does not read as a picture in the current mode's formats brings a
        // message and leaves the preview unchanged.
        if (pic.isNull()) {
            fw::Dialogs::get().message(QStringLiteral("Not a Valid BackGround image file"));
            return;
        }
        showPicture(pic, Vars::GetFullPath(file));
    } catch (...) {
        // Only the preview is at stake: the setting keeps its path.
    }
}

} // namespace prefs
