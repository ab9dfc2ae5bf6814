// The description options panel that both import windows hold once: which
// file attributes an added image's automatic description lists and in which
// order, a custom text, and Copy Image / Convert Image to JPEG. It composes
// and checks the description order string (Main.FileAddons) and keeps its
// state in the vars.File* globals between openings.
#pragma once
#include <QGroupBox>
#include <QString>
#include <array>

#include "framework/single.h"
#include "framework/window.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

class OptionsPanel : public QObject {
public:
    // Where the panel's controls sit in each window.
    enum class Form { AddImages, Batch };

    // Builds the group box at (left, top) of `window` and the Copy/Convert
    // pair below it. `messageText` is the window's help line, which the None
    // rule empties.
    OptionsPanel(QWidget* window, Form form, int left, int top, QLabel* messageText);

    QGroupBox* OptionsGroup = nullptr;
    QCheckBox* NoneBox = nullptr;
    QCheckBox *FileNameBox = nullptr, *FileSizeBox = nullptr, *FileWHBox = nullptr,
              *FileTypeBox = nullptr, *FileCreationDate = nullptr;
    QComboBox *OrderFN = nullptr, *OrderFS = nullptr, *OrderWH = nullptr, *OrderCD = nullptr,
              *OrderFT = nullptr, *OrderCu = nullptr;
    QLineEdit* CustomBox = nullptr;
    QCheckBox* CopyBox = nullptr;
    QCheckBox* SaveBox = nullptr;
    QLabel* MessageText = nullptr;
    std::array<QLabel*, 6> orderLabels{}; // the "Order:" captions
    QLabel* customLabel = nullptr;        // "Custom:"

    bool bad = false;               // the last order check refused the positions
    bool CustomTextPresent = false;

    // The order operations.
    void CheckNone();
    void CreateOrder();
    // Composes Main.FileAddons (and takes the custom text into
    // vars.FileCustom) and checks the positions; a refused order
    // shows its message and sets `bad`. `bringToFront` is false while the
    // window closes, so the close goes on after the message.
    void SetOrder(bool bringToFront = true);
    int SetOptionNumber();
    void RemoveOptionNumber(int position);

    // The window's opening: the panel from the globals and Main.FileAddons.
    void RestoreOptions();
    // The window's closing: the globals and Main.FileAddons from the panel.
    void Store();

private:
    struct Attribute {
        QCheckBox* box;
        QComboBox* order;
    };
    void build(QWidget* window, int left, int top);
    void attributeChanged(QCheckBox* box, QComboBox* order, bool ticked);
    void NoneBox_Action(bool ticked);
    void CustomBox_TextChange(const QString& text);
    bool anythingSelected() const;
    int tickedCount() const;
    bool selected(QComboBox* order) const;

    QWidget* window_;
    Form form_;
};

// A window holding the description options panel (Add Images and the batch
// import): it ends once, whichever way it is closed, and keeps the panel's
// state for its next opening as it ends.
class PanelWindow : public fw::Window {
public:
    using fw::Window::Window;

    OptionsPanel* Panel = nullptr;

    // The window's closing: the globals and Main.FileAddons from the panel.
    void Event_Close();

protected:
    // Work the window must finish before it may close (a folder scan).
    virtual bool busy() const { return false; }
    // Begins the window's one close and stores the panel; false while it is
    // busy or when its close is under way already.
    bool beginClosing();
    // The close box: the same one close, the window deleted once its events
    // are done.
    void closeEvent(QCloseEvent* event) override;

private:
    bool closing_ = false;
};

// The single window of kind T that holds the panel.
template <class T>
class SinglePanelWindow : public PanelWindow, public fw::Single<T> {
public:
    using PanelWindow::PanelWindow;

    // Shows the window, creating it when none is open.
    static T& Show()
    {
        T& w = fw::Single<T>::instance();
        w.bringForward();
        return w;
    }
    // Closes the window when one is open; its close stores the panel.
    static void Close()
    {
        if (fw::Single<T>::exists() && fw::Single<T>::instance().beginClosing())
            fw::Single<T>::destroyInstance();
    }
};
