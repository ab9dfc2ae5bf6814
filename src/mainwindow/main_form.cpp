// The main window's controls: every control in its designed place with its
// edge locks, font, help tag and event binding. Coordinates are those of the
// content area (designed 710 x 592); group boxes, the white rectangle and the
// edit pages only frame controls that sit on the content area itself, so each
// control follows its own locks.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>

#include "framework/locks.h"
#include "mainwindow/main.h"
#include "mainwindow/toolbarep.h"
#include "platform/pictures.h"
#include "settings/builtintexts.h"

namespace {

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

QLabel* hiddenText(const QString& text)
{
    QLabel* l = label(text, systemFont(12));
    l->hide();
    return l;
}

} // namespace

void Main::CreateControls()
{
    QWidget* w = Content;
    auto put = [w](QWidget* c, int l, int t, int wd, int h, const char* locks) {
        fw::place(c, w, l, t, wd, h, QString::fromLatin1(locks));
    };

    // ---- preview movie button, step strip, numbered steps ----
    PreviewMovieButton = button(QStringLiteral("Preview Movie"), systemFont(12));
    put(PreviewMovieButton, 519, 493, 172, 30, "RB");
    PreviewMovieButton->hide();
    connect(PreviewMovieButton, &QPushButton::clicked, this, [this] { PreviewMovieButton_Action(); });

    Rectangle1 = new QFrame;
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setStyleSheet(QStringLiteral("#Rectangle1 { background: #FFFFFF; border: 1px solid #000000; }"));
    put(Rectangle1, 311, 14, 387, 101, "TR");

    Canvas6 = canvas();
    put(Canvas6, 317, 14, 147, 50, "TR");
    struct Step { fw::Canvas** slot; QImage picture; int l, t, wd, h; };
    const Step steps[] = {
        {&Canvas3501, res::l350a(), 325, 63, 53, 48}, {&Canvas3502, res::l350b(), 383, 63, 22, 48},
        {&Canvas3503, res::l350c(), 417, 60, 67, 50}, {&Canvas3505, res::l350e(), 519, 30, 50, 76},
        {&Canvas3506, res::l350f(), 572, 16, 21, 98}, {&Canvas3507, res::l350g(), 608, 21, 54, 87},
        {&Canvas3508, res::l350h(), 665, 15, 31, 100},
    };
    // The step strip's handlers are connected in stepstrip.cpp; its "Create
    // the Album" pictures start a build.
    for (const Step& s : steps) {
        *s.slot = canvas(s.picture);
        put(*s.slot, s.l, s.t, s.wd, s.h, "TR");
    }
    Canvas3507->onMouseDown = [this](QPoint p) { return Canvas3507_MouseDown(p.x(), p.y()); };
    Canvas3508->onMouseDown = [this](QPoint p) { return Canvas3508_MouseDown(p.x(), p.y()); };

    Canvas2 = canvas(res::number1Pict());
    put(Canvas2, 7, 17, 16, 23, "LT");
    Canvas3 = canvas(res::number2Pict());
    put(Canvas3, 7, 48, 16, 23, "LT");
    Canvas4 = canvas(res::number3Pict());
    put(Canvas4, 585, 537, 16, 23, "RB");

    OutButton = button(QStringLiteral("Select"), smallSystemFont(),
                       QStringLiteral("Select the output location for the html pages. This folder will "
                                      "contain all the images, thumbnails, and html files."));
    put(OutButton, 214, 47, 90, 20, "LT");
    connect(OutButton, &QPushButton::clicked, this, [this] { OutButton_Action(); });

    StartButton = button(QStringLiteral("Create"), systemFont(20));
    put(StartButton, 608, 531, 85, 40, "RB");
    connect(StartButton, &QPushButton::clicked, this, [this] { StartButton_Action(); });

    StaticTextx[0] = label(QStringLiteral("Select the Images\\Movies"), smallSystemFont());
    StaticTextx[0]->setWordWrap(true);
    put(StaticTextx[0], 27, 20, 154, 17, "LT");
    StaticTextx[1] = label(QStringLiteral("Select the output folder"), smallSystemFont());
    put(StaticTextx[1], 27, 50, 149, 15, "LT");

    put(PCanvas, 467, 351, 231, 148, "RB");

    // ---- control pad ----
    GroupBoxx[6] = new QGroupBox(QStringLiteral("Picture Order Control Pad"));
    GroupBoxx[6]->setFont(smallSystemFont());
    put(GroupBoxx[6], 7, 518, 562, 58, "LB");
    put(Upcustomcanvas, 28, 562, 10, 10, "LT");
    put(Leftcustomcanvas, 46, 562, 10, 10, "LT");
    Upcustomcanvas->hide();
    Leftcustomcanvas->hide();

    creatingthumbnailtext = label(QString(), smallSystemFont(10));
    put(creatingthumbnailtext, 317, 538, 245, 15, "RB");

    struct Pad {
        fw::BevelButton** slot;
        QImage icon;
        int l, t;
        const char* hint;
        const char* shiftHint;
        std::function<void(bool)> action;
    };
    const Pad pads[] = {
        {&DeleteBevelButton, res::BvlDelete(), 22, 540, "Delete", "Delete All",
         [this](bool s) { DeleteBevelButton_Action(s); }},
        {&UpBevelButton, res::BvlUp(), 273, 539, "Move Up", "Move to Top",
         [this](bool s) { UpBevelButton_Action(s); }},
        {&LeftBevelButton, res::BvlLeft(), 119, 539, "Previous Picture", "Preview First",
         [this](bool s) { LeftBevelButton_Action(s); }},
        {&RefreshBevelButton, res::BvlRefresh(), 169, 539, "Refresh", "Refresh",
         [this](bool) { RefreshBevelButton_Action(); }},
        {&RightBevelButton, res::BvlRight(), 220, 539, "Next Picture", "Preview Last",
         [this](bool s) { RightBevelButton_Action(s); }},
        {&DownBevelButton, res::Bvldown(), 69, 539, "Move Down", "Move to Bottom",
         [this](bool s) { DownBevelButton_Action(s); }},
    };
    for (const Pad& p : pads) {
        fw::BevelButton* b = padButton(p.icon);
        *p.slot = b;
        put(b, p.l, p.t, 35, 31, "LB");
        b->setProperty("hint", QString::fromLatin1(p.hint));
        b->setProperty("shiftHint", QString::fromLatin1(p.shiftHint));
        b->installEventFilter(this);
        auto action = p.action;
        connect(b, &QToolButton::clicked, this, [action] {
            action(QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
        });
    }
    StaticText54 = label(QStringLiteral("Hold down Shift over buttons for alternate commands"),
                         smallSystemFont(9));
    put(StaticText54, 314, 546, 248, 19, "LB");

    // ---- hidden data labels and the rest of the window's controls ----
    Basichtml = hiddenText(builtin::Template());
    put(Basichtml, 148, 77, 51, 20, "LT");
    DefaultConfig = hiddenText(builtin::DefaultConfig());
    put(DefaultConfig, 69, 601, 50, 20, "LT");

    IFButton = button(QStringLiteral("Add Images"), smallSystemFont(), QStringLiteral("Add Images"));
    put(IFButton, 213, 15, 90, 22, "LT");
    connect(IFButton, &QPushButton::clicked, this, [this] { IFButton_Action(); });

    put(OrderBox, 16, 123, 681, 192, "LTRB");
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
    OrderBox->installEventFilter(this);
    OrderBox->setProperty("hint", QStringLiteral("The list of current images"));
    OrderBox->onCellClick = [this](int row, int column) { OrderBox_CellClick(row, column); };
    OrderBox->onDragReorder = [this](int, int gap) { return OrderBox_DragReorderRows(gap); };
    connect(OrderBox->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OrderBox_SortColumn(column); });

    VersionText = label(QStringLiteral("4.0"), systemFont(), Qt::AlignRight);
    put(VersionText, 138, 93, 150, 21, "TR");
    OutField->setFont(systemFont(9));
    put(OutField, 635, 589, 44, 17, "LT");
    OutField->hide();
    Canvas3504 = canvas(res::l350d());
    put(Canvas3504, 484, 18, 26, 100, "TR");

    animTimer = new QTimer(this);
    animTimer->setInterval(1100);

    JSProtecttext = hiddenText(builtin::ProtectScript1());
    put(JSProtecttext, 200, 639, 123, 20, "LT");
    JSProtecttext1 = hiddenText(builtin::ProtectScript2());
    put(JSProtecttext1, 154, 607, 123, 20, "LT");
    put(CanvasIn, 182, 15, 24, 25, "LT");
    put(CanvasOut, 182, 44, 24, 25, "LT");
    CanvasIn->show();
    CanvasOut->show();
    Basichtml1 = hiddenText(builtin::Template());
    put(Basichtml1, 90, 69, 51, 20, "LT");

    DebugBox1 = new QCheckBox(QStringLiteral("Debug1"));
    DebugBox1->setFont(systemFont(8));
    put(DebugBox1, 69, 33, 52, 21, "LT");
    DebugBox1->hide(); // the debugging check box is never for the user

    TotalAlbumPictureText = label(QString(), smallSystemFont());
    // Wide enough for "10000 Pictures or Movies".
    put(TotalAlbumPictureText, 19, 93, 180, 20, "LT");

    CreateEditPanel();

    // Tab order of the window, with the edit pages' controls where the page
    // panel stands.
    QList<QWidget*> chain = {OutButton, StartButton, IFButton, OrderBox,
                             SDescField, NewNameField, NewNameButton, DescField, ExpandSDescButton,
                             ExpandDescButton2, ToAllButton, NewNameField1, NewNameButton1,
                             DescField1, ExpandSDescButton1, PreviewMovieButton};
    for (int i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void Main::CreateEditPanel()
{
    QWidget* w = Content;
    auto put = [w](QWidget* c, int l, int t, int wd, int h, const char* locks) {
        fw::place(c, w, l, t, wd, h, QString::fromLatin1(locks));
    };
    const QString hintName = QStringLiteral("The file name for the current image");
    auto hover = [this](QWidget* c, const QString& hint) {
        c->setProperty("hint", hint);
        c->installEventFilter(this);
    };
    auto area = [](const QFont& font) {
        auto* t = new QTextEdit;
        t->setFont(font);
        t->setAcceptRichText(false);
        t->setTabChangesFocus(true);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setToolTip(QStringLiteral("Enter a description for the image show to the right"));
        return t;
    };
    auto field = [](const QString& tip) {
        auto* f = new QLineEdit;
        f->setFont(smallSystemFont());
        if (!tip.isEmpty())
            f->setToolTip(tip);
        return f;
    };
    auto link = [] {
        QLabel* t = label(QStringLiteral("Format the Description"), systemFont(11), Qt::AlignRight);
        QFont f = t->font();
        f.setUnderline(true);
        t->setFont(f);
        t->setStyleSheet(QStringLiteral("color: rgb(24, 34, 205);"));
        return t;
    };

    PagePanel1 = new QStackedWidget;
    PagePanel1->addWidget(new QWidget);
    PagePanel1->addWidget(new QWidget);
    put(PagePanel1, 8, 320, 456, 199, "LB");

    // ---- advanced edit page (page 1) ----
    std::vector<QWidget*>& adv = pageControls_[1];
    auto onAdv = [&adv](QWidget* c) { adv.push_back(c); return c; };
    GroupBoxx[0] = new QGroupBox(QStringLiteral("Enter  the Description for each Picture"));
    GroupBoxx[0]->setFont(systemFont());
    put(onAdv(GroupBoxx[0]), 15, 330, 440, 181, "LRB");
    SDescField = field({});
    put(onAdv(SDescField), 119, 418, 256, 18, "LRB");
    hover(SDescField, QStringLiteral("This is the images short description"));
    NewNameField = field(QStringLiteral("File Name for the Image"));
    put(onAdv(NewNameField), 82, 441, 94, 18, "LB");
    hover(NewNameField, hintName);
    LengthText = label(QString(), systemFont(10));
    put(onAdv(LengthText), 90, 469, 50, 12, "LB");
    hover(LengthText, QStringLiteral("File Size"));
    PathText = label(QString(), systemFont(9));
    put(onAdv(PathText), 87, 483, 357, 22, "LB");
    hover(PathText, QStringLiteral("Image file path"));
    WidthText = label(QString(), systemFont(10));
    put(onAdv(WidthText), 359, 469, 75, 12, "LB");
    hover(WidthText, QStringLiteral("Image width"));
    HeightText = label(QString(), systemFont(10));
    put(onAdv(HeightText), 224, 469, 75, 12, "LB");
    hover(HeightText, QStringLiteral("Image Height"));
    StaticTextx[7] = label(QStringLiteral("Width"), smallSystemFont());
    put(onAdv(StaticTextx[7]), 317, 469, 34, 12, "LB");
    StaticTextx[5] = label(QStringLiteral("File Path"), smallSystemFont(), Qt::AlignRight);
    put(onAdv(StaticTextx[5]), 21, 493, 52, 12, "LB");
    StaticTextx[4] = label(QStringLiteral("File Size"), smallSystemFont(), Qt::AlignRight);
    put(onAdv(StaticTextx[4]), 21, 469, 52, 12, "LB");
    NewNameButton = button(QStringLiteral("Change"), smallSystemFont(), QStringLiteral("Change the Image file Name"));
    put(onAdv(NewNameButton), 187, 440, 57, 18, "LB");
    hover(NewNameButton, QStringLiteral("Change the image's file name"));
    connect(NewNameButton, &QPushButton::clicked, this, [this] { NewNameButton_Action(NewNameField); });
    StaticTextx[3] = label(QStringLiteral("File Name"), smallSystemFont(), Qt::AlignRight);
    put(onAdv(StaticTextx[3]), 21, 445, 54, 14, "LB");
    StaticText19 = link();
    put(onAdv(StaticText19), 296, 330, 142, 13, "LB");
    DescCanvas = canvas();
    put(onAdv(DescCanvas), 309, 331, 138, 14, "LB");
    DescCanvas->setCursor(Qt::PointingHandCursor);
    DescCanvas->onMouseDown = [this](QPoint) { return DescCanvas_MouseDown(); };
    DescField = area(smallSystemFont());
    put(onAdv(DescField), 119, 352, 256, 61, "LRB");
    hover(DescField, QStringLiteral("This is the images long description"));
    SdescText = label(QStringLiteral("Short Description"), smallSystemFont());
    put(onAdv(SdescText), 19, 419, 97, 14, "LB");
    StaticTextx[2] = label(QStringLiteral("Long Description"), smallSystemFont());
    put(onAdv(StaticTextx[2]), 19, 351, 97, 14, "LB");
    ExpandSDescButton = button(QStringLiteral("..."), smallSystemFont());
    put(onAdv(ExpandSDescButton), 385, 418, 46, 18, "RB");
    hover(ExpandSDescButton, QStringLiteral("Expanded short description view"));
    connect(ExpandSDescButton, &QPushButton::clicked, this, [this] { ExpandSDescButton_Action(); });
    ExpandDescButton2 = button(QStringLiteral("..."), smallSystemFont());
    put(onAdv(ExpandDescButton2), 385, 392, 46, 18, "RB");
    hover(ExpandDescButton2, QStringLiteral("Expanded view for description text"));
    connect(ExpandDescButton2, &QPushButton::clicked, this, [this] { ExpandDescButton2_Action(); });
    // The larger text editor window and the apply-to-all window come with
    // their own part of the program; their buttons do nothing until then.
    ShortToLongButton = padButton(res::newupPict());
    put(onAdv(ShortToLongButton), 27, 374, 35, 32, "LB");
    hover(ShortToLongButton, QStringLiteral("Copy Short Description to Long"));
    connect(ShortToLongButton, &QToolButton::clicked, this, [this] { ShortToLongButton_Action(); });
    LongToShortButton = padButton(res::newdownPict());
    put(onAdv(LongToShortButton), 74, 374, 35, 32, "LB");
    hover(LongToShortButton, QStringLiteral("Copy Long description to Short"));
    connect(LongToShortButton, &QToolButton::clicked, this, [this] { LongToShortButton_Action(); });
    ToAllButton = button(QStringLiteral("To All"), smallSystemFont(),
                         QStringLiteral("Apply short or long description to all images"));
    put(onAdv(ToAllButton), 385, 352, 48, 18, "RB");
    hover(ToAllButton, QStringLiteral("Change the all images short or long description to match current"));
    connect(ToAllButton, &QPushButton::clicked, this, [this] { ToAllButton_Action(); });
    StaticTextx[6] = label(QStringLiteral("Height"), smallSystemFont());
    put(onAdv(StaticTextx[6]), 178, 469, 40, 15, "LB");

    // ---- simple edit page (page 0) ----
    std::vector<QWidget*>& simple = pageControls_[0];
    auto onSimple = [&simple](QWidget* c) { simple.push_back(c); return c; };
    GroupBoxx[1] = new QGroupBox(QStringLiteral("Enter  the Description for each Picture"));
    GroupBoxx[1]->setFont(systemFont());
    put(onSimple(GroupBoxx[1]), 15, 330, 440, 181, "LRB");
    NewNameField1 = field(QStringLiteral("File Name for the Image"));
    put(onSimple(NewNameField1), 82, 441, 94, 18, "LB");
    hover(NewNameField1, hintName);
    LengthText1 = label(QString(), systemFont(10));
    put(onSimple(LengthText1), 90, 469, 50, 12, "LB");
    hover(LengthText1, QStringLiteral("File Size"));
    PathText1 = label(QString(), systemFont(9));
    put(onSimple(PathText1), 87, 483, 357, 22, "LB");
    hover(PathText1, QStringLiteral("Image file path"));
    WidthText1 = label(QString(), systemFont(10));
    put(onSimple(WidthText1), 359, 469, 75, 12, "LB");
    hover(WidthText1, QStringLiteral("Image width"));
    HeightText1 = label(QString(), systemFont(10));
    put(onSimple(HeightText1), 224, 469, 75, 12, "LB");
    hover(HeightText1, QStringLiteral("Image Height"));
    StaticTextx[9] = label(QStringLiteral("Width"), smallSystemFont());
    put(onSimple(StaticTextx[9]), 317, 469, 34, 12, "LB");
    StaticTextx[10] = label(QStringLiteral("File Path"), smallSystemFont(), Qt::AlignRight);
    put(onSimple(StaticTextx[10]), 21, 493, 52, 12, "LB");
    StaticTextx[11] = label(QStringLiteral("File Size"), smallSystemFont(), Qt::AlignRight);
    put(onSimple(StaticTextx[11]), 21, 469, 52, 12, "LB");
    NewNameButton1 = button(QStringLiteral("Change"), smallSystemFont(), QStringLiteral("Change the Image file Name"));
    put(onSimple(NewNameButton1), 187, 440, 57, 18, "LB");
    hover(NewNameButton1, QStringLiteral("Change the image's file name"));
    connect(NewNameButton1, &QPushButton::clicked, this, [this] { NewNameButton_Action(NewNameField1); });
    StaticTextx[13] = label(QStringLiteral("File Name"), smallSystemFont(), Qt::AlignRight);
    put(onSimple(StaticTextx[13]), 21, 445, 54, 14, "LB");
    StaticText20 = link();
    put(onSimple(StaticText20), 292, 330, 142, 13, "LB");
    DescCanvas1 = canvas();
    put(onSimple(DescCanvas1), 309, 331, 138, 14, "LB");
    DescCanvas1->setCursor(Qt::PointingHandCursor);
    DescCanvas1->onMouseDown = [this](QPoint) { return DescCanvas_MouseDown(); };
    DescField1 = area(smallSystemFont());
    put(onSimple(DescField1), 103, 355, 341, 72, "LRB");
    hover(DescField1, QStringLiteral("This is the images long description"));
    StaticTextx[14] = label(QStringLiteral("Description"), smallSystemFont());
    put(onSimple(StaticTextx[14]), 22, 357, 70, 14, "LB");
    ExpandSDescButton1 = button(QStringLiteral("Edit Auto Format"), smallSystemFont());
    put(onSimple(ExpandSDescButton1), 325, 439, 120, 18, "RB");
    hover(ExpandSDescButton1, QStringLiteral("Expanded short description view"));
    connect(ExpandSDescButton1, &QPushButton::clicked, this, [this] { ExpandSDescButton1_Action(); });
    StaticTextx[15] = label(QStringLiteral("Height"), smallSystemFont());
    put(onSimple(StaticTextx[15]), 178, 469, 40, 15, "LB");

    // ---- beside the preview ----
    put(Rightcustomcanvas, -25, 607, 59, 70, "LT");
    Rightcustomcanvas->hide();
    BevelButton1 = captionBevel(QStringLiteral("Advanced Edit Mode"), systemFont());
    BevelButton1->setCheckable(true);
    put(BevelButton1, 467, 320, 177, 22, "RB");
    connect(BevelButton1, &QToolButton::clicked, this, [this] { BevelButton1_Action(); });

    // The rotation buttons stay under the preview they turn (locked to the
    // right like the preview). A click does not latch a button by itself: the
    // press handler decides which one is down.
    struct Rot { fw::BevelButton** slot; const char* caption; int left, code; const char* tip; const char* hint; };
    const Rot rots[] = {
        {&Bevel270, "270", 610, 3, "Rotate the selected image by 270 degrees", "Rotate image 270 degrees"},
        {&Bevel180, "180", 580, 2, "Rotate the selected image by 180 degrees", "Rotate image 180 degrees"},
        {&Bevel90, "90", 550, 1, "Rotate the selected image by 90 degrees", "Rotate the image 90 degrees"},
        {&Bevel0, "0", 519, 0, "Rotate the selected image by 0 degrees", "No rotation"},
    };
    for (const Rot& r : rots) {
        fw::BevelButton* b = captionBevel(QString::fromLatin1(r.caption), systemFont(10));
        b->setCheckable(true);
        b->setToolTip(QString::fromLatin1(r.tip));
        *r.slot = b;
        put(b, r.left, 505, 28, 18, "RB");
        hover(b, QString::fromLatin1(r.hint));
        const int code = r.code;
        connect(b, &QToolButton::clicked, this, [this, b, code] {
            b->setChecked(!b->isChecked()); // undo the toolkit's own toggle
            pressRotation(code);
        });
    }
    Bevel0->setChecked(true);
    StaticImageRotationText = label(QStringLiteral("Image\nRotation"), systemFont(10));
    put(StaticImageRotationText, 467, 495, 48, 26, "RB");

    for (QWidget* f : {static_cast<QWidget*>(DescField), static_cast<QWidget*>(SDescField),
                       static_cast<QWidget*>(DescField1)})
        f->installEventFilter(this);
    connect(PagePanel1, &QStackedWidget::currentChanged, this, [this](int page) { showPage(page); });
    PagePanel1->setCurrentIndex(0);
    showPage(0);
}

void Main::showPage(int page)
{
    for (int p = 0; p < 2; ++p)
        for (QWidget* c : pageControls_[p])
            c->setVisible(p == page);
}
