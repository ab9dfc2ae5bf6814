/*
 * Maps files to named types through a table of rows (name, extensions, Mac type, Mac creator) that
 * is copied into a static list the first time all() runs, and every lookup goes through all(). A
 * file's type comes from its extension, or, when no extension matches, from its Mac codes, taking
 * the first matching row. Dialog filters are built from ";"-joined type names by gathering each
 * type's bare extensions in lower and upper case under a kind label, falling back to the any-file
 * filter. The remaining functions return fixed name lists.
 */
#include "platform/filetypes.h"

#include <QFileInfo>

#include "platform/folderitem.h"

namespace FileTypes {
namespace {

// Name, extensions, Mac type, Mac creator: stored exactly as registered.
const char* const kTable[][4] = {
    {"anytype", "", "????", "????"},
    {"application/binary", "", "????", "????"},
    {"image/jpeg", ".jpg;.jpe;.jpeg", "JPEG", "ogle"},
    {"image/gif", ".gif", "GIFf", "ogle"},
    {"image/ief", ".ief", "IEF ", "GKON"},
    {"image/pict", ".pict;.pic;.pct", "????", "????"},
    {"image/png", ".png", "PNGf", "ogle"},
    {"image/svg", ".svg;.svgz", "????", "????"},
    {"image/svg-xml", ".svg;.svgz", "????", "????"},
    {"image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
    {"image/x-bmp", ".bmp", "????", "????"},
    {"image/x-fits", ".fit", "FITS", "GKON"},
    {"image/x-macpaint", ".pntg;.pnt;.mac", "????", "????"},
    {"image/x-macpict", ".pict", "PICT", "ttxt"},
    {"image/x-pbm", ".pbm", "PPGM", "GKON"},
    {"image/x-photoshop", ".psd", "????", "????"},
    {"image/x-pgm", ".pgm", "PPGM", "GKON"},
    {"image/x-pict", ".mac;.pct;.pic;.pict", "PICT", "????"},
    {"image/x-png", ".png", "????", "????"},
    {"image/x-xwd", ".x10;.x11;.xwd", "XWDd", "GKON"},
    {"image/x-xpm", ".xpm", "XPM ", "GKON"},
    {"image/x-xpixmap", ".xpm", "XPM ", "GKON"},
    {"image/x-xbm", ".xbm", "XBM ", "GKON"},
    {"image/x-xbitmap", ".xbm", "XBM ", "GKON"},
    {"image/x-tiff", ".tif;.tiff", "????", "????"},
    {"image/x-targa", ".targa;.tga", "????", "????"},
    {"image/x-sgi", ".sgi;.rgb", "????", "????"},
    {"image/x-rgb", ".rgb;.rgba", ".SGI", "ogle"},
    {"image/x-quicktime", ".qtif;.qti", "????", "????"},
    {"image/x-ppm", ".ppm", "PPGM", "GKON"},
    {"special/folder", "", "fold", "MACS"},
    {"text/html", ".htm;.html;.html;.asp;.php;.shtml;", "????", "????"},
    {"text/plain", ".asc;.ascii;.text;.txt", "TEXT", "ttxt"},
    {"video/avi", ".avi;.vfw;.AVI", "????", "????"},
    {"video/quicktime", ".moov;.mov;.qt", "MooV", "TVOD"},
    {"video/x-mpeg", ".mpeg;.mpg;.m1s;.m1v;.m1a;.m75;.m15;.mpm;.mpv;.mpa;.mp2", "????", "????"},
    {"video/avi2", ".AVI;", "VfW", "TVOD"},
    {"image/jpeg2", ".jpg;.jfif;.jpe;.jpeg", "JPEG", "GKON"},
    {"PreferenceFile", ".alf", "TEXT", "ZRVN"},
    {"css", "*.css", "????", "????"},
    {"video/mp4", ".mp4;.mpg4", "mpg4", "TVOD"},
    {"Vtext", ".vtxt", "Text", "ZRVP"},
};

// A function-local static created on first call; byName returns pointers into it, which hold
// because the list is only appended to while it is empty.
QList<FileType>& table()
{
    static QList<FileType> types;
    return types;
}

// "*.css" and ".jpg" both give the bare extension; empty pieces are dropped.
QStringList bareExtensions(const QString& extensions)
{
    QStringList out;
    for (QString e : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // A piece made only of dots or asterisks, such as "*.", is stripped to nothing and dropped
        // by the check below.
        while (e.startsWith(QLatin1Char('*')) || e.startsWith(QLatin1Char('.')))
            e.remove(0, 1);
        if (!e.isEmpty())
            out << e;
    }
    return out;
}

bool codeMatches(const QString& want, const QString& have)
{
    return want == QLatin1String("????") || want == have;
}

} // namespace

void _Initialize()
{
    QList<FileType>& types = table();
    // A non-empty list means the table is already built, so every call through all() after the
    // first costs only this check.
    if (!types.isEmpty())
        return;
    for (const auto& row : kTable)
        types.append({QString::fromLatin1(row[0]), QString::fromLatin1(row[1]),
                      QString::fromLatin1(row[2]), QString::fromLatin1(row[3])});
}

const QList<FileType>& all()
{
    _Initialize();
    return table();
}

const FileType* byName(const QString& name)
{
    for (const FileType& t : all())
        if (t.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString typeOfName(const QString& fileName, bool isFolder)
{
    if (isFolder)
        return QStringLiteral("special/folder");
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // lastIndexOf takes only the final extension: "a.tar.gz" gives "gz". A name without a dot, or
    // ending in one like "photo.", has no type, while ".png" gives "png".
    if (dot < 0 || dot == fileName.size() - 1)
        return {};
    const QString ext = fileName.mid(dot + 1);
    // Rows are tried in table order, so an extension shared by several types goes to the first:
    // "jpg" gives "image/jpeg", not "image/jpeg2", and "png" gives "image/png", not "image/x-png".
    for (const FileType& t : all())
        for (const QString& e : bareExtensions(t.Extensions))
            if (e.compare(ext, Qt::CaseInsensitive) == 0)
                return t.Name;
    return {};
}

QString typeOf(const FolderItem& file)
{
    if (file.isNull() || !file.Exists())
        return {};
    if (file.Directory())
        return QStringLiteral("special/folder");
    const QString byExtension = typeOfName(file.Name());
    if (!byExtension.isEmpty())
        return byExtension;
    // No known extension: the Mac codes a writer may have left on the file.
    const QString type = file.MacType(), creator = file.MacCreator();
    if (type.isEmpty())
        return {};
    for (const FileType& t : all()) {
        // Rows with a wildcard or folder type code are skipped, so only a concrete type code can
        // match, though its creator may be a wildcard. Example: type "TIFF" gives "image/tiff"
        // whatever the creator.
        if (t.MacType == QLatin1String("????") || t.MacType == QLatin1String("fold"))
            continue;
        if (codeMatches(t.MacType, type) && codeMatches(t.MacCreator, creator))
            return t.Name;
    }
    return {};
}

QStringList extensionsOf(const QString& name)
{
    const FileType* t = byName(name);
    // An unknown name gives an empty list, as does a type with no extensions such as "anytype".
    return t ? bareExtensions(t->Extensions) : QStringList();
}

namespace {
// What a person calls the files of a type, by the type's name.
QString kindOf(const QString& name)
{
    if (name.startsWith(QLatin1String("image/"), Qt::CaseInsensitive))
        return QStringLiteral("Pictures");
    if (name.startsWith(QLatin1String("video/"), Qt::CaseInsensitive))
        return QStringLiteral("Movies");
    if (name.compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Web pages");
    if (name.compare(QLatin1String("css"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Style sheets");
    if (name.compare(QLatin1String("PreferenceFile"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Albums");
    // Every other name falls through to this label, "text/plain" and "Vtext" included.
    return QStringLiteral("Text files");
}
} // namespace

QString anyFileFilter()
{
    return QStringLiteral("All files (*)");
}

QString dialogFilter(const QString& names)
{
    QStringList patterns, kinds;
    // Empty pieces are dropped, so an empty `names` yields no patterns and therefore the any-file
    // filter.
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const FileType* t = byName(name);
        // One name standing for any file makes the whole result the any-file filter, even beside
        // specific names: "image/png;anytype" gives "All files (*)".
        if (!t || bareExtensions(t->Extensions).isEmpty())
            return anyFileFilter(); // any file: "anytype", a folder, an unknown or old name
        const QString kind = kindOf(t->Name);
        if (!kinds.contains(kind))
            kinds << kind;
        for (const QString& e : bareExtensions(t->Extensions)) {
            // Duplicates across types and cases are skipped: "image/png;image/x-png" lists "*.png
            // *.PNG" once, and video/avi's ".avi" and ".AVI" both give "*.avi *.AVI".
            for (const QString& pattern : {QStringLiteral("*.") + e.toLower(), QStringLiteral("*.") + e.toUpper()})
                if (!patterns.contains(pattern))
                    patterns << pattern;
        }
    }
    if (patterns.isEmpty())
        return anyFileFilter();
    // Kinds are joined in first-seen order, as in "Pictures, Web pages"; only the exact pair of
    // pictures and movies gets the combined wording, and a third kind falls back to the joined
    // list.
    const QString label = kinds.size() == 2 && kinds.contains(QStringLiteral("Pictures")) &&
                                  kinds.contains(QStringLiteral("Movies"))
                              ? QStringLiteral("Pictures and movies")
                              : kinds.join(QStringLiteral(", "));
    // Example: "image/gif" gives "Pictures (*.gif *.GIF);;All files (*)", with the any-file filter
    // always offered second.
    return QStringLiteral("%1 (%2);;%3").arg(label, patterns.join(QLatin1Char(' ')), anyFileFilter());
}

QStringList mainDropList()
{
    return QStringList{
        "image/jpeg", "image/jpeg2", "image/gif", "image/ief", "image/pict", "image/png",
        "image/svg", "image/svg-xml", "image/tiff", "image/x-bmp", "image/x-fits",
        "image/x-macpaint", "image/x-macpict", "image/x-pbm", "image/x-photoshop",
        "image/x-pgm", "image/x-pict", "image/x-png", "image/x-xwd", "image/x-xpm",
        "image/x-xpixmap", "image/x-xbm", "image/x-xbitmap", "image/x-tiff", "image/x-targa",
        "image/x-sgi", "image/x-rgb", "image/x-quicktime", "image/x-ppm", "anytype",
        "text/html", "special/folder"};
}

QStringList addImagesDropList()
{
    QStringList names = mainDropList();
    names.removeAll(QStringLiteral("image/jpeg2"));
    return names;
}

// The two strings differ only by "image/jpeg2"; nothing here builds one from the other, so they
// are kept in step by hand.
const char* const kImageFilter =
    "image/jpeg;image/jpeg2;image/gif;image/pict;image/png;image/tiff;image/x-bmp;image/ief;"
    "image/svg;image/svg-xml;image/x-fits;image/x-macpaint;image/x-macpict;image/x-pbm;"
    "image/x-photoshop;image/x-pgm;image/x-pict;image/x-png;image/x-xwd;image/x-xpm;"
    "image/x-xpixmap;image/x-xbm;image/x-xbitmap;image/x-tiff;image/x-targa;image/x-sgi;"
    "image/x-rgb;image/x-quicktime;image/x-ppm";

const char* const kImageFilterNoJpeg2 =
    "image/jpeg;image/gif;image/pict;image/png;image/tiff;image/x-bmp;image/ief;"
    "image/svg;image/svg-xml;image/x-fits;image/x-macpaint;image/x-macpict;image/x-pbm;"
    "image/x-photoshop;image/x-pgm;image/x-pict;image/x-png;image/x-xwd;image/x-xpm;"
    "image/x-xpixmap;image/x-xbm;image/x-xbitmap;image/x-tiff;image/x-targa;image/x-sgi;"
    "image/x-rgb;image/x-quicktime;image/x-ppm";

QString imageAndMovieFilter()
{
    // Passed to dialogFilter, this yields the "Pictures and movies" label, since only those two
    // kinds occur in it.
    return QString::fromLatin1(kImageFilter)
        + QStringLiteral(";video/avi;video/avi2;video/quicktime;video/x-mpeg;video/mp4");
}

QStringList directImageNames()
{
    return QStringList{
        "image/jpeg", "image/jpeg2", "image/gif", "image/pict", "image/png", "image/svg",
        "image/tiff", "image/x-bmp", "image/x-macpaint", "image/x-photoshop", "image/x-pict",
        "image/x-png", "image/x-tiff", "image/x-targa", "image/x-sgi", "image/x-rgb",
        "image/x-quicktime"};
}

QStringList movieNames()
{
    return QStringList{"video/quicktime", "video/x-mpeg", "video/avi", "video/avi2", "video/mp4"};
}

bool isIgnoredName(const QString& name)
{
    // Compared ignoring letter case; "text" and "application/text" are checked even though no
    // table row carries those names.
    for (const char* n : {"special/folder", "text/plain", "text", "application/text"})
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace FileTypes
