// The main window: the album's image list and edit panel, the output folder
// and the Create button. The album itself lives in `albumModel`; the window
// shows it, exposes its members under the same names, and answers what the
// album document (AlbumView) and the build (builder::BuildView) ask of it.
#pragma once
#include <QLabel>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "builder/buildview.h"
#include "platform/folderitem.h"
#include "settings/albummodel.h"
#include "settings/albumview.h"

#include "framework/controls.h"
#include "framework/single.h"
#include "framework/thread.h"
#include "framework/window.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QTimer;
class QMenuBar;
class ToolbarEP;

class Main : public fw::Window, public fw::Single<Main>, public AlbumView, public builder::BuildView {
public:
    Main();
    ~Main() override;

    // Puts the menu bar above the toolbar; the window grows by its height,
    // so the content area keeps its size.
    void attachMenuBar(QMenuBar* bar);

    // Every change to the album sets the unsaved mark through here; Open,
    // New and a successful save clear it.
    void albumChanged() { albumModel.ModifiedMBS = true; }
    // File > New Album and the toolbar's New: the save-before-new question,
    // then an untitled album with no images and no file, on the settings
    // and output folder of the one before.
    void NewAlbum();

    // ---- controls other parts of the program use ----
    QLabel* OutField = nullptr;          // hidden: shows albumModel.OutField
    fw::Canvas* CanvasIn = nullptr;      // tick beside step 1
    fw::Canvas* CanvasOut = nullptr;     // tick beside step 2
    fw::Canvas* PCanvas = nullptr;       // info panel preview
    fw::Canvas* Leftcustomcanvas = nullptr;
    fw::Canvas* Upcustomcanvas = nullptr;
    fw::Canvas* Rightcustomcanvas = nullptr;
    fw::ListBox* OrderBox = nullptr;     // the image list

    // ---- the form (src/mainwindow/main_form.cpp) ----
    QWidget* Content = nullptr;          // the content area; controls use its coordinates
    ToolbarEP* MainToolbar = nullptr;
    QFrame* StepStripFrame = nullptr;
    fw::Canvas *StepStripSpacer = nullptr, *stepAddImages = nullptr, *stepAddImagesArrow = nullptr,
               *stepOrganize = nullptr, *stepOrganizeArrow = nullptr, *stepHeaderFooter = nullptr,
               *stepHeaderFooterArrow = nullptr, *stepCreate = nullptr, *stepCreateArrow = nullptr;
    fw::Canvas *StepNumber1 = nullptr, *StepNumber2 = nullptr, *StepNumber3 = nullptr;
    std::array<QLabel*, 16> StaticTextx{};     // control array, by index
    std::array<QGroupBox*, 7> GroupBoxx{};     // control array, by index
    QPushButton *IFButton = nullptr, *OutButton = nullptr, *StartButton = nullptr,
                *PreviewMovieButton = nullptr;
    QLabel *TotalAlbumPictureText = nullptr, *VersionText = nullptr,
           *creatingthumbnailtext = nullptr, *ShiftHintText = nullptr;
    fw::BevelButton *DeleteBevelButton = nullptr, *UpBevelButton = nullptr,
                    *LeftBevelButton = nullptr, *RefreshBevelButton = nullptr,
                    *RightBevelButton = nullptr, *DownBevelButton = nullptr;
    // Hidden labels carrying the built-in texts.
    QLabel *Basichtml = nullptr, *Basichtml1 = nullptr, *DefaultConfig = nullptr,
           *JSProtecttext = nullptr, *JSProtecttext1 = nullptr;
    QCheckBox* DebugBox1 = nullptr;
    QTimer* animTimer = nullptr;

    // ---- the edit panel ----
    QStackedWidget* EditPagePanel = nullptr;
    QLineEdit *SDescField = nullptr, *NewNameField = nullptr, *NewNameField1 = nullptr;
    QTextEdit *DescField = nullptr, *DescField1 = nullptr;
    QLabel *LengthText = nullptr, *PathText = nullptr, *WidthText = nullptr, *HeightText = nullptr;
    QLabel *LengthText1 = nullptr, *PathText1 = nullptr, *WidthText1 = nullptr, *HeightText1 = nullptr;
    QLabel *FormatDescLink = nullptr, *FormatDescLink1 = nullptr, *SdescText = nullptr,
           *StaticImageRotationText = nullptr;
    QPushButton *NewNameButton = nullptr, *NewNameButton1 = nullptr, *ExpandSDescButton = nullptr,
                *ExpandDescButton2 = nullptr, *ExpandSDescButton1 = nullptr, *ToAllButton = nullptr;
    fw::Canvas *DescCanvas = nullptr, *DescCanvas1 = nullptr;
    fw::BevelButton *ShortToLongButton = nullptr, *LongToShortButton = nullptr, *AdvancedEditButton = nullptr;
    fw::BevelButton *rotate270Button = nullptr, *rotate180Button = nullptr, *rotate90Button = nullptr, *rotate0Button = nullptr;

    // ---- window events and toolbar (src/mainwindow/main.cpp) ----
    void Event_Open();
    // True when the close is cancelled: Save was chosen in the question and
    // the album was not saved.
    bool Event_CancelClose();
    // False when the close must not go on, for the same reason.
    bool Event_Close();
    bool Event_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void Event_DropObject(const QList<FolderItem>& items);
    void OutButton_Action() override;
    void MainToolbar_Action(const QString& itemName);
    void AdvancedEditButton_Action();
    // Status line: a control's hover hint, emptied again when the pointer leaves.
    void showHint(const QString& hint);
    void clearHint();
    // A word that stays in the status line when no hint is shown (the end of
    // an upload whose window has gone); empty takes it away.
    void showNote(const QString& note);
    QString note() const { return note_; }

    // ---- image list editor (src/imagelist/) ----
    FolderItem Incoming;                 // folder or file being added
    QString PathForLastMissingImage;
    void ReBuildOrderBox();
    bool updateOrderBox() override;
    void update() override;
    void refreshOrderBox();
    void GetInfo();
    // The info panel, the count and the step-1 tick of an album with no
    // images; the panel takes no edits until an image is shown again.
    void showEmptyAlbum();
    bool GetInfoCheckPath(FolderItem& file, int index) override;
    QString firstRotation(const FolderItem& file) override;
    void LoadFolder();
    QString InOption(const FolderItem& file, int index);
    bool IsaMovie(const FolderItem& file);
    static QString CheckAVI(const QString& name);
    void BevelDelete();
    void BevelODelete();
    void BevelUp();
    void BevelDown();
    void BevelOUp();
    void BevelODown();
    void BevelLeft();
    void BevelRight();
    void BevelOLeft();
    void BevelORight();
    void setrotation(int index);
    void setrotation2(int index);
    void pressRotation(int code);        // the four rotation buttons' press
    static void scaleit(QImage& pic, double factor);
    bool OrderBox_CellClick(int row, int column);
    // The list's current row changed, by mouse, keyboard or a command: the
    // panel is stored into the image it showed and then shows that row.
    void OrderBox_CurrentRowChanged(int row);
    bool OrderBox_DragReorderRows(int newPosition);
    bool OrderBox_SortColumn(int column);
    void OrderBox_LostFocus();
    void IFButton_Action();
    void PreviewMovieButton_Action();
    // The control pad: the Shift command while Shift is held.
    void DeleteBevelButton_Action(bool shift);
    void UpBevelButton_Action(bool shift);
    void DownBevelButton_Action(bool shift);
    void LeftBevelButton_Action(bool shift);
    void RightBevelButton_Action(bool shift);
    void RefreshBevelButton_Action();
    // Edit panel fields.
    // Stores what was typed into the panel (descriptions, and a name not yet
    // applied with "Change") into the image the panel shows. Every command
    // that reads or replaces the album calls it first: a field keeps its text
    // to itself until it loses the focus, and a shortcut or toolbar click
    // takes no focus from it.
    void commitEditPanel();
    // A typed key in a panel field: the album has unsaved changes from now on.
    void typedIntoPanel();
    void DescField_LostFocus();
    void SDescField_LostFocus();
    void DescField1_LostFocus();
    bool DescField_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void NewNameButton_Action(QLineEdit* field);
    void ShortToLongButton_Action();
    // The three editor buttons: the field's text through the text editor,
    // then stored (also when the editor was left with "Close").
    void ExpandDescButton2_Action();
    void ExpandSDescButton_Action();
    void ExpandSDescButton1_Action();
    void ToAllButton_Action();
    void LongToShortButton_Action();
    bool DescCanvas_MouseDown();

    // ---- the step strip (src/mainwindow/stepstrip.cpp) ----
    int AnimPlace = 0; // the intro animation's next step, 0 to 8
    void connectStepStrip();
    void animTimer_Action();
    // The MouseEnter and MouseExit handlers of stepAddImages .. stepCreateArrow, by
    // piece (0 for stepAddImages): the step picture and the hint, then the
    // resting picture and an empty status line.
    void StepStrip_MouseEnter(int piece);
    void StepStrip_MouseExit(int piece);
    // "Add Images": shows the add-images window.
    bool stepAddImages_MouseDown(int x, int y);
    bool stepAddImagesArrow_MouseDown(int x, int y);

    // ---- album run (src/mainwindow/main_run.cpp) ----
    fw::Thread* BuildThread = nullptr;
    void StartButton_Action();
    void BuildThread_Run();
    // The step strip's "Create the Album": the same build, on the interface thread.
    bool stepCreate_MouseDown(int x, int y);
    bool stepCreateArrow_MouseDown(int x, int y);

    // ---- the album build (src/builder/driver.h) ----
    // A build runs or the build thread is about to start one.
    bool buildActive() const;

    // ---- what the album model and the build ask of this window ----
    void showAlbumName(const QString& name) override;
    void showOutputFolder() override;
    void showImageList() override;
    void showImagesTick() override;
    void showCustomArrow(int which, const QImage& picture) override;
    void chooseCustomArrows() override;
    void albumFileSaved(const FolderItem& file) override;
    // Where a saved album file is handed on: the recent-albums list, which the
    // application above the window keeps, fills this in when it makes the list.
    static std::function<void(const FolderItem&)>& albumSavedHandoff();
    void progressShow() override;
    void progressHide() override;
    void progressText(const QString& text) override;
    void progressDetail(const QString& text) override;
    void progressRange(int minimum, int maximum) override;
    void progressValue(int value) override;
    void progressPicture(const QImage& picture, const QSize& size) override;
    void progressRefresh() override;
    void showSelection(int index) override;
    bool yieldToInterface() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // While one lives, the list's current row moves for a command's own
    // rearranging and the panel does not follow it.
    class QuietList {
    public:
        explicit QuietList(Main& m) : m_(m) { ++m_.listQuiet_; }
        ~QuietList() { --m_.listQuiet_; }
        QuietList(const QuietList&) = delete;
        QuietList& operator=(const QuietList&) = delete;
    private:
        Main& m_;
    };

private:
    int listQuiet_ = 0;
    QString note_;
    void CreateControls();
    void CreateEditPanel();
    void showPage(int page);
    std::vector<QWidget*> pageControls_[2];   // the controls of each edit page
};
