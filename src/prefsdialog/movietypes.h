// The three kinds of movie embedding as three radio buttons with their
// explanations: shown by page 11 of the settings dialog and by the movie
// preferences window, with one rule for selecting and reading the value.
#pragma once
#include <QPoint>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QWidget;

namespace prefs {

struct MovieTypeChoice {
    QRadioButton *QuickTimeRadio = nullptr, *MediaPlayerRadio = nullptr, *BasicEmbedRadio = nullptr;
    QLabel* StaticTextx[3] = {};
    QButtonGroup* group = nullptr;

    // Lays the three buttons out in `parent` from `origin` (parent
    // coordinates), `width` wide, `rowHeight` apart; the first selected.
    void create(QWidget* parent, QPoint origin, int width, int rowHeight);
    // 1 selects the second button, 2 the third, any other value the first.
    void select(int value);
    // 0, 1 or 2 by the selected button.
    int value() const;
};

} // namespace prefs
