/*
 * Checks FileTypes in several ways: the extension-to-type lookup, the exact contents of its
 * 42-entry table, typeOf on real files, folders and a missing file, and the open-dialog filters
 * with the sizes of their lists. Table lookups run without the fixture; the on-disk case uses the
 * fixture's temporary folder.
 */
#include "platform/filetypes.h"
#include "platform/folderitem.h"
#include "support/fixture.h"

// The type of a file by its extension, first match in table order, any
// letter case; unknown and missing extensions have no type.
TEST(FileTypes, TypeOfName)
{
    // Each case pairs a name and a folder flag with the expected type. "photo.jfif" maps to
    // "image/jpeg2", not "image/jpeg". A trailing dot counts as no extension, and the folder flag
    // wins over ".jpg".
    const struct {
        const char* name;
        bool folder;
        const char* type;
    } cases[] = {
        {"photo.jpg", false, "image/jpeg"},    {"PHOTO.JPG", false, "image/jpeg"},
        {"photo.Jpeg", false, "image/jpeg"},   {"photo.jfif", false, "image/jpeg2"},
        {"p.png", false, "image/png"},         {"t.TIFF", false, "image/tiff"},
        {"s.rgb", false, "image/x-sgi"},       {"s.rgba", false, "image/x-rgb"},
        {"old.pict", false, "image/pict"},     {"m.mac", false, "image/x-macpaint"},
        {"clip.AVI", false, "video/avi"},      {"clip.avi", false, "video/avi"},
        {"clip.mov", false, "video/quicktime"}, {"clip.mp4", false, "video/mp4"},
        {"clip.mpg", false, "video/x-mpeg"},   {"page.html", false, "text/html"},
        {"notes.txt", false, "text/plain"},    {"album.alf", false, "PreferenceFile"},
        {"style.css", false, "css"},           {"desc.vtxt", false, "Vtext"},
        {"file.unknown", false, ""},           {"noextension", false, ""},
        {"trailingdot.", false, ""},           {"photos.jpg", true, "special/folder"},
    };
    // Both kinds of match are tested in one pass: upper case ("PHOTO.JPG") and mixed case
    // ("photo.Jpeg") resolve like lower case.
    for (const auto& c : cases)
        EXPECT_EQ(FileTypes::typeOfName(QLatin1String(c.name), c.folder), QLatin1String(c.type)) << c.name;
}

// The table keeps its 42 entries exactly as registered, odd values included.
TEST(FileTypes, TableKeepsExactValues)
{
    const auto& all = FileTypes::all();
    ASSERT_EQ(all.size(), 42);
    EXPECT_EQ(all.first().Name, QStringLiteral("anytype"));
    EXPECT_EQ(all.last().Name, QStringLiteral("Vtext"));
    // The odd table values are pinned so that a tidy-up changing them fails here.
    EXPECT_EQ(FileTypes::byName(QStringLiteral("image/ief"))->MacType, QStringLiteral("IEF "));
    EXPECT_EQ(FileTypes::byName(QStringLiteral("video/avi2"))->MacType, QStringLiteral("VfW"));
    EXPECT_EQ(FileTypes::byName(QStringLiteral("image/x-rgb"))->MacType, QStringLiteral(".SGI"));
    // ".html" appears twice in this string, and the css entry uses "*.css" where the others use a
    // leading dot.
    EXPECT_EQ(FileTypes::byName(QStringLiteral("text/html"))->Extensions,
              QStringLiteral(".htm;.html;.html;.asp;.php;.shtml;"));
    EXPECT_EQ(FileTypes::byName(QStringLiteral("css"))->Extensions, QStringLiteral("*.css"));
    // byName ignores letter case and returns the stored spelling; an unknown name ("text") gives
    // nullptr.
    EXPECT_EQ(FileTypes::byName(QStringLiteral("Image/JPEG"))->Name, QStringLiteral("image/jpeg"));
    EXPECT_EQ(FileTypes::byName(QStringLiteral("text")), nullptr);
}

// Files on disk: folders, files by extension, a missing file.
TEST_F(PellivoTest, FileTypeOfFilesOnDisk)
{
    // Opening for writing creates an empty file; its type comes from the extension alone, not from
    // its contents.
    QFile(tempPath(QStringLiteral("a.JPG"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(FileTypes::typeOf(FolderItem(tempPath(QStringLiteral("a.JPG")))), QStringLiteral("image/jpeg"));
    // tempPath() with no argument is the folder itself.
    EXPECT_EQ(FileTypes::typeOf(FolderItem(tempPath())), QStringLiteral("special/folder"));
    // A missing file gets an empty type, though its extension is known.
    EXPECT_EQ(FileTypes::typeOf(FolderItem(tempPath(QStringLiteral("gone.jpg")))), QString());
}

// Open-dialog filters: any file for "anytype" and for names no type has;
// both letter cases of each extension otherwise.
TEST(FileTypes, DialogFilters)
{
    EXPECT_EQ(FileTypes::dialogFilter(QStringLiteral("anytype")), FileTypes::anyFileFilter());
    // "text" is no table name, so like "anytype" it gets the any-file filter.
    EXPECT_EQ(FileTypes::dialogFilter(QStringLiteral("text")), FileTypes::anyFileFilter());
    const QString jpeg = FileTypes::dialogFilter(QStringLiteral("image/jpeg"));
    EXPECT_TRUE(jpeg.contains(QStringLiteral("*.jpg")) && jpeg.contains(QStringLiteral("*.JPEG"))) << qPrintable(jpeg);
    const QString images = FileTypes::dialogFilter(QLatin1String(FileTypes::kImageFilter));
    EXPECT_TRUE(images.contains(QStringLiteral("*.png")) && images.contains(QStringLiteral("*.tga")));
    EXPECT_FALSE(images.contains(QStringLiteral("*.mov")));
    EXPECT_TRUE(FileTypes::dialogFilter(FileTypes::imageAndMovieFilter()).contains(QStringLiteral("*.mov")));
    // The counts are those of the semicolon-split strings. The filter without jpeg2 has one entry
    // fewer.
    EXPECT_EQ(QString::fromLatin1(FileTypes::kImageFilter).split(QLatin1Char(';')).size(), 29);
    EXPECT_EQ(QString::fromLatin1(FileTypes::kImageFilterNoJpeg2).split(QLatin1Char(';')).size(), 28);
    // Sizes of the drop lists and the direct image names; adding a type to the table changes them.
    EXPECT_EQ(FileTypes::mainDropList().size(), 32);
    EXPECT_EQ(FileTypes::addImagesDropList().size(), 31);
    EXPECT_EQ(FileTypes::directImageNames().size(), 17);
}
