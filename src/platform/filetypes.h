// The program's named file types ("image/jpeg", "special/folder", ...): the
// table registered at start-up, the type of a file on disk, and the filters
// of open dialogs built from type names.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class FolderItem;

struct FileType {
    QString Name;
    QString Extensions; // ";"-joined, each with its dot, exactly as registered
    QString MacType;
    QString MacCreator;
};

namespace FileTypes {

// Builds the table once; later calls do nothing.
void _Initialize();
// The 42 types in registration order (built on first use).
const QList<FileType>& all();
// The type by its name (letter case ignored); null when no entry has it.
const FileType* byName(const QString& name);

// The name of the first type, in table order, that a file matches: a folder
// is "special/folder"; a file matches by its extension (letter case ignored)
// or else by its Mac type and creator codes. "" when nothing matches.
QString typeOf(const FolderItem& file);
QString typeOfName(const QString& fileName, bool isFolder = false);

// The extensions of a type, without dots and asterisks ("jpg", "jpe", ...).
QStringList extensionsOf(const QString& name);
// The filter every file dialog of the program offers, made from one or
// several ";"-joined type names: "Pictures (*.jpg *.JPG ...);;All files (*)"
// (the kind named after the types: pictures, movies, web pages, style sheets,
// albums, text files), or "All files (*)" when a name stands for any file
// ("anytype", a folder, or a name that no type carries).
QString dialogFilter(const QString& names);
// "All files (*)".
QString anyFileFilter();

// Name sets used together by several windows.
QStringList mainDropList();
QStringList addImagesDropList();
extern const char* const kImageFilter;          // 29 names
extern const char* const kImageFilterNoJpeg2;   // 28 names
QString imageAndMovieFilter();                  // 34 names
QStringList directImageNames();                 // 17 names
QStringList movieNames();                       // 5 names
bool isIgnoredName(const QString& name);

} // namespace FileTypes
