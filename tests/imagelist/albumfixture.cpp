/*
 * Builds and checks small test albums in the global albumModel and vars arrays, where every value
 * of an entry is derived from its name. load appends one entry per name and then rebuilds the
 * OrderBox rows. outOfStep recomputes the expected values from each contents entry and compares
 * them first with the arrays and then with the six row cells, so a value that stayed behind during
 * a move or remove shows up as a mismatch. typeDescriptions and writeQuadrants prepare edit-panel
 * state and picture files for the tests.
 */
#include "albumfixture.h"

#include <QLineEdit>
#include <QTextEdit>

#include "mainwindow/main.h"
#include "platform/picture.h"
#include "settings/vars.h"
#include "support/quarters.h"

namespace albumfixture {

// The code is the first character's UTF-16 value modulo 4, so it is always "0" to "3": "A" (65)
// gives "1" and "B" (66) gives "2". An empty name gives "0", so at(0) is never called on an empty
// string.
QString rotationOf(const QString& name)
{
    return QString::number(name.isEmpty() ? 0 : name.at(0).unicode() % 4);
}

void load(Main& m, const QStringList& names)
{
    // The arrays are reset before anything is appended. The empty-album and info tests rely on the
    // arrays being empty after ArraysRedim.
    Vars::ArraysRedim();
    for (const QString& n : names) {
        albumModel.contents << n;
        albumModel.desc << QStringLiteral("long ") + n;
        albumModel.sdesc << QStringLiteral("short ") + n;
        albumModel.paths << QStringLiteral("Pellivo:pics:") + n;
        albumModel.options << QStringLiteral("N") + n;
        vars.rotation << rotationOf(n);
    }
    // The rows are rebuilt once, after all five arrays and rotation have been filled, so the row
    // count matches the arrays that outOfStep compares.
    m.ReBuildOrderBox();
}

QString order(const Main& m)
{
    // The names are joined with no separator, so the result reads unambiguously only while every
    // name is one character, as in "ABCDE". The Main argument is not used.
    return albumModel.contents.join(QString());
}

QString outOfStep(const Main& m)
{
    const int n = albumModel.contents.size();
    // All lengths are compared before any indexing, so the loop below never reads past a shorter
    // array.
    if (albumModel.desc.size() != n || albumModel.sdesc.size() != n || albumModel.paths.size() != n || albumModel.options.size() != n ||
        vars.rotation.size() != n)
        return QStringLiteral("array lengths differ");
    if (m.OrderBox->ListCount() != n)
        return QStringLiteral("row count differs");
    for (int i = 0; i < n; ++i) {
        const QString& c = albumModel.contents[i];
        // The order of want is the cell order of an OrderBox row: 0 name, 1 long description, 2
        // path, 3 options, 4 rotation, 5 short description. The tests read cells 1, 2 and 5 by
        // these numbers.
        const QStringList want = {c, QStringLiteral("long ") + c, QStringLiteral("Pellivo:pics:") + c,
                                  QStringLiteral("N") + c, rotationOf(c), QStringLiteral("short ") + c};
        const QStringList have = {albumModel.contents[i], albumModel.desc[i], albumModel.paths[i], albumModel.options[i], vars.rotation[i], albumModel.sdesc[i]};
        // The arrays are checked before the cells, so a mismatch in the model is reported even
        // when the rows show the same wrong value.
        if (have != want)
            return QStringLiteral("position %1: %2").arg(i).arg(have.join(QLatin1Char('|')));
        // Each of the six cells of row i is compared with the same expected value its array holds.
        for (int cell = 0; cell < 6; ++cell)
            if (m.OrderBox->Cell(i, cell) != want[cell])
                return QStringLiteral("row %1 cell %2: %3").arg(i).arg(cell).arg(m.OrderBox->Cell(i, cell));
    }
    // An empty string means that every array and every row agrees with the names.
    return {};
}

void typeDescriptions(Main& m, const QString& longText, const QString& shortText)
{
    m.DescField->setPlainText(longText);
    // Each setter is followed by marking its field modified, because QLineEdit::setText clears
    // that flag. The fields then look as they do after typing.
    m.DescField->document()->setModified(true);
    m.SDescField->setText(shortText);
    m.SDescField->setModified(true);
}

bool writeQuadrants(const QString& path, int w, int h)
{
    // The quarters image of w by h pixels is written as a JPEG at quality 95. Only the write's ok
    // flag is passed back.
    return picture::writeJpeg(quarters(w, h), path, 95).ok;
}

} // namespace albumfixture
