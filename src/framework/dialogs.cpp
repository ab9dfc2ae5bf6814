#include "framework/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace fw {

Dialogs& Dialogs::get()
{
    static Dialogs d;
    return d;
}

void Dialogs::reset()
{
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
    if (!scripted_)
        QApplication::beep();
}

QVariant Dialogs::take()
{
    return answers_.isEmpty() ? QVariant() : answers_.takeFirst();
}

void Dialogs::record(const QString& kind, const QString& text, const QString& detail,
                     const QStringList& buttons, const QString& filter, const QString& start)
{
    // Only a script reads the record; the program would keep it growing
    // for as long as it runs.
    if (!scripted_)
        return;
    asked_.append({kind, text, detail, buttons, filter, start});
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
    QMessageBox box(parentWidget);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setInformativeText(detail);
    box.exec();
}

QString Dialogs::confirm(const QString& text, const QString& detail, const QStringList& buttons,
                         int escapeIndex)
{
    record(QStringLiteral("confirm"), text, detail, buttons);
    if (buttons.isEmpty())
        return {};
    if (scripted_) {
        QVariant a = take();
        return a.isValid() ? a.toString() : buttons.first();
    }
    QMessageBox box(parentWidget);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setInformativeText(detail);
    QList<QPushButton*> made;
    for (const QString& b : buttons)
        made << box.addButton(b, QMessageBox::AcceptRole);
    box.setDefaultButton(made.first());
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
    record(QStringLiteral("open"), title, filter, {}, filter, startDir);
    if (scripted_)
        return take().toString();
    return QFileDialog::getOpenFileName(parentWidget, title, startDir, filter);
}

QString Dialogs::saveFile(const QString& title, const QString& defaultName, const QString& filter)
{
    record(QStringLiteral("save"), title, defaultName, {}, filter, defaultName);
    if (scripted_)
        return take().toString();
    return QFileDialog::getSaveFileName(parentWidget, title, defaultName, filter);
}

QString Dialogs::selectFolder(const QString& title, const QString& startDir)
{
    record(QStringLiteral("folder"), title, startDir);
    if (scripted_)
        return take().toString();
    return QFileDialog::getExistingDirectory(parentWidget, title, startDir);
}

QString Dialogs::askText(const QString& title, const QString& prompt, const QString& initial)
{
    record(QStringLiteral("text"), title, prompt, {}, {}, initial);
    if (scripted_)
        return take().toString();
    bool ok = false;
    const QString answer = QInputDialog::getText(parentWidget, title, prompt, QLineEdit::Normal, initial, &ok);
    return ok ? answer : QString();
}

bool Dialogs::pickColor(QColor& colour, const QString& prompt)
{
    record(QStringLiteral("color"), prompt, colour.name());
    QColor c;
    if (scripted_)
        c = take().value<QColor>();
    else
        c = QColorDialog::getColor(colour, parentWidget, prompt);
    if (!c.isValid())
        return false;
    colour = c;
    return true;
}

void Dialogs::openUrl(const QString& url)
{
    if (scripted_)
        opened_ << url;
    else
        QDesktopServices::openUrl(QUrl(url));
}

void Dialogs::openFileInApp(const QString& path)
{
    if (scripted_)
        opened_ << path;
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace fw
