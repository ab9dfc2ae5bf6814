// Shared steps of the settings dialog tests: opening, saving through the
// timer, and reading the controls of a page by name.
#pragma once
#include <QMap>
#include <QString>

#include "support/fixture.h"

#include <ostream>

// Readable failure output for texts and lists of texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l)
        *os << " \"" << s.toStdString() << "\"";
    *os << " }";
}
QT_END_NAMESPACE

class MainPrefsWin;

// Writes `bytes` as the file at `path` and gives the path back.
QString writeFile(const QString& path, const QByteArray& bytes);

class PrefsTest : public PellivoTest {
protected:
    void SetUp() override;

public:
    // Every bound setting's value text, by setting name.
    static QMap<QString, QString> settingValues();
    // Presses Save and lets the timer fire.
    static void saveAndWait(MainPrefsWin& w);
    // Lets deferred deletions run, so a closed dialog is gone.
    static void settle();
    // Finds a named child control of the dialog.
    template <class W>
    static W* find(MainPrefsWin& w, const char* name);
};

#include "prefsdialog/mainprefswin.h"

template <class W>
W* PrefsTest::find(MainPrefsWin& w, const char* name)
{
    W* c = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}
