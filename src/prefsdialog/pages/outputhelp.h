// The hover help and tooltips of the output-option pages as one table of
// control name → sentence: a page names its controls (object names) and asks
// for its help once its controls exist.
#pragma once
#include <QString>
#include <vector>

class QLabel;
class QWidget;

namespace prefs {

struct HelpSentence {
    int page;
    const char* control;  // object name of the control
    bool pageLine;        // true: the page's own help label; false: the dialog's hover line
    const char* sentence;
};

struct HelpTag {
    int page;
    const char* control;
    const char* tooltip;
};

const std::vector<HelpSentence>& helpSentences();
const std::vector<HelpTag>& helpTags();

// Gives the named controls of `page` (children of `root`) their hover help and
// tooltips: entering a control writes its sentence into `pageLine` or
// `bottomLine`, leaving it empties that label, whether the control
// is enabled or not.
void installHelp(QWidget* root, int page, QLabel* pageLine, QLabel* bottomLine);

} // namespace prefs
