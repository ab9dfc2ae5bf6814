#include "settings/vars.h"

#include "framework/dialogs.h"
#include "mainwindow/main.h"

QString Vars::BooltoString(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool Vars::StringtoBool(const QString& text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString Vars::ConvertHexColor(int value)
{
    if (value == 0)
        return QStringLiteral("00");
    QString hex = QString::number(static_cast<quint32>(value), 16).toUpper();
    if (hex.size() == 1)
        hex.prepend(QLatin1Char('0'));
    return hex;
}

void Vars::ArraysRedim()
{
    Main& m = Main::instance();
    m.contents.clear();
    m.desc.clear();
    m.sdesc.clear();
    m.paths.clear();
    m.options.clear();
    vars.rotation.clear();
}

void Vars::ArrayRemove(int index)
{
    Main& m = Main::instance();
    // Removing a position the list does not have fails before any array
    // changes, so the six arrays stay in step.
    if (index < 0 || index >= m.contents.size()) {
        fw::Dialogs::get().message(QStringLiteral("error in ArraysRedim"));
        return;
    }
    QStringList* arrays[] = {&m.contents, &m.desc, &m.sdesc, &m.paths, &m.options, &vars.rotation};
    for (QStringList* a : arrays) {
        if (index >= a->size()) {
            fw::Dialogs::get().message(QStringLiteral("error in ArraysRedim"));
            return;
        }
        a->removeAt(index);
    }
}
