/*
 * Routes every modal interaction through one shared instance from get(). Each service first
 * records the question, which happens only in scripted mode. It then either takes the next queued
 * answer or shows the real Qt dialog over owner(). Because the record is written before the answer
 * is taken, whenAsked sees the program in the state a waiting dialog would leave it. When nothing
 * is queued, take() gives an invalid variant: file and text questions then answer "", the colour
 * picker cancels and confirm answers its first button. Tests call reset() between runs because the
 * queue and the record persist.
 */
#include "framework/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

namespace fw {

Dialogs& Dialogs::get()
{
    // A function-local static, created on the first call and shared from then on.
    static Dialogs d;
    return d;
}

void Dialogs::reset()
{
    // Scripted mode itself is left as it is; only the queued answers, the record, the opened list,
    // the hook and the question-window flag are cleared.
    answers_.clear();
    asked_.clear();
    opened_.clear();
    whenAsked = nullptr;
    questionWindowsShown_ = false;
}

QStringList Dialogs::messages() const
{
    QStringList out;
    for (const Asked& a : asked_)
        if (a.kind == QLatin1String("message"))
            out << a.text;
    return out;
}

int Dialogs::beeps() const
{
    int n = 0;
    for (const Asked& a : asked_)
        n += a.kind == QLatin1String("beep");
    return n;
}

void Dialogs::beep()
{
    record(QStringLiteral("beep"), {}, {});
    // Since record keeps nothing outside scripted mode, a beep is either recorded or sounded,
    // never both.
    if (!scripted_)
        QApplication::beep();
}

namespace {

// Names from outside (files, servers) in a box's texts are never read as
// markup: the text and the explanation below it are plain text both (the
// box's text format does not reach the explanation's label).
void showPlain(QMessageBox& box, const QString& text, const QString& detail)
{
    // The box's text format covers only its main text.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setInformativeText(detail);
    // QMessageBox's own explanation label is found by its object name; when no such label is
    // found, only the main text is set to plain text.
    if (auto* explanation = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        explanation->setTextFormat(Qt::PlainText);
}

} // namespace

QWidget* Dialogs::owner() const
{
    // Over the window that asks: a modal window open now, else the active
    // one, else the main window.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return parentWidget;
}

QVariant Dialogs::take()
{
    // An empty queue gives an invalid QVariant, whose toString() is "" and whose QColor is
    // invalid, and callers read both as cancel.
    return answers_.isEmpty() ? QVariant() : answers_.takeFirst();
}

void Dialogs::record(const QString& kind, const QString& text, const QString& detail,
                     const QStringList& buttons, const QString& filter, const QString& start,
                     const QString& list)
{
    Asked asked;
    asked.kind = kind;
    asked.text = text;
    asked.detail = detail;
    asked.buttons = buttons;
    asked.filter = filter;
    asked.start = start;
    asked.list = list;
    record(std::move(asked));
}

void Dialogs::record(Asked asked)
{
    // Only a script reads the record; the program would keep it growing
    // for as long as it runs.
    if (!scripted_)
        return;
    // One entry for each question, in the order asked.
    asked_.append(std::move(asked));
    if (whenAsked) {
        const Asked asked = asked_.last(); // the callback may ask again
        whenAsked(asked);
    }
}

void Dialogs::message(const QString& text, const QString& detail)
{
    record(QStringLiteral("message"), text, detail);
    if (scripted_)
        return;
    QMessageBox box(owner());
    showPlain(box, text, detail);
    box.exec();
}

QString Dialogs::confirm(const QString& text, const QString& detail, const QStringList& buttons,
                         int escapeIndex, const QString& list)
{
    record(QStringLiteral("confirm"), text, detail, buttons, {}, {}, list);
    // With no buttons nothing is shown and "" is returned, in both modes; the question is still
    // recorded.
    if (buttons.isEmpty())
        return {};
    if (scripted_) {
        QVariant a = take();
        // A queued answer is returned as given, even when it names none of the buttons.
        return a.isValid() ? a.toString() : buttons.first();
    }
    QMessageBox box(owner());
    showPlain(box, text, detail);
    // The list goes in the box's expandable detailed-text area.
    if (!list.isEmpty())
        box.setDetailedText(list);
    QList<QPushButton*> made;
    for (const QString& b : buttons)
        made << box.addButton(b, QMessageBox::AcceptRole);
    box.setDefaultButton(made.first());
    // An escapeIndex of -1, or any index out of range, leaves the box with no escape button.
    box.setEscapeButton(escapeIndex >= 0 && escapeIndex < made.size()
                            ? static_cast<QAbstractButton*>(made[escapeIndex])
                            : nullptr);
    box.exec();
    int i = made.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    if (i < 0)
        i = escapeIndex >= 0 ? escapeIndex : 0;
    return buttons[i];
}

QString Dialogs::openFile(const QString& title, const QString& filter, const QString& startDir)
{
    // The filter is recorded as both the detail and the filter.
    record(QStringLiteral("open"), title, filter, {}, filter, startDir);
    if (scripted_)
        return take().toString();
    return QFileDialog::getOpenFileName(owner(), title, startDir, filter);
}

QString Dialogs::saveFile(const QString& title, const QString& defaultName, const QString& filter)
{
    // The default name is passed where getSaveFileName takes its start path, so it can carry a
    // folder as well as a file name.
    record(QStringLiteral("save"), title, defaultName, {}, filter, defaultName);
    if (scripted_)
        return take().toString();
    return QFileDialog::getSaveFileName(owner(), title, defaultName, filter);
}

QString Dialogs::selectFolder(const QString& title, const QString& startDir)
{
    record(QStringLiteral("folder"), title, startDir);
    if (scripted_)
        return take().toString();
    return QFileDialog::getExistingDirectory(owner(), title, startDir);
}

QString Dialogs::selectFolder(const QString& title, const QString& startDir, const QString& prompt,
                              const QString& acceptLabel)
{
    Asked asked;
    asked.kind = QStringLiteral("folder");
    asked.text = title;
    asked.detail = startDir;
    asked.prompt = prompt;
    asked.accept = acceptLabel;
    record(std::move(asked));
    if (scripted_)
        return take().toString();
    const std::unique_ptr<QFileDialog> dialog = folderDialog(owner(), title, startDir, prompt, acceptLabel);
    // Cancel, or an accept with nothing selected, returns "".
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

std::unique_ptr<QFileDialog> folderDialog(QWidget* parent, const QString& title, const QString& startDir,
                                          const QString& prompt, const QString& acceptLabel)
{
    // The caller owns the dialog, which has not been shown yet.
    auto dialog = std::make_unique<QFileDialog>(parent, title, startDir);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!prompt.isEmpty())
        dialog->setOption(QFileDialog::DontUseNativeDialog); // the platform's has no room for it
    if (!acceptLabel.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, acceptLabel);
    // Without a grid layout to rearrange, the dialog comes back without the prompt.
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    if (prompt.isEmpty() || !grid)
        return dialog;
    // The prompt goes on a row of its own above the dialog's own rows.
    struct Placed {
        QLayoutItem* item;
        int row, column, rows, columns;
    };
    QList<Placed> placed;
    // Every item's position is noted before the grid is emptied, because takeAt forgets it.
    for (int i = 0; i < grid->count(); ++i) {
        Placed p{grid->itemAt(i), 0, 0, 1, 1};
        grid->getItemPosition(i, &p.row, &p.column, &p.rows, &p.columns);
        placed << p;
    }
    while (grid->count() > 0)
        grid->takeAt(0);
    // The prompt spans every column, with at least one.
    const int columns = std::max(1, grid->columnCount());
    auto* line = new QLabel(prompt, dialog.get());
    line->setObjectName(QStringLiteral("folderPrompt"));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    grid->addWidget(line, 0, 0, 1, columns);
    for (const Placed& p : placed)
        grid->addItem(p.item, p.row + 1, p.column, p.rows, p.columns);
    return dialog;
}

QString Dialogs::askText(const QString& title, const QString& prompt, const QString& initial)
{
    record(QStringLiteral("text"), title, prompt, {}, {}, initial);
    if (scripted_)
        return take().toString();
    bool ok = false;
    const QString answer = QInputDialog::getText(owner(), title, prompt, QLineEdit::Normal, initial, &ok);
    // Cancel returns an empty string even when text was typed.
    return ok ? answer : QString();
}

bool Dialogs::pickColor(QColor& colour, const QString& prompt)
{
    // The starting colour is recorded by its #rrggbb name as the detail.
    record(QStringLiteral("color"), prompt, colour.name());
    QColor c;
    if (scripted_)
        c = take().value<QColor>();
    else
        c = QColorDialog::getColor(colour, owner(), prompt);
    // An invalid colour, from Cancel or an empty queue, leaves `colour` unchanged.
    if (!c.isValid())
        return false;
    colour = c;
    return true;
}

void Dialogs::openUrl(const QString& url)
{
    // In scripted mode the URL is only listed in opened(); nothing is launched.
    if (scripted_)
        opened_ << url;
    else
        QDesktopServices::openUrl(QUrl(url));
}

void Dialogs::openFileInApp(const QString& path)
{
    // The path is listed as given, not as a file URL.
    if (scripted_)
        opened_ << path;
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace fw
