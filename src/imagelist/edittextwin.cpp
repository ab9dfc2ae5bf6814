/*
 * A modal text editor over vars.tmpEditText. Event_Open, run from the constructor, loads that text
 * into TextField. When the picture named in the main window's PathText can be parsed, it also
 * fills and shows the Exif/IPTC pop-up. The Insert buttons put a marker at the caret. Save & Close
 * and Apply To All write the text back to vars.tmpEditText, and Close leaves it as it was; each
 * ends the modal run through finish. A caller sets vars.tmpEditText, calls ShowModal and reads
 * vars.tmpEditText afterwards.
 */
#include "imagelist/edittextwin.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include "framework/guard.h"
#include "framework/locks.h"
#include "framework/modal.h"
#include "imagelist/imagelist.h"
#include "imagelist/toallwindow.h"
#include "mainwindow/main.h"
#include "metadata/iptcpicture.h"
#include "settings/colonpath.h"
#include "settings/vars.h"

namespace {

// The pop-up's items and the markers they insert, by index.
struct MarkerItem {
    const char* item;
    const char* marker;
};
// descriptionMarker indexes this table by the pop-up's current index, so the pop-up items and the
// table rows must stay in the same order.
constexpr MarkerItem kMarkers[] = {
    {"File Name", "<!--PellivoFileName-->"},
    {"File Size", "<!--PellivoFileSize-->"},
    {"Image Height ", "<!--PellivoImgHeight-->"},
    {"Image Width", "<!--PellivoImgWidth-->"},
    {"File Type", "<!--PellivoFileType-->"},
    {"Creation Date", "<!--PellivoCreationDate-->"},
    {"File Name without extension", "<!--PellivoFileNameNoExtension-->"},
};

QPushButton* button(const QString& caption)
{
    auto* b = new QPushButton(caption);
    // With autoDefault off, a button that takes the focus does not become the window's default
    // button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

EditTextWin::EditTextWin() : fw::Window(QStringLiteral("Edit Text Window"), 566, 392)
{
    // No close box: the window closes through its buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setMinMax(64, 64);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);

    exifText = new QLabel(QStringLiteral("Exif / IPTC"));
    fw::place(exifText, this, 20, 12, 72, 20, QStringLiteral("LT"));
    exifpop = new QComboBox;
    fw::place(exifpop, this, 94, 10, 150, 22, QStringLiteral("LT"));
    EXIFinsertButton = button(QStringLiteral("Insert"));
    fw::place(EXIFinsertButton, this, 250, 10, 60, 22, QStringLiteral("LT"));
    // The Exif row starts hidden; Event_Open shows it only when the picture's fields were read.
    for (QWidget* w : {static_cast<QWidget*>(exifText), static_cast<QWidget*>(exifpop),
                       static_cast<QWidget*>(EXIFinsertButton)})
        w->hide();

    MarkerPop = new QComboBox;
    for (const MarkerItem& m : kMarkers)
        MarkerPop->addItem(QString::fromLatin1(m.item));
    MarkerPop->setCurrentIndex(0);
    fw::place(MarkerPop, this, 316, 10, 164, 22, QStringLiteral("TR"));
    InsertButton = button(QStringLiteral("Insert"));
    fw::place(InsertButton, this, 486, 10, 60, 22, QStringLiteral("TR"));

    TextField = new QTextEdit;
    TextField->setAcceptRichText(false);
    TextField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fw::place(TextField, this, 20, 41, 526, 316, QStringLiteral("LTRB"));

    CloseButton = button(QStringLiteral("Close"));
    fw::place(CloseButton, this, 20, 364, 90, 22, QStringLiteral("LB"));
    ToAllButton = button(QStringLiteral("Apply To All Images"));
    ToAllButton->setToolTip(QStringLiteral("Apply short or long description to all images"));
    fw::place(ToAllButton, this, 150, 364, 160, 22, QStringLiteral("B"));
    SaveCloseButton = button(QStringLiteral("Save && Close"));
    fw::place(SaveCloseButton, this, 436, 364, 110, 22, QStringLiteral("RB"));

    connect(InsertButton, &QPushButton::clicked, this, [this] { InsertButton_Action(); });
    connect(EXIFinsertButton, &QPushButton::clicked, this, [this] { EXIFinsertButton_Action(); });
    connect(SaveCloseButton, &QPushButton::clicked, this, [this] { SaveCloseButton_Action(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButton_Action(); });
    connect(ToAllButton, &QPushButton::clicked, this, [this] { ToAllButton_Action(); });
    setTabOrder(TextField, SaveCloseButton);
    // The text and the pop-up are filled while the window is built, from vars.tmpEditText as it is
    // at this point.
    Event_Open();
}

QString EditTextWin::descriptionMarker(int index)
{
    // An index out of range, such as -1 for an empty pop-up, gives an empty marker, and inserting
    // it changes nothing.
    if (index < 0 || index >= int(std::size(kMarkers)))
        return {};
    return QString::fromLatin1(kMarkers[index].marker);
}

QString EditTextWin::exifMarker(const QString& name)
{
    // The name "Model" gives "<!--EXIF...Model-->".
    return QStringLiteral("<!--EXIF...") + name + QStringLiteral("-->");
}

void EditTextWin::Event_Open()
{
    CurrentPicFile = {};
    // The picture is the one whose path the main window shows; without a main window there is none
    // and the Exif row stays hidden.
    if (Main::exists())
        CurrentPicFile = GetFolderItemModule::GetFolderItemFromAbsolutePath(Main::instance().PathText->text());
    if (!CurrentPicFile.isNull()) {
        // A file that moved or cannot be read gives no field markers; the
        // text is edited all the same.
        std::optional<MetaDictionary> fields;
        try {
            IPTCpicture reader;
            fields = reader.Parse(CurrentPicFile.path());
        } catch (...) {
            fields.reset();
        }
        if (fields) {
            // The pop-up lists the parsed dictionary's keys, and EXIFinsertButton inserts the
            // marker of the chosen key.
            exifpop->addItems(fields->keys());
            exifText->show();
            exifpop->show();
            EXIFinsertButton->show();
        }
    }
    imagelist::setAreaText(TextField, vars.tmpEditText);
}

void EditTextWin::insertAtCaret(const QString& marker)
{
    QTextCursor c = TextField->textCursor();
    // The marker goes at the selection's start. setPosition drops the selection, so selected text
    // is kept and the marker goes before it. The caret then sits right after the marker: 22
    // characters inserted at 10 leave it at 32.
    const int p = c.selectionStart();
    c.setPosition(p);
    c.insertText(marker);
    c.setPosition(p + int(marker.size()));
    TextField->setTextCursor(c);
}

void EditTextWin::InsertButton_Action()
{
    insertAtCaret(descriptionMarker(MarkerPop->currentIndex()));
}

void EditTextWin::EXIFinsertButton_Action()
{
    // With no item chosen the marker is built from an empty name.
    insertAtCaret(exifMarker(exifpop->currentIndex() < 0 ? QString() : exifpop->currentText()));
}

void EditTextWin::SaveCloseButton_Action()
{
    // Only this button and Apply To All write the text back; Close leaves vars.tmpEditText as the
    // caller set it.
    vars.tmpEditText = imagelist::areaText(TextField);
    finish();
}

void EditTextWin::CloseButton_Action()
{
    finish();
}

void EditTextWin::ToAllButton_Action()
{
    fw::guardMessage(QStringLiteral("The text could not be applied to all images."), [this] {
        vars.tmpEditText = imagelist::areaText(TextField);
        // Closed first: the window it was opened over, the main window or a
        // modal one, decides how the apply-to-all window opens.
        finish();
        ToAllWindow::Show();
    });
}

void EditTextWin::ShowModal()
{
    fw::showModal(*this);
}

void EditTextWin::finish()
{
    endOnce();
}

void EditTextWin::closeEvent(QCloseEvent* event)
{
    // A close from the window system (there is no close box) is "Close".
    event->ignore();
    CloseButton_Action();
}
