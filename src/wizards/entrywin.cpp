/*
 * The Entry Page Creator window builds a fixed-size form with a title, texts above and below, an
 * image picker with a preview, and link boxes, then fills the picker from the loaded album. On
 * Preview/Create or Return it hands what the form holds to entrypage::create. Picking an image
 * reads the file at the album path with the same index and shows its top-left corner in the
 * preview. Whether the preview has a picture decides whether the page gets an image. A hover
 * helper writes each control's sentence into the message line, and closing calls release() and
 * deletes the window later.
 */
#include "wizards/entrywin.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/locks.h"
#include "import/importform.h"
#include "platform/picture.h"
#include "platform/pictures.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "wizards/wizardform.h"

namespace {

// The preview canvas's size and also the crop taken from the chosen picture, so what is previewed
// is exactly 296 by 163 pixels at most.
constexpr QSize kPreview(296, 163);

QTextEdit* textArea(const QString& text)
{
    auto* t = new QTextEdit;
    t->setFont(importform::font(12));
    // Pasted formatted text arrives as plain text, so only characters reach the page writer.
    t->setAcceptRichText(false);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setPlainText(text);
    return t;
}

// A text area's text with its line breaks as the program's line end.
QString typed(const QTextEdit* t)
{
    // Each '\n' of the editor becomes appState.KCr. For example, "one\ntwo" comes back as "one",
    // KCr, "two", matching the line ends of the program's other texts.
    QString s = t->toPlainText();
    s.replace(QLatin1Char('\n'), appState.KCr);
    return s;
}

} // namespace

EntryWin::EntryWin() : fw::Window(QStringLiteral("Entry Page Creator"), 485, 492)
{
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // The controls below are placed at absolute pixel positions, so the window may not be resized.
    setFixedSize(485, 492);
    CreateControls();
    show();
    // Runs last because it fills ImagePop, which CreateControls must already have made.
    Event_Open();
}

void EntryWin::CreateControls()
{
    using importform::button;
    using importform::label;
    auto font = [](int px) { return importform::font(px); };

    TitleField = new QLineEdit(QStringLiteral("Put a title here"));
    TitleField->setFont(font(12));
    fw::place(TitleField, this, 171, 6, 299, 22);
    AboveBox = importform::checkBox(QStringLiteral("Above Text as Link"), 12);
    fw::place(AboveBox, this, 16, 64, 143, 20);
    AboveField = textArea(QString());
    fw::place(AboveField, this, 171, 40, 299, 75);
    ImagePop = new QComboBox;
    ImagePop->setFont(font(12));
    fw::place(ImagePop, this, 171, 125, 299, 20);
    ImageBox = importform::checkBox(QStringLiteral("Image as Link"), 12);
    ImageBox->setChecked(true);
    fw::place(ImageBox, this, 20, 156, 128, 20);
    BelowField = textArea(QStringLiteral("Click here or on the image above to view the full gallery"));
    fw::place(BelowField, this, 171, 360, 304, 75);
    BelowBox = importform::checkBox(QStringLiteral("Below Text as Link"), 12);
    BelowBox->setChecked(true);
    fw::place(BelowBox, this, 16, 415, 139, 20);
    CancelButton = button(QStringLiteral("Cancel"), 12);
    fw::place(CancelButton, this, 16, 461, 69, 20);
    SaveButton = button(QStringLiteral("Preview/Create"), 12);
    SaveButton->setDefault(true);
    fw::place(SaveButton, this, 347, 461, 128, 20);
    AboveLabel = label(QStringLiteral("Text Above Image"), 12);
    AboveLabel->setWordWrap(true);
    fw::place(AboveLabel, this, 16, 41, 135, 23);
    ImageLabel = label(QStringLiteral("Select an Image"), 12);
    fw::place(ImageLabel, this, 9, 124, 121, 20);
    BelowLabel = label(QStringLiteral("Text Below Image"), 12);
    BelowLabel->setWordWrap(true);
    fw::place(BelowLabel, this, 9, 360, 135, 28);
    PreviewCanvas = new fw::Canvas;
    PreviewCanvas->setFocusPolicy(Qt::NoFocus);
    fw::place(PreviewCanvas, this, 171, 169, kPreview.width(), kPreview.height());
    PreviewGroup = new QGroupBox(QStringLiteral("Preview"));
    PreviewGroup->setFont(font(12));
    fw::place(PreviewGroup, this, 154, 149, 326, 196);
    // The group box is created after the canvas and would otherwise stack over it.
    PreviewGroup->lower(); // a frame around the preview, never over it
    TitleLabel = label(QStringLiteral("Entry Page Window Title"), 12);
    fw::place(TitleLabel, this, 9, 7, 150, 21);
    AlbumNeededText = label(QStringLiteral("You must have an album loaded to be able to select an image."), 11);
    AlbumNeededText->setWordWrap(true);
    fw::place(AlbumNeededText, this, 9, 182, 142, 75);
    MsgText = label(QStringLiteral("You need to import all images first. It is best to make your album first and "
                                   "then as a last step make the entry page."),
                    10);
    MsgText->setWordWrap(true);
    fw::place(MsgText, this, 97, 447, 232, 38);
    FilmCanvas = new fw::Canvas;
    FilmCanvas->setFocusPolicy(Qt::NoFocus);
    FilmCanvas->setBackdrop(res::film2());
    fw::place(FilmCanvas, this, 16, 304, 43, 47);

    QWidget* order[] = {TitleField, AboveBox, AboveField, ImagePop, ImageBox,
                        BelowField, BelowBox, CancelButton, SaveButton};
    // Links each control to the next, starting at i = 1, so Tab walks TitleField, AboveBox and so
    // on through to SaveButton.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Without this, Tab inside a text area inserts a tab character and the chain above stops
    // there.
    AboveField->setTabChangesFocus(true);
    BelowField->setTabChangesFocus(true);

    // The hints share MsgText with the import warning: entering a hinted control replaces the
    // warning with the hint, and leaving empties the line, so the warning does not come back.
    hints_ = new wizardform::HoverHelp(MsgText, this);
    const std::pair<QWidget*, const char*> hinted[] = {
        {TitleField, "This is the window title that goes in the frame of the web browser"},
        {AboveBox, "Check this to show the text above the entry image as a link to your index page"},
        {AboveField, "Enter any text that you want to appear above the entry image"},
        {ImagePop, "Select the image to use as the entry image"},
        {ImageBox, "Check this to make the entry image a link to your index page"},
        {BelowField, "Enter any text that you want to appear below the entry image"},
        {BelowBox, "Check this to make the text below the image a link to the index page"},
        {CancelButton, "Click to cancel and close this window"},
        {SaveButton, "Click this to make any entry page"},
        {PreviewCanvas, "This is a preview of the entry image"},
    };
    for (auto [w, hint] : hinted)
        hints_->add(w, QString::fromLatin1(hint));

    // currentIndexChanged fires for programmatic changes too, which is why Event_Open blocks it
    // while filling the list.
    connect(ImagePop, &QComboBox::currentIndexChanged, this, [this] { ImagePop_Change(); });
    // Queued: Cancel destroys the window, which must not happen inside its own click.
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); }, Qt::QueuedConnection);
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Action(); });
}

QString EntryWin::hintOf(const QWidget* control) const
{
    // A control that was never added gives an empty string, the default value of the hash lookup.
    return hints_->sentenceOf(control);
}

void EntryWin::Event_Open()
{
    const QStringList& contents = albumModel.contents;
    // With no album contents the picker stays empty, the preview never gets a picture, and
    // choice() reports image -1.
    if (contents.isEmpty()) {
        fw::Dialogs::get().message(QStringLiteral("Import all of your images first") + appState.KCr
                                   + QStringLiteral("No images will be available to use as the entry image"));
        return;
    }
    // Filled without a choice: the preview, and with it the page's image,
    // comes only from a pick of the user's.
    const QSignalBlocker quiet(ImagePop);
    // Names come from contents, while ImagePop_Change reads paths at the same index, so both lists
    // are taken as parallel.
    for (int i = 0; i < albumModel.contents.size(); ++i)
        ImagePop->addItem(albumModel.contents.at(i));
    // Adding the first item selects it; -1 undoes that, so nothing is previewed until the user
    // picks.
    ImagePop->setCurrentIndex(-1);
}

void EntryWin::ImagePop_Change()
{
    // The throws below end the lambda and leave the report to fw::guardMessage under this heading.
    fw::guardMessage(QStringLiteral("Error in ImagePop"), [this] {
        const int i = ImagePop->currentIndex();
        // -1 occurs when the selection is cleared, as Event_Open does.
        if (i < 0)
            return;
        // Guards against paths being shorter than the list shown, for example after the album
        // changed while the window was open.
        if (i >= albumModel.paths.size())
            throw fw::Failure("the image is no longer in the album");
        const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.paths.at(i));
        if (file.isNull())
            throw fw::Failure("the image file cannot be found");
        // The reader is chosen by appState.quick: 0 uses the JPEG reader, any other value the
        // general one.
        const QImage pic = appState.quick == 0 ? picture::readJpeg(file.path()) : picture::read(file.path());
        // An unreadable file returns quietly and leaves the preview as it was.
        if (pic.isNull())
            return;
        // Unscaled, from the top-left corner: only what the canvas shows is kept.
        PreviewCanvas->setBackdrop(pic.copy(QRect(QPoint(0, 0), kPreview).intersected(pic.rect())));
    });
}

entrypage::Choice EntryWin::choice() const
{
    entrypage::Choice c;
    c.title = TitleField->text();
    c.above = typed(AboveField);
    c.below = typed(BelowField);
    c.aboveLink = AboveBox->isChecked();
    c.imageLink = ImageBox->isChecked();
    c.belowLink = BelowBox->isChecked();
    // The page's image is the selected index only once a preview is showing; an empty preview
    // means no image block.
    c.image = PreviewCanvas->backdrop().isNull() ? -1 : ImagePop->currentIndex();
    return c;
}

void EntryWin::SaveButton_Action()
{
    // The choice is read afresh on each press, so edits made after an earlier Preview/Create are
    // included.
    entrypage::create(choice());
}

void EntryWin::CancelButton_Action()
{
    // Goes through closeEvent, which disposes of the window.
    close();
}

EntryWin& EntryWin::Show()
{
    // instance() builds the window when none exists, whose constructor shows it; bringForward then
    // raises either one.
    EntryWin& w = instance();
    w.bringForward();
    return w;
}

void EntryWin::closeEvent(QCloseEvent* event)
{
    event->accept();
    // release() drops the single instance, so the next Show() builds a fresh window instead of
    // reaching this one.
    release();
    // Deleted later, not at once, because the close may come from inside this window's own event
    // handling.
    deleteLater();
}

void EntryWin::keyPressEvent(QKeyEvent* event)
{
    // Return presses Preview/Create; Escape closes nothing. The text areas
    // keep Return for a new line and never pass it here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SaveButton_Action();
        return;
    }
    // Swallowed so the base window's handling does not act on Escape.
    if (event->key() == Qt::Key_Escape)
        return;
    fw::Window::keyPressEvent(event);
}
