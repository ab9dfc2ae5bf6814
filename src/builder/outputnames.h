// The output names of the album's images: the name a picture is written under
// for the duplicate test, and which names can be written at all.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace builder {

// The name the picture of output name `name` is compared under in the
// duplicate test: a JPEG ending is kept; with copying off any other ending
// becomes "jpg" (after the first dot); with copying on it is the name the
// picture is published under (publishedPictureName), so two names that would
// be written to one file are found. With copying off the test is the
// stricter: any two published names that are equal have equal comparison
// names.
QString comparisonName(const QString& name, bool fileCopy);

// False for a name that cannot be a file of the output folder: not a plain
// name (empty, a leading dot, "/", control characters).
bool usableOutputName(const QString& name);

// Positions of the names whose comparison name or page name (`pageName` of
// the output name) is shared with another position. Linear in the count.
QList<bool> clashingNames(const QStringList& names, bool fileCopy,
                          const std::function<QString(const QString&)>& pageName);

} // namespace builder
