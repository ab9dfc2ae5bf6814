// A small album ready to build: an output folder, source pictures on disk,
// the navigation pictures, and helpers to run and inspect a build.
#pragma once
#include <QProcess>
#include <QStringList>
#include <ostream>

#include "support/fixture.h"

class BuildTest : public PellivoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds `count` images named img<i>.jpg (or the given names), each with a
    // small JPEG source file.
    void addImages(int count);
    void addImages(const QStringList& names, const QStringList& shortDescs = {},
                   const QStringList& longDescs = {});
    // Runs the build on the build thread through Create, and waits for it.
    void createAndWait();
    // Text of a file in the output folder ("" when missing).
    QString page(const QString& name) const;
    // The index table of a page: from "<table" through "</table>".
    QString table(const QString& name) const;
    // Names of the files on the upload list, relative to the output folder.
    QStringList uploadList() const;
    // Moments the build went through, as "moment:index".
    QStringList moments;

    QString out;      // output folder (POSIX path)
    QString sources;  // folder of the source pictures
};

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

// Whole-file helpers of the tests that plant files for a build.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path); // "" when it cannot be read
QString colon(const QString& path);       // the album's colon path of a file
QStringList filesUnder(const QString& folder); // every file, relative, sorted

// "W x H" of a picture file as ImageMagick reads it; "" when it cannot.
inline QString identifySize(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w x %h"), path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
