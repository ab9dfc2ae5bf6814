// The custom template wizard's form, placement and sizing, Select, Cancel
// and closing. The tiles are in customwiz_tiles.cpp, the check, save and
// preview in customwiz_save.cpp.
#include "wizards/customwiz.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "platform/fileread.h"
#include "framework/locks.h"
#include "import/importform.h"
#include "mainwindow/main.h"
#include "pages/template.h"
#include "platform/filetypes.h"
#include "platform/pictures.h"
#include "settings/vars.h"
#include "wizards/wizardform.h"

namespace {

// The line end a page uses first; a page without one gets the text area's.
QString lineEndOf(const QString& text)
{
    // Finds the first CR or LF and reads the line end from there: "a\r\nb" gives "\r\n", "a\rb"
    // gives "\r", "a\nb" gives "\n", and text with no line end gives "\n".
    const qsizetype i = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (i < 0)
        return QStringLiteral("\n");
    if (text.at(i) == QLatin1Char('\n'))
        return QStringLiteral("\n");
    return i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? QStringLiteral("\r\n") : QStringLiteral("\r");
}

// The page's name without the page extensions, wherever they stand in it.
QString baseName(QString name)
{
    // Every occurrence is removed, case-insensitively, so "Page.HTML" gives "Page". ".html" is
    // removed before ".htm" so that "page.html" gives "page" and not "pagel".
    for (const char* ext : {".html", ".htm", ".shtml", ".asp", ".php"})
        name.remove(QLatin1String(ext), Qt::CaseInsensitive);
    return name;
}

} // namespace

// Event_Open runs once the window is shown, so it sizes the page area from the shown window's real
// size. opened_ is set only after that, so resizes from setMinMax and show() don't run
// Event_Resized first.
CustomWiz::CustomWiz() : fw::Window(QStringLiteral("Custom Template Wizard"), 665, 470)
{
    Layout();
    CreateControls();
    // The minimum lies above the opening height; Qt holds every window to its
    // minimum, so the wizard opens 500 pixels high.
    setMinMax(600, 500, 32000, 32000);
    show();
    Event_Open();
    opened_ = true;
}

void CustomWiz::Layout()
{
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
}

void CustomWiz::CreateControls()
{
    using importform::button;
    using importform::label;
    // Tile i and bevel button i share pictures[i], so both rows keep the same order: title, head,
    // body, header, table, footer.
    const QImage pictures[6] = {res::twtitle(), res::twhead(), res::twbody(),
                                res::twheader(), res::twtable(), res::twfooter()};
    fw::Canvas** tileSlots[6] = {&QTitle, &QHead, &Qbody, &QHeader, &QTable, &QFooter};
    // The tiles are 100 wide and about 107 apart, all in one row at y 60.
    const int tileLefts[6] = {5, 113, 220, 332, 438, 546};
    for (int i = 0; i < 6; ++i) {
        auto* c = new fw::Canvas;
        c->setFocusPolicy(Qt::NoFocus);
        c->setBackdrop(pictures[i]);
        fw::place(c, this, tileLefts[i], 60, 100, 25);
        *tileSlots[i] = c;
    }
    Step1text = label(QStringLiteral("1. Select the html file to make into the template:"), 11);
    fw::place(Step1text, this, 19, 13, 270, 19);
    OpenButton = button(QStringLiteral("Select"), 11);
    fw::place(OpenButton, this, 295, 12, 69, 20);
    VCUButton = button(QStringLiteral("Create, and Use Template"), 12);
    VCUButton->setDefault(true);
    fw::place(VCUButton, this, 442, 437, 208, 25, QStringLiteral("RB"));
    CancelButton = button(QStringLiteral("Cancel"), 12);
    fw::place(CancelButton, this, 10, 437, 65, 25, QStringLiteral("LB"));
    // Holds the loaded page's full path, which OpenButton_Action sets. It is never shown.
    PagePathField = new QLineEdit;
    PagePathField->setFont(importform::font(8));
    fw::place(PagePathField, this, 514, 12, 43, 18);
    PagePathField->hide();
    // The help line: the HoverHelp below writes each control's sentence here.
    HiddenText = label(QString(), 11);
    HiddenText->setWordWrap(true);
    HiddenText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fw::place(HiddenText, this, 20, 92, 586, 28);
    VCButton = button(QStringLiteral("Create Template"), 12);
    fw::place(VCButton, this, 312, 437, 118, 25, QStringLiteral("RB"));
    PreviewButton = button(QStringLiteral("Preview"), 12);
    fw::place(PreviewButton, this, 233, 437, 70, 25, QStringLiteral("RB"));
    Step2text = label(QStringLiteral("2. Drag the tag below into the html file (move the mouse over the tags for "
                                     "more information)"),
                      11);
    fw::place(Step2text, this, 24, 39, 514, 15);

    fw::BevelButton** bevelSlots[6] = {&TitleBevel, &HeadBevel, &BodyBevel, &HeaderBevel, &TableBevel, &FooterBevel};
    const QRect bevelRects[6] = {{13, 74, 100, 30}, {121, 75, 102, 29}, {227, 75, 102, 29},
                                 {339, 75, 102, 29}, {450, 75, 102, 29}, {559, 75, 102, 29}};
    // These buttons get the tiles' pictures but are created hidden.
    for (int i = 0; i < 6; ++i) {
        auto* b = new fw::BevelButton;
        b->setPicture(pictures[i]);
        b->setFont(importform::font(12));
        b->setFocusPolicy(Qt::NoFocus);
        const QRect& r = bevelRects[i];
        fw::place(b, this, r.x(), r.y(), r.width(), r.height());
        b->hide();
        *bevelSlots[i] = b;
    }

    // Plain text only, so a drop or a paste stays the page's text.
    PageField = new QPlainTextEdit;
    PageField->setFont(importform::font(12));
    PageField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PageField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PageField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PageField->setTabChangesFocus(true);
    fw::place(PageField, this, 13, 116, 637, 309);

    // Each setTabOrder links one pair, so Tab runs Select, Create and Use, Cancel, Create,
    // Preview, then the page text.
    QWidget* order[] = {OpenButton, VCUButton, CancelButton, VCButton, PreviewButton, PageField};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // help_ must exist before CreateTiles, which adds the six tile sentences to it.
    help_ = new wizardform::HoverHelp(HiddenText, this);
    help_->add(OpenButton, QStringLiteral("This is the first step to creating a template by selecting the html "
                                          "file to use as a reference"));
    help_->add(VCUButton, QStringLiteral("This will save the template as the currently used template"));
    help_->add(VCButton, QStringLiteral("This will create the template, but will not make it the currently used "
                                        "template"));
    help_->add(PreviewButton, QStringLiteral("This will create an album using the proposed template. You need to "
                                             "have some images imported and have selected an output folder."));
    help_->add(CancelButton, QStringLiteral("This will close the custom template wizard"));
    // Needs the six tile canvases made above, since it wires their presses and hover sentences.
    CreateTiles();

    // Connected directly, unlike the buttons below: Select only loads a page and never closes the
    // window.
    connect(OpenButton, &QPushButton::clicked, this, [this] { OpenButton_Action(); });
    // Queued: these may close (destroy) the window, which must not happen
    // inside the button's own click.
    const std::pair<QPushButton*, void (CustomWiz::*)()> closing[] = {
        {CancelButton, &CustomWiz::CancelButton_Action}, {VCButton, &CustomWiz::VCButton_Action},
        {VCUButton, &CustomWiz::VCUButton_Action}, {PreviewButton, &CustomWiz::PreviewButton_Action}};
    // The init-capture copies the member pointer into the lambda. A structured binding can't be
    // captured by name before C++20.
    for (auto [b, handler] : closing)
        connect(b, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); },
                Qt::QueuedConnection);
}

QString CustomWiz::hoverSentence(const QWidget* control) const
{
    return help_->sentenceOf(control);
}

void CustomWiz::Event_Open()
{
    placeAtTopOf(Main::instance());
    // The page area fills the window less fixed margins. With the 500-pixel opening height it is
    // 300 high here, while Event_Resized uses 170 and makes it 330.
    PageField->resize(width() - 10, height() - 200);
}

void CustomWiz::Event_Resized()
{
    PageField->resize(width() - 10, height() - 170);
}

void CustomWiz::resizeEvent(QResizeEvent* event)
{
    fw::Window::resizeEvent(event);
    // Skipped until construction has finished.
    if (opened_)
        Event_Resized();
}

void CustomWiz::OpenButton_Action()
{
    const QString chosen = fw::Dialogs::get().openFile(QStringLiteral("Select the html file to make into the template"),
                                                       FileTypes::dialogFilter(QStringLiteral("text/html")));
    // An empty result means the file dialog was cancelled, and nothing changes.
    if (chosen.isEmpty())
        return;
    // Each Failure is thrown before the text area or fields are touched, so a page that can't be
    // opened or read leaves the previous page and filename in place.
    fw::guardMessage(QStringLiteral("Error in InButton2"), [&] {
        QFile in;
        QString why;
        if (!fileread::open(in, chosen, &why))
            throw fw::Failure(why.toStdString());
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            throw fw::Failure("the page cannot be read");
        QString text = decodeTemplateText(bytes);
        // Taken before the line ends are unified below, so pageText can write the page back with
        // its own line end.
        lineEnd_ = lineEndOf(text);
        // The text area keeps one kind of line end; the page's own comes
        // back when it is saved.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Runs after the "\r\n" replacement: in the other order each CRLF would become two
        // newlines.
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        PageField->setPlainText(text);
        const FolderItem file(chosen);
        PagePathField->setText(Vars::GetFullPath(file));
        // The saves build their suggested names from this, e.g. "index" gives
        // "index_template.html".
        filename = baseName(file.Name());
    });
}

void CustomWiz::CancelButton_Action()
{
    close();
}

CustomWiz& CustomWiz::Show()
{
    CustomWiz& w = instance();
    w.bringForward();
    return w;
}

void CustomWiz::closeEvent(QCloseEvent* event)
{
    if (previewing_) {
        // The preview's build runs inside this window's handler: the window
        // goes once the album's template is back.
        closeWanted_ = true;
        // Ignoring the event keeps the window open. loadcustom3 sees closeWanted_ after its build
        // and closes the window then.
        event->ignore();
        return;
    }
    event->accept();
    release();
    // The window is deleted once control returns to the event loop, not inside its own close
    // handler.
    deleteLater();
}

void CustomWiz::keyPressEvent(QKeyEvent* event)
{
    // Return presses "Create, and Use Template"; the page text keeps Return
    // for a new line and never passes it here. Escape presses nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // setBusy disables this button during a preview, so Return does nothing then.
        if (VCUButton->isEnabled())
            VCUButton_Action();
        return;
    }
    // Swallowed so the base window never acts on Escape.
    if (event->key() == Qt::Key_Escape)
        return;
    fw::Window::keyPressEvent(event);
}
