// The description options panel that both import windows hold once: which
// file attributes an added image's automatic description lists and in which
// order, a custom text, and Copy Image / Convert Image to JPEG. It composes
// and checks the description order string (Main.FileAddons) and keeps its
// state in the vars.File* globals between openings.
#pragma once
#include <QGroupBox>
#include <QString>
#include <array>

class QCheckBox;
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

    QGroupBox* GroupBox2 = nullptr;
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
    // Composes Main.FileAddons and checks the positions; a refused order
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
