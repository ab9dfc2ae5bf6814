// The settings dialog's one table of bindings: which control holds which
// setting, how it is read, at which step of the load it is filled and at which
// place of the save it is committed. The load, the save and the tests walk
// this table; each page adds its own rows, the engine knows no page.
#pragma once
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace prefs {

// The load's steps, in the order they run.
enum LoadStep {
    StepBGImage = 1, StepMetaTexts, StepColours, StepMetaOptions, StepCells, StepStyles,
    StepRightMessage, StepJSPopup, StepProtect, StepSpanning, StepOutput, StepLinks, StepMovies,
    StepComments, StepAlbumType, StepImages, StepTitle, StepTemplate, StepWatermark, StepSlideshow,
    StepStyleSheet, StepHeaderFooter, StepLogin, StepHome, StepNoCellBackground, StepParseCSS,
    StepFinished
};

// The save's places, group A (before the page-spanning check in the original
// order) then group B; rows of one place commit in the order they were added.
enum CommitSlot {
    SlotNone = 0,
    // group A
    SlotPage0 = 100, SlotMeta, SlotCells, SlotStyles, SlotStylePreviews, SlotJSPopup, SlotProtect,
    // group B
    SlotSpanning = 200, SlotOutput, SlotLinks, SlotMovies, SlotComments, SlotAlbumType,
    SlotThumbSize, SlotFrameSizes, SlotImages, SlotTitle, SlotTemplate, SlotWatermark, SlotArrows,
    SlotSlideshow, SlotStyleSheet, SlotClasses, SlotHeaderFooter, SlotLogin, SlotHome,
    SlotNoCellBackground
};

// How a control's value meets its setting.
enum class Reading { State, Text, Index, Item, StyleItem, Colour, Special, Action };

struct Binding {
    QString control;  // control or dialog property, for reports and tests
    QString setting;  // "vars.BGColor", "Main.FileIndexName"; empty for an action
    Reading reading;
    int loadStep;     // 0: not loaded
    int commitSlot;   // SlotNone: not saved
    std::function<void()> load;
    std::function<void()> commit;
    std::function<QString()> value; // the setting as text, for comparisons
};

class BindingTable {
public:
    // ---- rows of the usual readings ----
    void state(QAbstractButton* control, bool* setting, const QString& controlName,
               const QString& settingName, int step, int slot);
    void text(QLineEdit* control, QString* setting, const QString& controlName,
              const QString& settingName, int step, int slot);
    void text(QPlainTextEdit* control, QString* setting, const QString& controlName,
              const QString& settingName, int step, int slot);
    void index(QComboBox* control, int* setting, const QString& controlName,
               const QString& settingName, int step, int slot);
    // Loaded as the item whose text equals the setting (letter case ignored),
    // the first item for any other text; saved as the selected item's text.
    void item(QComboBox* control, QString* setting, const QString& controlName,
              const QString& settingName, int step, int slot);
    // Loaded through `position` (the text-style lookup), saved as the item text.
    void styleItem(QComboBox* control, QString* setting, const QString& controlName,
                   const QString& settingName, int step, int slot,
                   std::function<int(const QString&)> position);
    // Any other binding; `value` reads the setting as text.
    void special(const QString& controlName, const QString& settingName, Reading reading, int step,
                 int slot, std::function<void()> load, std::function<void()> commit,
                 std::function<QString()> value);
    // A load step or a save place that runs code and binds no setting.
    void loadAction(const QString& name, int step, std::function<void()> action);
    void commitAction(const QString& name, int slot, std::function<void()> action);
    // A check of the save: returns false (after telling the user) to refuse
    // the save. Every check runs before anything is committed.
    void check(const QString& name, std::function<bool()> passes);

    // The load: every row's load in step order (rows of a step in the order added).
    void load() const;
    // True when every check passes; stops at the first that refuses.
    bool checksPass() const;
    // The commit: every row's commit in slot order.
    void commit() const;

    const std::vector<Binding>& rows() const { return rows_; }

    // Tests: called before each load step runs, so a test can make a step fail.
    static void setLoadFaultHook(std::function<void(int step)> hook);

private:
    void add(Binding b) { rows_.push_back(std::move(b)); }
    std::vector<Binding> rows_;
    std::vector<std::pair<QString, std::function<bool()>>> checks_;
};

} // namespace prefs
