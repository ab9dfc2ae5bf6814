// The Add Images window's form, modes, hover help, preview, opening and
// closing. Choosing, dropping and inserting are in addimages_insert.cpp.
#include "import/addimages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "builder/moviesteps.h"
#include "framework/controls.h"
#include "framework/guard.h"
#include "framework/locks.h"
#include "imagelist/imagelist.h"
#include "import/importform.h"
#include "mainwindow/main.h"
#include "platform/movie.h"
#include "platform/picture.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

// Hover help: control name -> the sentence its help line shows.
const std::pair<const char*, const char*> kHoverHelp[] = {
    {"ImageRadio", "Single Image mode - Select advanced options before clicking one of the insert buttons"},
    {"FolderRadio", "Folder mode - Select advanced options (if you want) before clicking the select folder button"},
    {"ImageButton", "This allows you to select an individual image"},
    {"FolderButton", "This will allow you to import a folder of images and return you to the main window"},
    {"Namefield", "This is the path for the location of the image"},
    {"DescField", "The Description area allows you to put a description for each image"},
    {"ICButton", "Insert - Close will insert the current image and close this window"},
    {"INButton", "Insert - Next will insert the image and allow you to select additional images"},
    {"FileNameBox", "Put the image name below the description text"},
    {"FileSizeBox", "Put the image size below the description text"},
    {"FileWHBox", "Put the image width and height below the description text"},
    {"FileTypeBox", "Put the image type below the description text"},
    {"FileCreationDate", "Put the images creation date below the description text"},
    {"CustomBox", "Put Custom text below the description text such as taken by bix"},
    {"CopyBox", "Keep the full size images the same image type as the original"},
    {"SaveBox", "Make the full size image jpeg format (will not change the orginal image)"},
};

} // namespace

// The controls must exist before Event_Open, which checks ImageRadio. The window therefore opens
// in single-image mode, although CreateControls checks FolderRadio.
AddImages::AddImages()
    : SinglePanelWindow(QStringLiteral("Add Single Image, Movie, or Folder of Images and Movies"), 576, 508)
{
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setFixedSize(576, 508);
    CreateControls();
    show();
    Event_Open();
}

// Looks the control's object name up linearly in kHoverHelp. An unknown or empty name gives an
// empty string, which leaves the help line blank.
QString AddImages::hoverHelp(const QString& control)
{
    for (const auto& [name, text] : kHoverHelp)
        if (control == QLatin1String(name))
            return QString::fromLatin1(text);
    return {};
}

void AddImages::CreateControls()
{
    using importform::button;
    using importform::label;
    using importform::makeGrey;
    auto font = [](int px) { return importform::font(px); };
    ImageRadio = new QRadioButton(QStringLiteral("Single Image or Movie"));
    ImageRadio->setFont(font(12));
    fw::place(ImageRadio, this, 12, 12, 170, 20);
    FolderRadio = new QRadioButton(QStringLiteral("Folder of Images"));
    FolderRadio->setFont(font(12));
    // This check comes before the toggled connections are made, so FolderRadio_Action does not run
    // for it.
    FolderRadio->setChecked(true);
    fw::place(FolderRadio, this, 190, 12, 140, 20);
    ImageButton = button(QStringLiteral("Select Individual"), 12);
    fw::place(ImageButton, this, 336, 8, 110, 26);
    FolderButton = button(QStringLiteral("Select Folder"), 12);
    // makeDefault passes over null buttons, so it can run before the insert buttons are made.
    makeDefault(FolderButton);
    fw::place(FolderButton, this, 454, 8, 110, 26);

    InstructionText = label(QStringLiteral("Click the Select Folder or select image to add an image.  You can enter a "
                                       "description  only for individual images.  Move the mouse over any of the "
                                       "options for a better description."),
                        10);
    InstructionText->setWordWrap(true);
    fw::place(InstructionText, this, 12, 40, 552, 32);
    PathCaption = label(QStringLiteral("Path"), 12);
    fw::place(PathCaption, this, 12, 80, 40, 22);
    Namefield = new QLineEdit;
    Namefield->setFont(font(12));
    Namefield->setEnabled(false);
    makeGrey(Namefield);
    fw::place(Namefield, this, 56, 80, 508, 22);
    DescCaption = label(QStringLiteral("Description"), 12);
    fw::place(DescCaption, this, 12, 106, 100, 20);
    // No spell checker here: the platform offers none to a plain text area.
    DescField = new QTextEdit;
    DescField->setFont(font(12));
    DescField->setAcceptRichText(false);
    DescField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fw::place(DescField, this, 12, 126, 320, 176);

    PreviewGroup = new QGroupBox(QStringLiteral("Preview"));
    PreviewGroup->setFont(font(12));
    fw::place(PreviewGroup, this, 360, 110, 204, 188);
    PCanvas = new fw::Canvas;
    PCanvas->setFocusPolicy(Qt::NoFocus);
    fw::place(PCanvas, PreviewGroup, 8, 23, 186, 155);

    CancelButton = button(QStringLiteral("Cancel"), 12);
    fw::place(CancelButton, this, 12, 306, 90, 26);
    ICButton = button(QStringLiteral("Insert - Close"), 12);
    fw::place(ICButton, this, 336, 306, 110, 26);
    INButton = button(QStringLiteral("Insert - Next"), 12);
    // Takes the default from FolderButton. Once Event_Open checks ImageRadio, ImageRadio_Action
    // hands it to ImageButton.
    makeDefault(INButton);
    fw::place(INButton, this, 454, 306, 110, 26);
    // Serves both as the hover help line and as the message line given to the options panel.
    MessageText = label(QString(), 11);
    makeGrey(MessageText);
    fw::place(MessageText, this, 12, 334, 552, 18);

    // Must be created before the help list below, which reads the panel's check boxes.
    Panel = new OptionsPanel(this, OptionsPanel::Form::AddImages, 10, 352, MessageText);

    // toggled fires on both checking and unchecking; the handlers return at once when their radio
    // was unchecked.
    connect(ImageRadio, &QRadioButton::toggled, this, [this] { ImageRadio_Action(); });
    connect(FolderRadio, &QRadioButton::toggled, this, [this] { FolderRadio_Action(); });
    // Queued: these handlers may close (destroy) the window, which must not
    // happen inside the button's own click.
    const std::pair<QPushButton*, void (AddImages::*)()> buttons[] = {
        {CancelButton, &AddImages::CancelButton_Action}, {ImageButton, &AddImages::ImageButton_Action},
        {FolderButton, &AddImages::FolderButton_Action}, {ICButton, &AddImages::ICButton_Action},
        {INButton, &AddImages::INButton_Action}};
    // The handler is copied into its own capture because a structured binding cannot be captured
    // by a lambda in C++17.
    for (auto [b, handler] : buttons)
        connect(b, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); },
                Qt::QueuedConnection);

    // The object names set here are the keys hoverHelp looks up, so each must match an entry of
    // kHoverHelp exactly.
    const std::pair<QWidget*, const char*> helped[] = {
        {ImageRadio, "ImageRadio"}, {FolderRadio, "FolderRadio"}, {ImageButton, "ImageButton"},
        {FolderButton, "FolderButton"}, {Namefield, "Namefield"}, {DescField, "DescField"},
        {ICButton, "ICButton"}, {INButton, "INButton"}, {Panel->FileNameBox, "FileNameBox"},
        {Panel->FileSizeBox, "FileSizeBox"}, {Panel->FileWHBox, "FileWHBox"},
        {Panel->FileTypeBox, "FileTypeBox"}, {Panel->FileCreationDate, "FileCreationDate"},
        {Panel->CustomBox, "CustomBox"}, {Panel->CopyBox, "CopyBox"}, {Panel->SaveBox, "SaveBox"}};
    for (auto [w, n] : helped) {
        w->setObjectName(QString::fromLatin1(n));
        w->setAttribute(Qt::WA_Hover);
        w->installEventFilter(this);
    }
}

bool AddImages::eventFilter(QObject* watched, QEvent* event)
{
    // Enter shows the entered control's help, and Leave clears it. Every event still goes on to
    // the base filter, so nothing is swallowed.
    if (event->type() == QEvent::Enter)
        MessageText->setText(hoverHelp(watched->objectName()));
    else if (event->type() == QEvent::Leave)
        MessageText->clear();
    return fw::Window::eventFilter(watched, event);
}

QPushButton* AddImages::defaultButton() const
{
    // The one drawn as the default: the select button of the mode.
    for (QPushButton* b : {ImageButton, FolderButton, INButton, ICButton})
        if (b && b->isDefault())
            return b;
    // Reached only when no button is marked default; it falls back to the select button of the
    // current mode.
    return ImageRadio->isChecked() ? ImageButton : FolderButton;
}

void AddImages::makeDefault(QPushButton* button)
{
    // A window has one default button: the one Return presses is the one drawn.
    for (QPushButton* b : {ImageButton, FolderButton, INButton, ICButton})
        if (b)
            b->setDefault(b == button);
}

void AddImages::Event_Open()
{
    // Checking ImageRadio fires ImageRadio_Action, which enables the single-image controls before
    // the panel restores its options. A failure is reported with this message.
    fw::guardMessage(QStringLiteral("Error in create code"), [this] {
        placeAtTopOf(Main::instance());
        ImageRadio->setChecked(true);
        Panel->RestoreOptions();
        // Drops are taken only after opening has run.
        setAcceptDrops(true);
    });
}

void AddImages::ImageRadio_Action()
{
    if (!ImageRadio->isChecked())
        return;
    FolderRadio->setChecked(false);
    FolderButton->setEnabled(false);
    ImageButton->setEnabled(true);
    makeDefault(ImageButton);
    INButton->setEnabled(true);
    ICButton->setEnabled(true);
}

void AddImages::FolderRadio_Action()
{
    if (!FolderRadio->isChecked())
        return;
    ImageRadio->setChecked(false);
    FolderButton->setEnabled(true);
    ImageButton->setEnabled(false);
    makeDefault(FolderButton);
    INButton->setEnabled(false);
    ICButton->setEnabled(false);
}

void AddImages::CancelButton_Action()
{
    Close();
}

QString AddImages::CheckAVI(const QString& name)
{
    // The leading :: calls the free function of the same name, not this member.
    return ::CheckAVI(name);
}

bool AddImages::IsaMovie(const FolderItem& file)
{
    return ::IsaMovie(file);
}

QImage AddImages::CreateIndMovie1stFrame(const FolderItem& file)
{
    // With appState.quick at 0 no frame is made, so a movie gets no preview.
    if (appState.quick == 0)
        return {};
    return ::CreateIndMovie1stFrame(file, QString(), FolderItem());
}

void AddImages::Getinfo()
{
    fw::guardMessage(QStringLiteral("An error occured GetInfo2"), [this] {
        // paths is resolved to a file. When it is not found, moveOn drops any preview decode still
        // under way for the earlier file, and the throw is reported by guardMessage.
        const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(paths);
        if (file.isNull()) {
            previews.moveOn();
            throw fw::Failure("the chosen file cannot be found");
        }
        // A movie, which no picture reader opens, shows its first frame.
        const QPointer<AddImages> window(this);
        importform::showUprightPreview(
            previews, this, file, importform::addImagesPreviewSize,
            [&](const QString& path, QSize target) {
                QImage pic;
                // A JPEG (by a case-insensitive MIME type comparison) or quick mode 0 uses the
                // JPEG reader; any other file uses the general reader.
                if (appState.quick == 0 ||
                    imagelist::fileType(file).compare(QLatin1String("image/jpeg"), Qt::CaseInsensitive) == 0)
                    pic = picture::readJpeg(path, target);
                else
                    pic = picture::read(path, target);
                // A movie that no reader opens falls back to its first frame, which is itself null
                // when quick is 0.
                if (pic.isNull() && IsaMovie(file))
                    pic = CreateIndMovie1stFrame(file);
                return pic;
            },
            [window](const importform::Preview& preview) {
                // A null preview leaves the canvas showing whatever it showed before.
                if (!window || preview.image.isNull())
                    return;
                // Resized before the backdrop is set, as in rotation's showOnCanvas, so the
                // preview shows at its own size.
                window->PCanvas->resize(preview.image.size());
                window->PCanvas->setBackdrop(preview.image);
            });
    });
}

