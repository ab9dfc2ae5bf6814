// The album settings dialog: a sidebar of four folders whose entries turn a
// panel of seventeen pages, Save and Cancel. Each page is its own class under
// pages/; the load and the save walk one binding table that the pages fill.
#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

#include "framework/single.h"
#include "platform/folderitem.h"
#include "prefsdialog/bindings.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace fw {
class Canvas;
}
namespace prefs {
class Swatch;
}

class MainPrefsWin : public QDialog, public fw::Single<MainPrefsWin> {
public:
    MainPrefsWin();
    ~MainPrefsWin() override;

    static constexpr int kPages = 17;

    // ---- openers ----
    // Brings the dialog (a new one, freshly loaded, when none is open) to the front.
    static MainPrefsWin& showDialog();
    // The same, turned to `page` with that page's own sidebar entry selected
    // (its folder expanded) and named in the top bar.
    static MainPrefsWin& showPage(int page);
    // Turns to `page` with its own entry selected and named in the top bar.
    void turnToPage(int page);

    // ---- properties ----
    bool ListboxOpening = false;
    QString iALinkColor, iBGColor, icellbg, iLinkColor, iTextPrefColor, iVlinkColor;
    QString fCssA, fCSSb, fCssD;
    FolderItem fCSSfile;
    QString fCSSstyles;
    bool PassedWindowFirstShot = false;

    // ---- frame controls ----
    QTreeWidget* PageList = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* SaveButton = nullptr;
    QStackedWidget* PageStack = nullptr;
    QLabel* PreferencesText = nullptr;
    prefs::Swatch* RectangleTop = nullptr;
    QLabel* SubMenuText = nullptr;
    QLabel* MessText = nullptr;
    QTimer* SaveTimer = nullptr;
    fw::Canvas *Leftcustomcanvas = nullptr, *Upcustomcanvas = nullptr, *Rightcustomcanvas = nullptr;
    // Controls of pages 10, 12 and 15 that the frame creates.
    QGroupBox* OutputGroup = nullptr;
    QLineEdit* IndexNameField = nullptr;
    QLineEdit *LinkNextText = nullptr, *LinkPageText = nullptr, *LinkPreviousText = nullptr;
    QPushButton* ConfigureWatermarkButton = nullptr;
    QLabel* ThumbAlignmentText = nullptr;
    QComboBox* fTmbHtWdMax = nullptr;
    // The header and footer previews of page 14 (null until that page makes them).
    QLabel *StaticheadText = nullptr, *StaticFootText = nullptr;

    // ---- pages ----
    QWidget* pageWidget(int page) const { return pages_[size_t(page)]; }
    template <class P>
    P& page(int number) const
    {
        return *static_cast<P*>(pages_[size_t(number)]);
    }
    const prefs::BindingTable& bindings() const { return table_; }

    // ---- sidebar (rows count the rows shown, folders and entries) ----
    int ListCount() const;
    int ListIndex() const;          // -1: no row selected
    void setListIndex(int row);     // selects without running the click handler
    QString rowText(int row) const;
    bool isFolderExpanded(const QString& folder) const;
    void setFolderExpanded(const QString& folder, bool expanded);

    // ---- handlers ----
    void PageList_Open();
    bool PageList_CellClick(int row);
    void PageList_CollapseRow(int row);
    void PageList_ExpandRow(int row);
    void CancelButton1_Action();
    void SaveButton_Action();
    void SaveTimer_Action();
    // "Configure Watermark": the watermark editor, without blocking; an open
    // editor comes forward with its unsaved values.
    void ConfigureWatermarkButton_Action();
    bool RectangleTop_MouseDown();
    void Event_Open();
    // The index preview of page 15; nothing until that page exists.
    void DrawSampleImg();

    // Gives `control` a hover-help pair: entering writes `sentence` into
    // MessText, leaving empties it.
    void hover(QWidget* control, const QString& sentence);

protected:
    void reject() override;                  // Escape does not cancel
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList hoverSentences_; // every sentence the hover line shows
    void CreateControls();
    void createFrameStart();
    void createFrameEnd();
    void createFramePageControls();
    void bindFrame();
    void paintFolderRows();
    QTreeWidgetItem* visibleItem(int row) const;
    void closeDialog();

    std::array<QWidget*, kPages> pages_{};
    prefs::BindingTable table_;
};
