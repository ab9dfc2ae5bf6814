#include "prefsdialog/customarrows.h"

#include "framework/textfit.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/window.h"
#include "mainwindow/main.h"
#include "pages/custompicture.h"
#include "platform/fileread.h"
#include "platform/filetypes.h"
#include "platform/picture.h"
#include "prefsdialog/pages/prefspage.h"
#include "settings/albummodel.h"
#include "settings/albumview.h"
#include "settings/appstate.h"
#include "settings/colonpath.h"
#include "settings/vars.h"

namespace {

// The room an arrow's preview has in the window's row: one of three side by
// side with their gaps, above the buttons. A larger arrow is shown smaller.
constexpr QSize kArrowRoom(160, 200);

// The size the picture at `path` declares, for the reader of the mode (JPEG
// only when movies cannot be read); invalid when it declares none that the
// readers take. Reads only the header.
QSize arrowSize(const QString& path)
{
    const bool jpegOnly = appState.quick == 0;
    return picture::declaresPicture(path, jpegOnly) ? picture::pictureSize(path, jpegOnly) : QSize();
}

} // namespace

CustomArrows::CustomArrows() : QDialog(nullptr)
{
    setWindowTitle(QStringLiteral("Custom Arrows Selection"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(547, 400);
    fw::keepTextsFitted(this);
    const QFont font = prefs::systemFont(12);
    ArrowsGroup = new QGroupBox(QStringLiteral("Custom Arrows"), this);
    ArrowsGroup->setGeometry(13, 4, 525, 129);
    ArrowsGroup->setFont(font);
    auto row = [&](QLabel*& caption, const char* text, int captionTop, QLineEdit*& field, QPushButton*& button,
                   int top) {
        caption = new QLabel(QString::fromLatin1(text), this);
        caption->setGeometry(24, captionTop, 92, 20);
        // Captions end at their fields; a longer one grows to the left.
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field = new QLineEdit(this);
        field->setGeometry(116, top, 325, 20);
        button = new QPushButton(QStringLiteral("Select"), this);
        button->setGeometry(456, top, 69, 20);
        button->setAutoDefault(false);
        for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(field), static_cast<QWidget*>(button)})
            w->setFont(font);
    };
    row(LeftCaption, "Left Arrow:", 33, LeftEditField, LeftButton, 28);
    row(UpCaption, " Up Arrow:", 64, UpeditField, UpButton, 64);
    row(RightCaption, "Right Arrow:", 92, RightEditField, RightButton, 97);
    auto canvas = [this](int left) {
        auto* c = new fw::Canvas(this);
        c->setGeometry(left, 138, 35, 35);
        return c;
    };
    LeftCanvas = canvas(13);
    UpCanvas = canvas(194);
    RightCanvas = canvas(378);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setGeometry(378, 367, 69, 20);
    CancelButton->setAutoDefault(false);
    SaveButton = new QPushButton(QStringLiteral("Save"), this);
    SaveButton->setGeometry(459, 367, 69, 20);
    SaveButton->setDefault(true);
    for (QPushButton* b : {CancelButton, SaveButton})
        b->setFont(font);
    connect(LeftButton, &QPushButton::clicked, this, [this] { LeftButton_Action(); });
    connect(UpButton, &QPushButton::clicked, this, [this] { UpButton_Action(); });
    connect(RightButton, &QPushButton::clicked, this, [this] { RightButton_Action(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Action(); });
}

CustomArrows& CustomArrows::openWindow()
{
    const bool fresh = !exists();
    CustomArrows& w = instance();
    if (fresh) {
        w.show();
        w.Event_Open();
    }
    w.show();
    w.raise();
    w.activateWindow();
    return w;
}

void CustomArrows::Event_Open()
{
    if (Main::exists())
        move(fw::Window::atTopOf(Main::instance().frameGeometry(), frameGeometry().size()));
    fw::guardMessage(QStringLiteral("error in loading custom arrows"), [this] {
        const AlbumModel& m = albumModel;
        if (m.CustomLeftArrow.isEmpty())
            return;
        LeftEditField->setText(m.CustomLeftArrow);
        UpeditField->setText(vars.CustomUpArrow);
        RightEditField->setText(m.CustomRightArrow);
        RightCanvas->resize(m.CustomRightWidth, RightCanvas->height());
        UpCanvas->resize(m.CustomUpWidth, UpCanvas->height());
        LeftCanvas->resize(m.CustomLeftWidth, LeftCanvas->height());
        RightCanvas->resize(RightCanvas->width(), m.CustomRightHeight);
        UpCanvas->resize(UpCanvas->width(), m.CustomUpHeight);
        LeftCanvas->resize(LeftCanvas->width(), m.CustomLeftHeight);
        const std::pair<fw::Canvas*, QString> stored[] = {
            {RightCanvas, m.CustomRightArrow}, {UpCanvas, vars.CustomUpArrow}, {LeftCanvas, m.CustomLeftArrow}};
        for (const auto& [canvas, path] : stored) {
            const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(path);
            if (const QString why = fileread::refusal(file.path()); !why.isEmpty())
                throw fw::Failure(why.toStdString());
            const QSize size = (!file.isNull() && file.Exists()) ? arrowSize(file.path()) : QSize();
            if (!size.isValid())
                throw fw::Failure("a stored custom arrow could not be read");
            showArrow(canvas, file.path(), size);
        }
        relocate();
    });
}

void CustomArrows::choose(fw::Canvas* canvas, QLineEdit* field, const char* filterNames)
{
    const QString chosen = fw::Dialogs::get().openFile(QStringLiteral("Select the arrow picture"),
                                                      FileTypes::dialogFilter(QString::fromLatin1(filterNames)));
    if (chosen.isEmpty())
        return;
    // The build's own check: a file it would refuse is refused now, with the
    // reason it would give.
    if (const QString why = custompicture::refusalWhenChosen(chosen); !why.isEmpty()) {
        fw::Dialogs::get().message(why);
        return;
    }
    const QSize size = arrowSize(chosen);
    if (!size.isValid())
        return;
    showArrow(canvas, chosen, size);
    relocate();
    field->setText(Vars::GetFullPath(FolderItem(chosen)));
}

// The arrow at `path` (of `size`) in `canvas`, at its own size where it fits
// the row, decoded at the size shown: a white stand-in until the preview
// workers have decoded a large one.
void CustomArrows::showArrow(fw::Canvas* canvas, const QString& path, QSize size)
{
    previewaside::Lane& lane = canvas == LeftCanvas ? previews[0] : canvas == UpCanvas ? previews[1] : previews[2];
    const QSize shown = previewaside::fitted(size, kArrowRoom);
    canvas->resize(shown);
    previewaside::showAt(lane, this, path, size, shown, appState.quick != 0,
                         [canvas = QPointer<fw::Canvas>(canvas)](const QImage& pic) {
                             if (canvas)
                                 canvas->setBackdrop(pic);
                         });
}

void CustomArrows::LeftButton_Action()
{
    choose(LeftCanvas, LeftEditField, FileTypes::kImageFilter);
}

void CustomArrows::UpButton_Action()
{
    choose(UpCanvas, UpeditField, FileTypes::kImageFilterNoJpeg2);
}

void CustomArrows::RightButton_Action()
{
    choose(RightCanvas, RightEditField, FileTypes::kImageFilterNoJpeg2);
}

void CustomArrows::relocate()
{
    UpCanvas->move(LeftCanvas->x() + LeftCanvas->width() + 15, UpCanvas->y());
    RightCanvas->move(UpCanvas->x() + UpCanvas->width() + 15, RightCanvas->y());
}

void CustomArrows::SaveButton_Action()
{
    // Each size comes from the file the field names, so a typed path cannot
    // be stored with another picture's size; a field naming no picture is
    // refused as an empty one is.
    QSize sizes[3];
    QString files[3];
    QLineEdit* fields[] = {LeftEditField, UpeditField, RightEditField};
    for (int i = 0; i < 3; ++i) {
        const FolderItem file = fields[i]->text().isEmpty()
            ? FolderItem()
            : GetFolderItemModule::GetFolderItemFromAbsolutePath(fields[i]->text());
        if (!file.isNull() && file.Exists()) {
            // A typed path is checked as a chosen one is.
            if (const QString why = custompicture::refusalWhenChosen(file.path()); !why.isEmpty()) {
                fw::Dialogs::get().message(why);
                return;
            }
            files[i] = file.path();
            sizes[i] = picture::pictureSize(files[i], appState.quick == 0);
        }
        if (!sizes[i].isValid() || sizes[i].isEmpty()) {
            fw::Dialogs::get().message(QStringLiteral("Please Select all of the images") + appState.KCr
                                       + QStringLiteral("Left, Up, and Right Arrows"));
            return;
        }
    }
    AlbumModel& m = albumModel;
    m.CustomLeftArrow = LeftEditField->text();
    vars.CustomUpArrow = UpeditField->text();
    m.CustomRightArrow = RightEditField->text();
    m.CustomRightWidth = sizes[2].width();
    m.CustomUpWidth = sizes[1].width();
    m.CustomLeftWidth = sizes[0].width();
    m.CustomRightHeight = sizes[2].height();
    m.CustomUpHeight = sizes[1].height();
    m.CustomLeftHeight = sizes[0].height();
    // The main window keeps the previews shown here: nothing is read again.
    if (AlbumView* view = albumView()) {
        const fw::Canvas* shown[] = {LeftCanvas, UpCanvas, RightCanvas};
        for (int i = 0; i < 3; ++i)
            view->showCustomArrow(i, shown[i]->backdrop());
    }
    Main::instance().albumChanged();
    closeWindow();
}

void CustomArrows::CancelButton_Action()
{
    closeWindow();
}

void CustomArrows::reject()
{
    // Escape does not press Cancel.
}

void CustomArrows::closeEvent(QCloseEvent* event)
{
    if (ending()) {
        event->accept();
        return;
    }
    // No close box: a close asked for by the window manager is Cancel.
    event->ignore();
    CancelButton_Action();
}

void CustomArrows::closeWindow()
{
    endOnce();
}
