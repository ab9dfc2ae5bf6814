/*
 * Supplies the fonts, the address check and the base class that every settings page uses.
 * `PrefsPage` places controls from window coordinates by subtracting the panel's origin and the
 * positions of any enclosing widgets. `label` and `popup` build on that placement and apply the
 * shared fonts.
 */
#include "prefsdialog/pages/prefspage.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include "framework/dialogs.h"
#include "pages/entities.h"

namespace prefs {
namespace {
constexpr QPoint kPanelOrigin(146, 33);
}

// A `points` value of 0 or less keeps the application font's own size.
QFont systemFont(int points)
{
    QFont f = QApplication::font();
    if (points > 0)
        f.setPointSize(points);
    return f;
}

// For an address that fails the check, this shows the "can not be saved." message and returns
// false, so the caller can stop.
bool addressSavable(const QString& what, const QString& address)
{
    if (isSafeAddress(address))
        return true;
    fw::Dialogs::get().message(unsafeAddressMessage(what, address, QStringLiteral("can not be saved.")));
    return false;
}

// One point below the application font, but never under 6: 13 becomes 12, and 6.5 becomes 6.
QFont smallSystemFont()
{
    QFont f = QApplication::font();
    f.setPointSizeF(std::max(6.0, f.pointSizeF() - 1));
    return f;
}

PrefsPage::PrefsPage(MainPrefsWin& window, QWidget* panel) : QWidget(panel), win(window) {}

// Example: `TitleGroup` at window (150,322) lands at local (4,289). A field inside it at window
// (170,352) then gets origin (146+4, 33+289) = (150,322), and so lands at (20,30) inside the
// group.
void PrefsPage::placeAt(QWidget* control, const QRect& windowRect, QWidget* inside)
{
    QWidget* parent = inside ? inside : this;
    // Window coordinates of the parent's top-left corner.
    QPoint origin = kPanelOrigin;
    // The loop stops at the page, so `inside` must be the page or a descendant of it for the
    // origin to be correct.
    for (QWidget* w = parent; w && w != this; w = w->parentWidget())
        origin += w->pos();
    control->setParent(parent);
    control->setGeometry(windowRect.translated(-origin));
}

// Plain text format keeps the label's text from being read as rich text; `points` of 0 selects the
// small font.
QLabel* PrefsPage::label(const QString& text, int left, int top, int width, int height, int points,
                         QWidget* inside)
{
    auto* l = at(new QLabel(text), left, top, width, height, inside);
    l->setTextFormat(Qt::PlainText);
    l->setFont(points > 0 ? systemFont(points) : smallSystemFont());
    return l;
}

// Items are added in the order given, so the row numbers follow `items`.
QComboBox* PrefsPage::popup(const QStringList& items, int left, int top, int width, int height,
                            QWidget* inside)
{
    auto* p = at(new QComboBox, left, top, width, height, inside);
    p->addItems(items);
    p->setFont(smallSystemFont());
    return p;
}

} // namespace prefs
