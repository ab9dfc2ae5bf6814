/*
 * Builds the settings window, which is not modal: a sidebar tree of four folders whose entries
 * turn a stacked widget to pages 0 to 16. Around it sit frame controls placed onto pages 10, 12
 * and 15, a coloured header, a one-line hover help and Save and Cancel. The constructor creates
 * the controls, fills the sidebar, then loads; if the load throws, Save is disabled.
 * CreateControls makes each page, lets every PrefsPage add its rows to table_, then adds the
 * frame's own rows, so one BindingTable drives the load and the save. Sidebar positions are
 * counted as visible rows, a folder plus the entries of expanded folders, through visibleItem and
 * ListCount.
 */
#include "prefsdialog/mainprefswin.h"

#include "framework/textfit.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "prefsdialog/pages/prefspage.h"
#include "prefsdialog/swatch.h"
#include "settings/vars.h"
#include "watermark/editor/watermark.h"

namespace {

// One top-level sidebar folder and its entries, each with the page index it turns to.
struct Folder {
    const char* name;
    std::vector<std::pair<const char*, int>> entries; // entry text, page
};

// The sidebar with the page each entry turns to.
const std::vector<Folder>& sidebar()
{
    // Built once; this order is the tree's order and so defines the visible row numbers.
    static const std::vector<Folder> folders = {
        {"Main Setup",
         {{"Page Properties", 0}, {"Fonts", 1}, {"CSS Setup", 2}, {"Cell Settings", 3}, {"Meta/Title", 4}}},
        {"Javascript", {{"JS Popup", 5}, {"JS Protect", 6}}},
        {"Advanced", {{"Slideshow", 7}, {"Simple Login", 8}, {"User Comments", 9}}},
        {"Options",
         {{"Page Spanning", 10}, {"Movie Options", 11}, {"Output Options", 12}, {"Album Options", 13},
          {"Header / Footer", 14}, {"Image Options", 15}, {"Arrows/templates", 16}}},
    };
    return folders;
}

// Entry texts are distinct across folders, so the first match is the page; folder names and
// unknown text give -1.
int pageOfEntry(const QString& text)
{
    for (const Folder& f : sidebar())
        for (const auto& [entry, page] : f.entries)
            if (text == QLatin1String(entry))
                return page;
    return -1;
}

bool isFolderText(const QString& text)
{
    for (const Folder& f : sidebar())
        if (text == QLatin1String(f.name))
            return true;
    return false;
}

// Writes a fixed sentence into the help line while the pointer is over a control.
class HoverHelp : public QObject {
public:
    // Parented to the control, so the filter is deleted with it.
    HoverHelp(QObject* control, MainPrefsWin* window, QString sentence)
        : QObject(control), window_(window), sentence_(std::move(sentence))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // MessText is checked at each event because hover is attached to Cancel before the help
        // line exists; returning false always lets the control get its events too.
        if (!window_->MessText)
            return false;
        if (e->type() == QEvent::Enter)
            window_->MessText->setText(sentence_);
        else if (e->type() == QEvent::Leave)
            window_->MessText->setText(QString());
        return false;
    }

private:
    MainPrefsWin* window_;
    QString sentence_;
};

} // namespace

MainPrefsWin::MainPrefsWin() : QDialog(nullptr)
{
    // A document window with minimise and zoom buttons and no close box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Pellivo Preferences"));
    setFixedSize(764, 523);
    setModal(false);
    fw::keepTextsFitted(this);
    CreateControls();
    PageList_Open();
    try {
        Event_Open();
    } catch (const std::exception& e) {
        // Pages the load never reached hold layout values; saving them would
        // overwrite the album's settings, so the dialog can only be cancelled.
        SaveButton->setEnabled(false);
        fw::Dialogs::get().message(QStringLiteral("Error in MainPrefsWin.Event_Open"), QString::fromUtf8(e.what()));
    }
}

MainPrefsWin::~MainPrefsWin() = default;

void MainPrefsWin::CreateControls()
{
    createFrameStart();
    // Pages are made in index order, so each page's index in the stack equals n, which turnToPage
    // and setCurrentIndex rely on.
    for (int n = 0; n < kPages; ++n) {
        pages_[size_t(n)] = prefs::makePage(*this, PageStack, n);
        PageStack->addWidget(pages_[size_t(n)]);
    }
    // Runs after the pages exist because its controls are reparented into pages 10, 12 and 15.
    createFramePageControls();
    createFrameEnd();
    // Pages that are not a PrefsPage add no rows.
    for (QWidget* w : pages_)
        if (auto* p = dynamic_cast<prefs::PrefsPage*>(w))
            p->bind(table_);
    // The frame's rows are added after every page's rows, so within a shared step or slot they
    // load and commit after the page's own.
    bindFrame();
    PageStack->setCurrentIndex(0);
}

void MainPrefsWin::createFrameStart()
{
    PageList = new QTreeWidget(this);
    PageList->setGeometry(14, 30, 130, 448);
    PageList->setColumnCount(1);
    PageList->setHeaderHidden(true);
    PageList->setFont(prefs::smallSystemFont());
    PageList->setSelectionMode(QAbstractItemView::SingleSelection);
    PageList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PageList->setDragDropMode(QAbstractItemView::NoDragDrop);
    PageList->setSortingEnabled(false);
    // The entries are the program's own words: the sidebar widens, and the
    // pages move right, until each shows whole.
    fw::widenToShowRows(PageList);
    // Turns the clicked item into its visible row number, which PageList_CellClick works with.
    connect(PageList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        for (int r = 0; r < ListCount(); ++r)
            if (visibleItem(r) == item) {
                PageList_CellClick(r);
                return;
            }
    });
    // Collapsing can hide the selected entry, which makes ListIndex -1, so the folder rows are
    // repainted after each collapse or expand.
    connect(PageList, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        for (int r = 0; r < ListCount(); ++r)
            if (visibleItem(r) == item)
                PageList_CollapseRow(r);
        paintFolderRows();
    });
    connect(PageList, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        for (int r = 0; r < ListCount(); ++r)
            if (visibleItem(r) == item)
                PageList_ExpandRow(r);
        paintFolderRows();
    });
    connect(PageList, &QTreeWidget::itemSelectionChanged, this, [this] { paintFolderRows(); });

    CancelButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton1->setGeometry(14, 497, 69, 20);
    CancelButton1->setFont(prefs::systemFont(12));
    CancelButton1->setAutoDefault(false);
    connect(CancelButton1, &QPushButton::clicked, this, [this] { CancelButton1_Action(); });
    // Cancel's sentence is recorded before MessText exists; createFrameEnd later makes room for
    // it.
    hover(CancelButton1, QStringLiteral("Close the preferences without saving the changes made here"));

    SaveButton = new QPushButton(QStringLiteral("Save"), this);
    SaveButton->setGeometry(675, 496, 69, 20);
    SaveButton->setFont(prefs::systemFont(12));
    SaveButton->setDefault(true);
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Action(); });

    PageStack = new QStackedWidget(this);
    PageStack->setGeometry(146, 33, 609, 445);
}

void MainPrefsWin::createFramePageControls()
{
    QWidget* p10 = pages_[10];
    QWidget* p12 = pages_[12];
    QWidget* p15 = pages_[15];
    const QPoint panel(146, 33);
    // Reparents w and turns window coordinates into the page's by subtracting the stack's origin:
    // OutputGroup at window (150, 35) lands at (4, 2) in page 12.
    auto place = [&](QWidget* w, QWidget* parent, QRect windowRect) {
        w->setParent(parent);
        w->setGeometry(windowRect.translated(-panel));
    };
    // The group and field are made only when page 12 has no OutputGroup of its own; bindFrame
    // binds IndexNameField only when it exists.
    if (!p12->findChild<QGroupBox*>(QStringLiteral("OutputGroup"))) {
        OutputGroup = new QGroupBox(QStringLiteral("Output Options"));
        OutputGroup->setObjectName(QStringLiteral("OutputGroup"));
        OutputGroup->setFont(prefs::systemFont(12));
        place(OutputGroup, p12, QRect(150, 35, 594, 228));
        IndexNameField = new QLineEdit(QStringLiteral("index"), OutputGroup);
        // Subtracts both the stack's origin and the group's position: (373, 75) - (146, 33) - (4,
        // 2) puts the field at (223, 40) inside the group.
        IndexNameField->setGeometry(QRect(373, 75, 151, 22).translated(-panel - OutputGroup->pos()));
        IndexNameField->setFont(prefs::systemFont(12));
    }
    auto linkField = [&](const char* text, QRect r) {
        auto* f = new QLineEdit(QString::fromLatin1(text));
        f->setFont(prefs::systemFont(10));
        place(f, p10, r);
        return f;
    };
    // One row read as the pages' links read: Previous, Page, the numbers
    // (page 10's PNText, between the Page and Next fields), Next.
    LinkNextText = linkField("next", QRect(331, 187, 30, 16));
    LinkPageText = linkField("Page", QRect(231, 187, 30, 16));
    LinkPreviousText = linkField("Previous", QRect(171, 187, 57, 16));

    ConfigureWatermarkButton = new QPushButton(QStringLiteral("Configure Watermark"));
    ConfigureWatermarkButton->setFont(prefs::smallSystemFont());
    ConfigureWatermarkButton->setToolTip(QStringLiteral("Design the watermark that the images get"));
    place(ConfigureWatermarkButton, p15, QRect(549, 421, 173, 23));
    connect(ConfigureWatermarkButton, &QPushButton::clicked, this, [this] { ConfigureWatermarkButton_Action(); });
    ThumbAlignmentText = new QLabel(QStringLiteral("Thumbnail Alignment:"));
    QFont underlined = prefs::smallSystemFont();
    underlined.setUnderline(true);
    ThumbAlignmentText->setFont(underlined);
    place(ThumbAlignmentText, p15, QRect(166, 312, 140, 20));
    fTmbHtWdMax = new QComboBox;
    // Index 2 is only the value before the load; the row added in bindFrame loads and saves the
    // index as vars.TmbHtWdMax.
    fTmbHtWdMax->addItems({QStringLiteral("Height"), QStringLiteral("Width"), QStringLiteral("Larger side")});
    fTmbHtWdMax->setCurrentIndex(2);
    fTmbHtWdMax->setFont(prefs::smallSystemFont());
    place(fTmbHtWdMax, p15, QRect(166, 340, 134, 19));
}

void MainPrefsWin::createFrameEnd()
{
    PreferencesText = new QLabel(QStringLiteral("Preferences"), this);
    PreferencesText->setGeometry(14, 4, 129, 20);
    PreferencesText->setFont(prefs::systemFont(12));

    // The header strip forwards a click to page 0's BGButton, whichever page is shown.
    RectangleTop = new prefs::Swatch(this, QColor(0, 0, 85));
    RectangleTop->setGeometry(146, -2, 637, 27);
    RectangleTop->onMouseDown = [this](QPoint) { return RectangleTop_MouseDown(); };
    hover(RectangleTop, QStringLiteral("This is a preview of the current background color"));

    SubMenuText = new QLabel(QStringLiteral("Pellivo Preferences"), RectangleTop);
    // The label is a child of the strip, so its window position (155, 1) becomes (9, 3): the
    // strip's left edge is 146 and its top is -2.
    SubMenuText->setGeometry(155 - 146, 1 + 2, 457, 20);
    SubMenuText->setTextFormat(Qt::PlainText);
    QFont bold = prefs::systemFont();
    bold.setBold(true);
    SubMenuText->setFont(bold);
    prefs::setTextColour(SubMenuText, Qt::white);

    MessText = new QLabel(this);
    MessText->setGeometry(186, 493, 414, 26);
    MessText->setWordWrap(true);
    MessText->setTextFormat(Qt::PlainText);
    MessText->setFont(prefs::systemFont(10));
    // Hover lines of pages made before the line.
    fw::makeRoomFor(MessText, hoverSentences_);

    // A single shot that fires SaveTimer_Action 500 ms after it is started.
    SaveTimer = new QTimer(this);
    SaveTimer->setSingleShot(true);
    SaveTimer->setInterval(500);
    connect(SaveTimer, &QTimer::timeout, this, [this] { SaveTimer_Action(); });

    // Three hidden 10 by 10 canvases on the bottom row: the right one at x 14, the up one at 29,
    // the left one at 43.
    auto holder = [this](int left) {
        auto* c = new fw::Canvas(this);
        c->setGeometry(left, 483, 10, 10);
        c->hide();
        return c;
    };
    Leftcustomcanvas = holder(43);
    Upcustomcanvas = holder(29);
    Rightcustomcanvas = holder(14);
}

void MainPrefsWin::bindFrame()
{
    using namespace prefs;
    // The frame's controls of pages 10, 12 and 15 (their pages add the rest).
    table_.text(LinkPreviousText, &vars.LinkPrevious, QStringLiteral("LinkPreviousText"),
                QStringLiteral("vars.LinkPrevious"), StepLinks, SlotLinks);
    table_.text(LinkPageText, &vars.LinkPage, QStringLiteral("LinkPageText"), QStringLiteral("vars.LinkPage"),
                StepLinks, SlotLinks);
    table_.text(LinkNextText, &vars.LinkNext, QStringLiteral("LinkNextText"), QStringLiteral("vars.LinkNext"),
                StepLinks, SlotLinks);
    // The index name loads at the output step but commits at SlotSpanning, the first place of
    // group B.
    if (IndexNameField)
        table_.text(IndexNameField, &albumModel.FileIndexName, QStringLiteral("IndexNameField"),
                    QStringLiteral("Main.FileIndexName"), StepOutput, SlotSpanning);
    table_.index(fTmbHtWdMax, &vars.TmbHtWdMax, QStringLiteral("fTmbHtWdMax"), QStringLiteral("vars.TmbHtWdMax"),
                 StepImages, SlotImages);
    // StepFinished is the last load step, so the flag is true only after a load has run to its
    // end.
    table_.loadAction(QStringLiteral("PassedWindowFirstShot"), StepFinished, [this] { PassedWindowFirstShot = true; });
}

void MainPrefsWin::hover(QWidget* control, const QString& sentence)
{
    // The sentence is also kept in hoverSentences_ so MessText, made later, is sized for it; once
    // MessText exists, room is made at once.
    control->installEventFilter(new HoverHelp(control, this, sentence));
    hoverSentences_ << sentence;
    if (MessText)
        fw::makeRoomFor(MessText, {sentence});
}

// ---- sidebar ----

void MainPrefsWin::PageList_Open()
{
    SubMenuText->setText(QStringLiteral("Page Properties"));
    // While set, PageList_CellClick does nothing, so filling the tree turns no pages.
    ListboxOpening = true;
    PageList->setSortingEnabled(false);
    for (const Folder& f : sidebar()) {
        auto* folder = new QTreeWidgetItem(PageList, {QString::fromLatin1(f.name)});
        for (const auto& [entry, page] : f.entries)
            new QTreeWidgetItem(folder, {QString::fromLatin1(entry)});
        folder->setExpanded(true);
    }
    // Row 1 is "Page Properties", the first entry under the expanded "Main Setup" at row 0,
    // matching the header text above and the stack's page 0.
    setListIndex(1);
    ListboxOpening = false;
    paintFolderRows();
}

QTreeWidgetItem* MainPrefsWin::visibleItem(int row) const
{
    // Counts each folder as a row, then its entries only if expanded: with all expanded, rows 1 to
    // 5 are Main Setup's entries and row 6 is "Javascript"; with Main Setup collapsed, row 1 is
    // "Javascript". Rows past the end give null.
    int r = 0;
    for (int i = 0; i < PageList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* folder = PageList->topLevelItem(i);
        if (r++ == row)
            return folder;
        if (!folder->isExpanded())
            continue;
        for (int c = 0; c < folder->childCount(); ++c)
            if (r++ == row)
                return folder->child(c);
    }
    return nullptr;
}

int MainPrefsWin::ListCount() const
{
    int n = 0;
    for (int i = 0; i < PageList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* folder = PageList->topLevelItem(i);
        // One row per folder plus its entries when expanded; with all four expanded, 4 + 17 = 21.
        n += 1 + (folder->isExpanded() ? folder->childCount() : 0);
    }
    return n;
}

int MainPrefsWin::ListIndex() const
{
    const QList<QTreeWidgetItem*> selected = PageList->selectedItems();
    if (selected.isEmpty())
        return -1;
    for (int r = 0; r < ListCount(); ++r)
        if (visibleItem(r) == selected.first())
            return r;
    return -1; // the selected entry's folder is collapsed
}

void MainPrefsWin::setListIndex(int row)
{
    QTreeWidgetItem* item = visibleItem(row);
    // A row with no item leaves nothing selected.
    PageList->clearSelection();
    if (item) {
        PageList->setCurrentItem(item);
        item->setSelected(true);
    }
}

QString MainPrefsWin::rowText(int row) const
{
    QTreeWidgetItem* item = visibleItem(row);
    return item ? item->text(0) : QString();
}

bool MainPrefsWin::isFolderExpanded(const QString& folder) const
{
    // An unknown folder name counts as collapsed.
    for (int i = 0; i < PageList->topLevelItemCount(); ++i)
        if (PageList->topLevelItem(i)->text(0) == folder)
            return PageList->topLevelItem(i)->isExpanded();
    return false;
}

void MainPrefsWin::setFolderExpanded(const QString& folder, bool expanded)
{
    for (int i = 0; i < PageList->topLevelItemCount(); ++i)
        if (PageList->topLevelItem(i)->text(0) == folder)
            PageList->topLevelItem(i)->setExpanded(expanded);
}

void MainPrefsWin::paintFolderRows()
{
    // Folder rows are grey while a row is selected; the selection highlight
    // is drawn over the grey as usual.
    const bool any = ListIndex() >= 0;
    // Folders get a grey background when any visible row is selected and the default background
    // otherwise.
    for (int i = 0; i < PageList->topLevelItemCount(); ++i)
        PageList->topLevelItem(i)->setBackground(0, any ? QBrush(QColor(191, 191, 191)) : QBrush());
}

bool MainPrefsWin::PageList_CellClick(int row)
{
    // Returns true only while the tree is being filled, and does nothing then.
    if (ListboxOpening)
        return true;
    const QString text = rowText(row);
    SubMenuText->setText(text);
    // A folder row has no page: only the header text changes.
    const int page = pageOfEntry(text);
    if (page >= 0) {
        PageStack->setCurrentIndex(page);
        // Page 15's preview is drawn each time it is turned to.
        if (page == 15)
            DrawSampleImg();
    }
    return false;
}

void MainPrefsWin::PageList_CollapseRow(int row)
{
    // The tree hides the folder's entries itself and shows them again, in
    // their order, on expanding; nothing else changes.
    (void)row;
}

void MainPrefsWin::PageList_ExpandRow(int row)
{
    (void)row;
}

void MainPrefsWin::turnToPage(int page)
{
    for (const Folder& f : sidebar()) {
        for (const auto& [entry, p] : f.entries) {
            if (p != page)
                continue;
            // The entry's folder is expanded first so its row is visible and can be found and
            // selected.
            setFolderExpanded(QString::fromLatin1(f.name), true);
            for (int r = 0; r < ListCount(); ++r)
                if (rowText(r) == QLatin1String(entry) && !isFolderText(rowText(r)))
                    setListIndex(r);
            SubMenuText->setText(QString::fromLatin1(entry));
        }
    }
    // The stack turns even when no sidebar entry has this page, and the selection then stays as it
    // was.
    PageStack->setCurrentIndex(page);
    if (page == 15)
        DrawSampleImg();
}

void MainPrefsWin::DrawSampleImg()
{
    // Only a PrefsPage can draw the preview; any other page 15 draws nothing.
    if (auto* p = dynamic_cast<prefs::PrefsPage*>(pages_[15]))
        p->drawPreview();
}

bool MainPrefsWin::RectangleTop_MouseDown()
{
    // The page background colour button of page 0, whatever page shows.
    if (auto* b = pages_[0]->findChild<QPushButton*>(QStringLiteral("BGButton")))
        b->click();
    // The click is always reported as not handled.
    return false;
}

// ---- openers ----

MainPrefsWin& MainPrefsWin::showDialog()
{
    // The first call creates the window, which runs the whole build and load in the constructor.
    MainPrefsWin& w = instance();
    w.show();
    w.raise();
    w.activateWindow();
    return w;
}

MainPrefsWin& MainPrefsWin::showPage(int page)
{
    MainPrefsWin& w = showDialog();
    // Opens or raises the window, then turns it to the page with its sidebar entry selected.
    w.turnToPage(page);
    return w;
}

void MainPrefsWin::ConfigureWatermarkButton_Action()
{
    // Opens the watermark editor's single window.
    watermark::watermark::instance().Show();
}
