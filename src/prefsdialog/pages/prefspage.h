// Base of the settings dialog's pages: a page of the page panel that creates
// its controls, binds them to their settings in the dialog's table and may
// draw a preview. Positions are given in window coordinates, as the dialog's
// layout gives them; the page panel stands at 146,33.
#pragma once
#include <QFont>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include "prefsdialog/bindings.h"

class MainPrefsWin;
class QComboBox;
class QLabel;

namespace prefs {

class PrefsPage : public QWidget {
public:
    PrefsPage(MainPrefsWin& window, QWidget* panel);

    // Adds this page's rows (and checks) to the binding table. Runs once all
    // pages exist, so a row may name another page's controls.
    virtual void bind(BindingTable& table) = 0;
    // Draws the page's preview when the page is turned to by its entry.
    virtual void drawPreview() {}

protected:
    // Places `control` (a child of this page, or of `inside` when given) at
    // window coordinates and returns it.
    template <class W>
    W* at(W* control, int left, int top, int width, int height, QWidget* inside = nullptr)
    {
        placeAt(control, QRect(left, top, width, height), inside);
        return control;
    }
    void placeAt(QWidget* control, const QRect& windowRect, QWidget* inside);

    QLabel* label(const QString& text, int left, int top, int width, int height, int points = 0,
                  QWidget* inside = nullptr);
    QComboBox* popup(const QStringList& items, int left, int top, int width, int height,
                     QWidget* inside = nullptr);

    MainPrefsWin& win;
};

// Fonts of the layout: the system font at `points` (0: its own size) and the
// small system font.
QFont systemFont(int points = 0);
QFont smallSystemFont();

// True when `address` may stand in the album's pages (isSafeAddress);
// otherwise the message names it as `what` and says why, and the save that
// asked is refused.
bool addressSavable(const QString& what, const QString& address);

// Creates page `number` of the dialog (a blank page for one not built yet).
QWidget* makePage(MainPrefsWin& window, QWidget* panel, int number);

} // namespace prefs
