// Page 1, "Fonts": format, size, alignment, font, bold, italic and underline
// of the description, header and footer texts, their style-sheet classes, and
// a small preview of each.
#pragma once
#include <array>

#include "prefsdialog/pages/prefspage.h"

class QGroupBox;
class QToolButton;

namespace fw {
class Canvas;
}

namespace prefs {

class Swatch;

// The controls of one text block.
struct TextStyleGroup {
    QToolButton *bold = nullptr, *italic = nullptr, *underline = nullptr;
    QComboBox *format = nullptr, *size = nullptr, *align = nullptr, *font = nullptr;
    QComboBox* cssClass = nullptr;
    // The seven manual controls, in the order a class locks them.
    std::array<QWidget*, 7> manual() const;
};

// The position of a stored style text in its pop-up (format, size, alignment
// or font item), letter case ignored; 0 for a text that is no item.
int alignment(const QString& text);
// The preview point size of a size pop-up position and item text.
int previewPoints(int position, const QString& itemText);

class FontsPage : public PrefsPage {
public:
    FontsPage(MainPrefsWin& window, QWidget* panel);
    void bind(BindingTable& table) override;

    TextStyleGroup desc, head, foot;
    // Spec names of the controls above.
    QToolButton *&iRB = desc.bold, *&iRI = desc.italic, *&iRU = desc.underline;
    QComboBox *&iRFr = desc.format, *&iRS = desc.size, *&iRA = desc.align, *&iRFt = desc.font;
    QToolButton *&iHB = head.bold, *&iHI = head.italic, *&iHU = head.underline;
    QComboBox *&iHFr = head.format, *&iHS = head.size, *&iHA = head.align, *&iHFt = head.font;
    QToolButton *&iFB = foot.bold, *&iFI = foot.italic, *&iFU = foot.underline;
    QComboBox *&iFFr = foot.format, *&iFS = foot.size, *&iFA = foot.align, *&iFFt = foot.font;
    QComboBox *&CSSdpop = desc.cssClass, *&CSSapop = head.cssClass, *&CSSbPop = foot.cssClass;
    Swatch* PreviewSwatch = nullptr;
    QLabel *HeadText = nullptr, *DescText = nullptr, *footerText = nullptr;
    fw::Canvas* PreviewCanvas = nullptr;

    void formatHead();
    void formatDesc();
    void FormatFoot();
    void FormatHead2();
    void FormatFoot2();
    // The change handler of the three class pop-ups.
    void classChange();

private:
    QGroupBox* makeGroup(TextStyleGroup& g, const QString& caption, QRect box, int rowTop, const char* fontLabel);
    static void preview(const TextStyleGroup& g, QLabel* label);
};

} // namespace prefs
