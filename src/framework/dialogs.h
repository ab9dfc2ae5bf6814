// Every modal interaction of the program: message boxes, confirmations with
// named buttons, open/save/folder dialogs, the colour picker, and opening a URL
// or a file in its application. In scripted mode (tests) nothing blocks: each
// question takes the next queued answer and is recorded; the program records nothing.
#pragma once
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

namespace fw {

struct Asked {
    QString kind;      // "message", "confirm", "open", "save", "folder", "text", "color", "beep"
    QString text;      // the question or the dialog's title
    QString detail;    // explanation, filter, default name or start folder
    QStringList buttons;
    QString filter;    // file dialogs: the file-type filter offered
    QString start;     // file dialogs: the folder (or proposed file) they open at
    QString list;      // confirm: the whole list it names, shown to scroll
    QString prompt;    // folder dialog: the line of text inside it, apart from its title
    QString accept;    // folder dialog: its choosing button's text when not the platform's
};

class Dialogs {
public:
    static Dialogs& get();

    // --- scripting (tests) ---
    void setScripted(bool on) { scripted_ = on; }
    bool scripted() const { return scripted_; }
    // The program's own question windows (the save-before and unsaved-changes
    // questions) take their answer from the script too, unless a test meets
    // them as the user does (their buttons, close box and Escape): then they
    // are shown while every other dialog stays scripted. reset() turns this off.
    void setQuestionWindowsShown(bool on) { questionWindowsShown_ = on; }
    bool scriptsQuestionWindows() const { return scripted_ && !questionWindowsShown_; }
    // A button's text for confirm, a path for the file dialogs ("" cancels),
    // a QColor for the colour picker (an invalid colour cancels).
    void queue(const QVariant& answer) { answers_.append(answer); }
    int pendingAnswers() const { return answers_.size(); }
    const QList<Asked>& asked() const { return asked_; }
    QStringList messages() const; // texts of the messages shown, in order
    const QStringList& opened() const { return opened_; } // URLs and files opened
    int beeps() const; // system beeps sounded
    // Called with each question as it is recorded, while a real dialog would
    // be waiting for the user: a test looks at the program at that moment.
    std::function<void(const Asked&)> whenAsked;
    void reset();

    // --- services ---
    void message(const QString& text, const QString& detail = {});
    // Shows `text` with `buttons` (left to right in the order given on screen
    // from the right: the first is the default). Returns the chosen button's
    // text. `escapeIndex` -1 means Escape does not dismiss the dialog; else
    // Escape and the close box answer that button. A `list` too long to
    // stand in the text is shown in a box of its own to scroll.
    QString confirm(const QString& text, const QString& detail, const QStringList& buttons,
                    int escapeIndex = -1, const QString& list = {});
    QString openFile(const QString& title, const QString& filter = {}, const QString& startDir = {});
    QString saveFile(const QString& title, const QString& defaultName, const QString& filter = {});
    QString selectFolder(const QString& title, const QString& startDir = {});
    // The same with `prompt` shown inside the dialog, under its title, and
    // `acceptLabel` on its choosing button.
    QString selectFolder(const QString& title, const QString& startDir, const QString& prompt,
                         const QString& acceptLabel);
    // Asks for one line of text; "" when cancelled.
    QString askText(const QString& title, const QString& prompt, const QString& initial = {});
    bool pickColor(QColor& colour, const QString& prompt = {});
    void openUrl(const QString& url);
    // The system beep with which a refused command answers the user.
    void beep();
    void openFileInApp(const QString& path);

    // Owner of real dialogs, which stand over it (the main window, set at
    // start-up); forgotten when it goes.
    QPointer<QWidget> parentWidget;

private:
    QVariant take();
    QWidget* owner() const;
    void record(Asked asked);
    void record(const QString& kind, const QString& text, const QString& detail,
                const QStringList& buttons = {}, const QString& filter = {}, const QString& start = {},
                const QString& list = {});

    bool scripted_ = false;
    bool questionWindowsShown_ = false;
    QList<QVariant> answers_;
    QList<Asked> asked_;
    QStringList opened_;
};

// The folder dialog `selectFolder` shows (not yet shown): the program's own
// rather than the platform's where there is a prompt to show in it.
std::unique_ptr<QFileDialog> folderDialog(QWidget* parent, const QString& title, const QString& startDir,
                                          const QString& prompt, const QString& acceptLabel);

} // namespace fw
