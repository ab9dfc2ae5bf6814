// The main window's controls: every control in its designed place with its
// edge locks, font, help tag and event binding. Coordinates are those of the
// content area (designed 710 x 592); group boxes, the white rectangle and the
// edit pages only frame controls that sit on the content area itself, so each
// control follows its own locks.
//
// The form is data: each control is one row (the control, made where the row
// is written, its place, its locks and its hover hint), and the rows are put
// on the content area in the order written, which is also the order of their
// stacking and of the focus chain. Events are bound after the rows.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidgetItem>
#include <vector>

#include "framework/locks.h"
#include "framework/textfit.h"
#include "mainwindow/main.h"
#include "mainwindow/toolbarep.h"
#include "platform/pictures.h"
#include "settings/builtintexts.h"

namespace {

// One control of the form at (left, top, width, height) with its edge locks;
// the hover hint, where there is one, shows in the status line while the
// pointer is over the control.
struct Placed {
    QWidget* control;
    int left, top, width, height;
    const char* locks;
    const char* hint = nullptr;
};

// Puts the rows on `content` in their order; `page` collects the controls of
// an edit page.
void placeRows(QWidget* content, QObject* hoverFilter, const std::vector<Placed>& rows,
               std::vector<QWidget*>* page = nullptr)
{
    for (const Placed& r : rows) {
        fw::place(r.control, content, r.left, r.top, r.width, r.height, QString::fromLatin1(r.locks));
        if (r.hint) {
            r.control->setProperty("hint", QString::fromLatin1(r.hint));
            r.control->installEventFilter(hoverFilter);
        }
        if (page)
            page->push_back(r.control);
    }
}

// "System" is the application font; "SmallSystem" one point smaller. A size
// given in the form is taken in pixels, as the design's points were.
QFont systemFont(int size = 0)
{
    QFont f = QApplication::font();
    if (size > 0)
        f.setPixelSize(size);
    return f;
}

QFont smallSystemFont(int size = 0)
{
    QFont f = QApplication::font();
    if (size > 0)
        f.setPixelSize(size);
    else if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() - 1);
    return f;
}

QLabel* label(const QString& text, const QFont& font, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QLabel* rightLabel(const QString& text)
{
    return label(text, smallSystemFont(), Qt::AlignRight);
}

QLabel* wrapped(QLabel* l)
{
    l->setWordWrap(true);
    return l;
}

QPushButton* button(const QString& caption, const QFont& font, const QString& tip = {})
{
    auto* b = new QPushButton(caption);
    b->setFont(font);
    b->setAutoDefault(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

fw::Canvas* canvas(const QImage& backdrop = {})
{
    auto* c = new fw::Canvas;
    c->setFocusPolicy(Qt::NoFocus);
    if (!backdrop.isNull())
        c->setBackdrop(backdrop);
    return c;
}

// The click target over a "Format the Description" link.
fw::Canvas* linkTarget()
{
    fw::Canvas* c = canvas();
    c->setCursor(Qt::PointingHandCursor);
    return c;
}

QLabel* link()
{
    QLabel* t = label(QStringLiteral("Format the Description"), systemFont(11), Qt::AlignRight);
    QFont f = t->font();
    f.setUnderline(true);
    t->setFont(f);
    t->setStyleSheet(QStringLiteral("color: rgb(24, 34, 205);"));
    return t;
}

QFrame* whiteRectangle()
{
    auto* r = new QFrame;
    r->setObjectName(QStringLiteral("StepStripFrame"));
    r->setStyleSheet(QStringLiteral("#StepStripFrame { background: #FFFFFF; border: 1px solid #000000; }"));
    return r;
}

QGroupBox* groupBox(const QString& title, const QFont& font)
{
    auto* g = new QGroupBox(title);
    g->setFont(font);
    return g;
}

QCheckBox* checkBox(const QString& caption, const QFont& font)
{
    auto* c = new QCheckBox(caption);
    c->setFont(font);
    return c;
}

QLineEdit* field(const QString& tip = {})
{
    auto* f = new QLineEdit;
    f->setFont(smallSystemFont());
    if (!tip.isEmpty())
        f->setToolTip(tip);
    return f;
}

QTextEdit* area()
{
    auto* t = new QTextEdit;
    t->setFont(smallSystemFont());
    t->setAcceptRichText(false);
    t->setTabChangesFocus(true);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setToolTip(QStringLiteral("Enter a description for the image show to the right"));
    return t;
}

fw::BevelButton* padButton(const QImage& icon)
{
    auto* b = new fw::BevelButton;
    b->setPicture(icon);
    b->setIconSize(QSize(26, 24));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(systemFont(12));
    return b;
}

fw::BevelButton* captionBevel(const QString& caption, const QFont& font)
{
    auto* b = new fw::BevelButton;
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(font);
    return b;
}

fw::BevelButton* toggle(const QString& caption)
{
    fw::BevelButton* b = captionBevel(caption, systemFont());
    b->setCheckable(true);
    return b;
}

fw::BevelButton* rotationButton(const QString& caption, const QString& tip)
{
    fw::BevelButton* b = captionBevel(caption, systemFont(10));
    b->setCheckable(true);
    b->setToolTip(tip);
    return b;
}

QLabel* hiddenText(const QString& text)
{
    QLabel* l = label(text, systemFont(12));
    l->hide();
    return l;
}

// The controls each edit page has of its own kind: its group box, the output
// name with its "Change" button, the file's size, height, width and path with
// their captions (members of the window's label array), and the link.
struct EditPage {
    QGroupBox*& group;
    QLineEdit*& name;
    QLabel *&length, *&path, *&width, *&height;
    QLabel *&widthCaption, *&pathCaption, *&sizeCaption, *&nameCaption, *&heightCaption;
    QPushButton*& change;
    QLabel*& link;
    fw::Canvas*& linkTarget;
    int linkLeft;
};

// A page's rows from the top of its group box: the group box, `upper` (the
// page's own controls above the name), the name and file rows and the link,
// then `lower` (the page's own description controls), the "Height" caption.
std::vector<Placed> editPageRows(const EditPage& p, std::vector<Placed> upper, std::vector<Placed> lower)
{
    std::vector<Placed> rows = {
        {p.group = groupBox(QStringLiteral("Enter  the Description for each Picture"), systemFont()),
         15, 330, 440, 181, "LRB"},
    };
    rows.insert(rows.end(), upper.begin(), upper.end());
    rows.insert(rows.end(), {
        {p.name = field(QStringLiteral("File Name for the Image")), 82, 441, 94, 18, "LB",
         "The file name for the current image"},
        {p.length = label(QString(), systemFont(10)), 90, 469, 50, 12, "LB", "File Size"},
        {p.path = label(QString(), systemFont(9)), 87, 483, 357, 22, "LB", "Image file path"},
        {p.width = label(QString(), systemFont(10)), 359, 469, 75, 12, "LB", "Image width"},
        {p.height = label(QString(), systemFont(10)), 224, 469, 75, 12, "LB", "Image Height"},
        {p.widthCaption = label(QStringLiteral("Width"), smallSystemFont()), 317, 469, 34, 12, "LB"},
        {p.pathCaption = rightLabel(QStringLiteral("File Path")), 21, 493, 52, 12, "LB"},
        {p.sizeCaption = rightLabel(QStringLiteral("File Size")), 21, 469, 52, 12, "LB"},
        {p.change = button(QStringLiteral("Change"), smallSystemFont(), QStringLiteral("Change the Image file Name")),
         187, 440, 57, 18, "LB", "Change the image's file name"},
        {p.nameCaption = rightLabel(QStringLiteral("File Name")), 21, 445, 54, 14, "LB"},
        {p.link = link(), p.linkLeft, 330, 142, 13, "LB"},
        {p.linkTarget = linkTarget(), 309, 331, 138, 14, "LB"},
    });
    rows.insert(rows.end(), lower.begin(), lower.end());
    rows.push_back({p.heightCaption = label(QStringLiteral("Height"), smallSystemFont()), 178, 469, 40, 15, "LB"});
    return rows;
}

} // namespace

void Main::CreateControls()
{
    placeRows(Content, this, {
        // ---- preview movie button, step strip, numbered steps ----
        {PreviewMovieButton = button(QStringLiteral("Preview Movie"), systemFont(12)), 519, 493, 172, 30, "RB"},
        {StepStripFrame = whiteRectangle(), 311, 14, 387, 101, "TR"},
        {StepStripSpacer = canvas(), 317, 14, 147, 50, "TR"},
        {stepAddImages = canvas(res::l350a()), 325, 63, 53, 48, "TR"},
        {stepAddImagesArrow = canvas(res::l350b()), 383, 63, 22, 48, "TR"},
        {stepOrganize = canvas(res::l350c()), 417, 60, 67, 50, "TR"},
        {stepHeaderFooter = canvas(res::l350e()), 519, 30, 50, 76, "TR"},
        {stepHeaderFooterArrow = canvas(res::l350f()), 572, 16, 21, 98, "TR"},
        {stepCreate = canvas(res::l350g()), 608, 21, 54, 87, "TR"},
        {stepCreateArrow = canvas(res::l350h()), 665, 15, 31, 100, "TR"},
        {StepNumber1 = canvas(res::number1Pict()), 7, 17, 16, 23, "LT"},
        {StepNumber2 = canvas(res::number2Pict()), 7, 48, 16, 23, "LT"},
        {StepNumber3 = canvas(res::number3Pict()), 585, 537, 16, 23, "RB"},
        {OutButton = button(QStringLiteral("Select"), smallSystemFont(),
                            QStringLiteral("Select the output location for the html pages. This folder will "
                                           "contain all the images, thumbnails, and html files.")),
         214, 47, 90, 20, "LT"},
        {StartButton = button(QStringLiteral("Create"), systemFont(20)), 608, 531, 85, 40, "RB"},
        {StaticTextx[0] = wrapped(label(QStringLiteral("Select the Images\\Movies"), smallSystemFont())),
         27, 20, 154, 17, "LT"},
        {StaticTextx[1] = label(QStringLiteral("Select the output folder"), smallSystemFont()), 27, 50, 149, 15, "LT"},
        {PCanvas, 467, 351, 231, 148, "RB"},

        // ---- control pad (the Shift hints and commands are bound below) ----
        {GroupBoxx[6] = groupBox(QStringLiteral("Picture Order Control Pad"), smallSystemFont()), 7, 518, 562, 58, "LB"},
        {Upcustomcanvas, 28, 562, 10, 10, "LT"},
        {Leftcustomcanvas, 46, 562, 10, 10, "LT"},
        {creatingthumbnailtext = label(QString(), smallSystemFont(10)), 317, 538, 245, 15, "LB"},
        {DeleteBevelButton = padButton(res::BvlDelete()), 22, 540, 35, 31, "LB", "Delete"},
        {UpBevelButton = padButton(res::BvlUp()), 273, 539, 35, 31, "LB", "Move Up"},
        {LeftBevelButton = padButton(res::BvlLeft()), 119, 539, 35, 31, "LB", "Previous Picture"},
        {RefreshBevelButton = padButton(res::BvlRefresh()), 169, 539, 35, 31, "LB", "Refresh"},
        {RightBevelButton = padButton(res::BvlRight()), 220, 539, 35, 31, "LB", "Next Picture"},
        {DownBevelButton = padButton(res::Bvldown()), 69, 539, 35, 31, "LB", "Move Down"},
        {ShiftHintText = label(QStringLiteral("Hold down Shift over buttons for alternate commands"), smallSystemFont(9)),
         314, 546, 248, 19, "LB"},

        // ---- hidden data labels and the rest of the window's controls ----
        {Basichtml = hiddenText(builtin::Template()), 148, 77, 51, 20, "LT"},
        {DefaultConfig = hiddenText(builtin::DefaultConfig()), 69, 601, 50, 20, "LT"},
        {IFButton = button(QStringLiteral("Add Images"), smallSystemFont(), QStringLiteral("Add Images")),
         213, 15, 90, 22, "LT"},
        {OrderBox, 16, 123, 681, 192, "LTRB", "The list of current images"},
        {VersionText = label(QStringLiteral("4.0"), systemFont(), Qt::AlignRight), 138, 93, 150, 21, "TR"},
        {OutField, 635, 589, 44, 17, "LT"},
        {stepOrganizeArrow = canvas(res::l350d()), 484, 18, 26, 100, "TR"},
        {JSProtecttext = hiddenText(builtin::ProtectScript1()), 200, 639, 123, 20, "LT"},
        {JSProtecttext1 = hiddenText(builtin::ProtectScript2()), 154, 607, 123, 20, "LT"},
        {CanvasIn, 182, 15, 24, 25, "LT"},
        {CanvasOut, 182, 44, 24, 25, "LT"},
        {Basichtml1 = hiddenText(builtin::Template()), 90, 69, 51, 20, "LT"},
        {DebugBox1 = checkBox(QStringLiteral("Debug1"), systemFont(8)), 69, 33, 52, 21, "LT"},
        // Wide enough for "10000 Pictures or Movies".
        {TotalAlbumPictureText = label(QString(), smallSystemFont()), 19, 93, 180, 20, "LT"},
    });
    // The debugging check box is never for the user; the movie button waits
    // for a movie; the custom arrows and the output path only hold data.
    for (QWidget* hidden : std::initializer_list<QWidget*>{PreviewMovieButton, Upcustomcanvas, Leftcustomcanvas,
                                                           OutField, DebugBox1})
        hidden->hide();
    CanvasIn->show();
    CanvasOut->show();
    OutField->setFont(systemFont(9));

    OrderBox->setFont(systemFont(10));
    OrderBox->setToolTip(QStringLiteral("This is the Image List. "));
    OrderBox->setHeading({QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Path"),
                          QStringLiteral("Options"), QStringLiteral("Rotation"), QString()});
    for (int c = 2; c < 6; ++c)
        OrderBox->setColumnShown(c, false);
    OrderBox->setRootIsDecorated(false);
    OrderBox->setSelectionMode(QAbstractItemView::SingleSelection);
    OrderBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    OrderBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    OrderBox->setDragReorderRows(true);
    OrderBox->header()->setSectionsClickable(true);
    OrderBox->header()->setStretchLastSection(true);
    OrderBox->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #C8C8C8; border-bottom: 1px solid #C8C8C8; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));

    animTimer = new QTimer(this);
    animTimer->setInterval(1100);

    // ---- events ----
    connect(PreviewMovieButton, &QPushButton::clicked, this, [this] { PreviewMovieButton_Action(); });
    connect(OutButton, &QPushButton::clicked, this, [this] { OutButton_Action(); });
    connect(StartButton, &QPushButton::clicked, this, [this] { StartButton_Action(); });
    connect(IFButton, &QPushButton::clicked, this, [this] { IFButton_Action(); });
    // The rest of the step strip's handlers are connected in stepstrip.cpp;
    // its "Create the Album" pictures start a build.
    stepCreate->onMouseDown = [this](QPoint p) { return stepCreate_MouseDown(p.x(), p.y()); };
    stepCreateArrow->onMouseDown = [this](QPoint p) { return stepCreateArrow_MouseDown(p.x(), p.y()); };
    OrderBox->onCellClick = [this](int row, int column) { OrderBox_CellClick(row, column); };
    // The panel follows the list's current row however it moved (arrow keys,
    // Page Down, a click), not only a mouse press.
    connect(OrderBox, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* now) { OrderBox_CurrentRowChanged(now ? OrderBox->indexOfTopLevelItem(now) : -1); });
    OrderBox->onDragReorder = [this](int, int gap) { return OrderBox_DragReorderRows(gap); };
    connect(OrderBox->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OrderBox_SortColumn(column); });
    // Each pad button has a second command, and hint, while Shift is held.
    struct Pad {
        fw::BevelButton* button;
        const char* shiftHint;
        std::function<void(bool)> action;
    };
    const Pad pads[] = {
        {DeleteBevelButton, "Delete All", [this](bool s) { DeleteBevelButton_Action(s); }},
        {UpBevelButton, "Move to Top", [this](bool s) { UpBevelButton_Action(s); }},
        {LeftBevelButton, "Preview First", [this](bool s) { LeftBevelButton_Action(s); }},
        {RefreshBevelButton, "Refresh", [this](bool) { RefreshBevelButton_Action(); }},
        {RightBevelButton, "Preview Last", [this](bool s) { RightBevelButton_Action(s); }},
        {DownBevelButton, "Move to Bottom", [this](bool s) { DownBevelButton_Action(s); }},
    };
    for (const Pad& p : pads) {
        p.button->setProperty("shiftHint", QString::fromLatin1(p.shiftHint));
        auto action = p.action;
        connect(p.button, &QToolButton::clicked, this, [action] {
            action(QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
        });
    }

    CreateEditPanel();

    // Tab order of the window, with the edit pages' controls where the page
    // panel stands.
    QList<QWidget*> chain = {OutButton, StartButton, IFButton, OrderBox,
                             SDescField, NewNameField, NewNameButton, DescField, ExpandSDescButton,
                             ExpandDescButton2, ToAllButton, NewNameField1, NewNameButton1,
                             DescField1, ExpandSDescButton1, PreviewMovieButton};
    for (int i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);

    // The status line has room for every hover hint of the window, the
    // Shift ones too, from the start.
    QStringList hints;
    for (const QWidget* c : Content->findChildren<QWidget*>())
        for (const char* kind : {"hint", "shiftHint"})
            if (const QVariant hint = c->property(kind); hint.isValid())
                hints << hint.toString();
    fw::makeRoomFor(creatingthumbnailtext, hints);
}

void Main::CreateEditPanel()
{
    EditPagePanel = new QStackedWidget;
    EditPagePanel->addWidget(new QWidget);
    EditPagePanel->addWidget(new QWidget);
    placeRows(Content, this, {{EditPagePanel, 8, 320, 456, 199, "LB"}});

    // ---- advanced edit page (page 1) ----
    const EditPage advanced{GroupBoxx[0], NewNameField, LengthText, PathText, WidthText, HeightText,
                            StaticTextx[7], StaticTextx[5], StaticTextx[4], StaticTextx[3], StaticTextx[6],
                            NewNameButton, FormatDescLink, DescCanvas, 296};
    placeRows(Content, this, editPageRows(advanced, {
        {SDescField = field(), 119, 418, 256, 18, "LRB", "This is the images short description"},
    }, {
        {DescField = area(), 119, 352, 256, 61, "LRB", "This is the images long description"},
        {SdescText = label(QStringLiteral("Short Description"), smallSystemFont()), 19, 419, 97, 14, "LB"},
        {StaticTextx[2] = label(QStringLiteral("Long Description"), smallSystemFont()), 19, 351, 97, 14, "LB"},
        {ExpandSDescButton = button(QStringLiteral("..."), smallSystemFont()), 385, 418, 46, 18, "RB",
         "Expanded short description view"},
        {ExpandDescButton2 = button(QStringLiteral("..."), smallSystemFont()), 385, 392, 46, 18, "RB",
         "Expanded view for description text"},
        {ShortToLongButton = padButton(res::newupPict()), 27, 374, 35, 32, "LB", "Copy Short Description to Long"},
        {LongToShortButton = padButton(res::newdownPict()), 74, 374, 35, 32, "LB", "Copy Long description to Short"},
        {ToAllButton = button(QStringLiteral("To All"), smallSystemFont(),
                              QStringLiteral("Apply short or long description to all images")),
         385, 352, 48, 18, "RB", "Change the all images short or long description to match current"},
    }), &pageControls_[1]);

    // ---- simple edit page (page 0) ----
    const EditPage simple{GroupBoxx[1], NewNameField1, LengthText1, PathText1, WidthText1, HeightText1,
                          StaticTextx[9], StaticTextx[10], StaticTextx[11], StaticTextx[13], StaticTextx[15],
                          NewNameButton1, FormatDescLink1, DescCanvas1, 292};
    placeRows(Content, this, editPageRows(simple, {}, {
        {DescField1 = area(), 103, 355, 341, 72, "LRB", "This is the images long description"},
        {StaticTextx[14] = label(QStringLiteral("Description"), smallSystemFont()), 22, 357, 70, 14, "LB"},
        {ExpandSDescButton1 = button(QStringLiteral("Edit Auto Format"), smallSystemFont()), 325, 439, 120, 18, "RB",
         "Expanded short description view"},
    }), &pageControls_[0]);

    // ---- beside the preview ----
    // The rotation buttons stay under the preview they turn (locked to the
    // right like the preview).
    placeRows(Content, this, {
        {Rightcustomcanvas, -25, 607, 59, 70, "LT"},
        {AdvancedEditButton = toggle(QStringLiteral("Advanced Edit Mode")), 467, 320, 177, 22, "RB"},
        {rotate270Button = rotationButton(QStringLiteral("270"), QStringLiteral("Rotate the selected image by 270 degrees")),
         610, 505, 28, 18, "RB", "Rotate image 270 degrees"},
        {rotate180Button = rotationButton(QStringLiteral("180"), QStringLiteral("Rotate the selected image by 180 degrees")),
         580, 505, 28, 18, "RB", "Rotate image 180 degrees"},
        {rotate90Button = rotationButton(QStringLiteral("90"), QStringLiteral("Rotate the selected image by 90 degrees")),
         550, 505, 28, 18, "RB", "Rotate the image 90 degrees"},
        {rotate0Button = rotationButton(QStringLiteral("0"), QStringLiteral("Rotate the selected image by 0 degrees")),
         519, 505, 28, 18, "RB", "No rotation"},
        {StaticImageRotationText = label(QStringLiteral("Image\nRotation"), systemFont(10)), 467, 495, 48, 26, "RB"},
    });
    Rightcustomcanvas->hide();
    rotate0Button->setChecked(true);

    // ---- events ----
    connect(NewNameButton, &QPushButton::clicked, this, [this] { NewNameButton_Action(NewNameField); });
    connect(NewNameButton1, &QPushButton::clicked, this, [this] { NewNameButton_Action(NewNameField1); });
    DescCanvas->onMouseDown = [this](QPoint) { return DescCanvas_MouseDown(); };
    DescCanvas1->onMouseDown = [this](QPoint) { return DescCanvas_MouseDown(); };
    connect(ExpandSDescButton, &QPushButton::clicked, this, [this] { ExpandSDescButton_Action(); });
    connect(ExpandDescButton2, &QPushButton::clicked, this, [this] { ExpandDescButton2_Action(); });
    connect(ShortToLongButton, &QToolButton::clicked, this, [this] { ShortToLongButton_Action(); });
    connect(LongToShortButton, &QToolButton::clicked, this, [this] { LongToShortButton_Action(); });
    connect(ToAllButton, &QPushButton::clicked, this, [this] { ToAllButton_Action(); });
    connect(ExpandSDescButton1, &QPushButton::clicked, this, [this] { ExpandSDescButton1_Action(); });
    connect(AdvancedEditButton, &QToolButton::clicked, this, [this] { AdvancedEditButton_Action(); });
    // A click does not latch a rotation button by itself: the press handler
    // decides which one is down.
    const std::pair<fw::BevelButton*, int> rotations[] = {{rotate270Button, 3}, {rotate180Button, 2}, {rotate90Button, 1}, {rotate0Button, 0}};
    for (const auto& [b, code] : rotations) {
        connect(b, &QToolButton::clicked, this, [this, b, code] {
            b->setChecked(!b->isChecked()); // undo the toolkit's own toggle
            pressRotation(code);
        });
    }
    // A typed edit marks the album at once; text the program puts in does not
    // (the description areas are filled with their signals blocked, and
    // textEdited comes from the keyboard only).
    for (QTextEdit* area : {DescField, DescField1})
        connect(area, &QTextEdit::textChanged, this, [this, area] {
            if (area->document()->isModified())
                typedIntoPanel();
        });
    for (QLineEdit* field : {SDescField, NewNameField, NewNameField1})
        connect(field, &QLineEdit::textEdited, this, [this] { typedIntoPanel(); });
    connect(EditPagePanel, &QStackedWidget::currentChanged, this, [this](int page) { showPage(page); });
    EditPagePanel->setCurrentIndex(0);
    showPage(0);
}

void Main::showPage(int page)
{
    for (int p = 0; p < 2; ++p)
        for (QWidget* c : pageControls_[p])
            c->setVisible(p == page);
}
