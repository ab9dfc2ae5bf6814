// Colon paths: file references to "Disk:folder:file" and back.
#include <QDir>
#include <QFile>

#include "settings/colonpath.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "printers.h"

using ColonPathTest = PellivoTest;

namespace {
// Opening for WriteOnly creates an empty file, which closes when f leaves scope. A failed open
// stops only this helper, not the calling test.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
// Turns a POSIX path into its colon form by way of a FolderItem; the tests below feed the result
// back to GetFolderItemFromAbsolutePath.
QString colonOf(const QString& posix)
{
    return Vars::GetFullPath(FolderItem(posix));
}
} // namespace

TEST_F(ColonPathTest, RoundTripsOnARealTree)
{
    const QString root = tempPath();
    // Gives the tree a name with a space and a name with non-ASCII letters, so both must survive
    // the round trip.
    QDir(root).mkpath(QStringLiteral("Trip 2024/Ä ö"));
    const QStringList files = {root + "/Trip 2024/a.jpg", root + "/Trip 2024/Ä ö/b:c.jpg",
                               root + "/Trip 2024/x/../weird name.png"};
    touch(files[0]);
    touch(files[1]);
    touch(root + "/Trip 2024/weird name.png");

    // Both the folder and "/" are in the list, so the colon form of a folder and of the root must
    // also map back.
    for (const QString& p : QStringList{files[0], files[1], root + "/Trip 2024/weird name.png", root + "/Trip 2024",
                                        QStringLiteral("/")}) {
        const QString colon = colonOf(p);
        // No form ends in ':', not even a folder or the root, which maps to the bare volume name.
        EXPECT_FALSE(colon.endsWith(':')) << colon.toStdString();
        const FolderItem back = GetFolderItemModule::GetFolderItemFromAbsolutePath(colon);
        // The path that comes back is compared with the cleaned POSIX path.
        EXPECT_EQ(back.path(), QDir::cleanPath(p)) << colon.toStdString();
        EXPECT_TRUE(back.Exists());
    }
    EXPECT_EQ(colonOf(QStringLiteral("/")), "Disk");
    // A null FolderItem has no colon form at all: the result is the empty string, not "Disk".
    EXPECT_EQ(Vars::GetFullPath(FolderItem()), "");
    // A ":" in a Linux name shows as "/" in the colon path, as between the
    // two path views of the Mac.
    EXPECT_TRUE(colonOf(files[1]).endsWith(QStringLiteral(":Trip 2024:Ä ö:b/c.jpg")));
    // Every path under the root starts with the volume name followed by ':'.
    EXPECT_TRUE(colonOf(files[0]).startsWith(QStringLiteral("Disk:")));
}

TEST_F(ColonPathTest, MissingItemsAndRefusedComponents)
{
    const QString root = tempPath();
    QDir(root).mkpath(QStringLiteral("Photos"));
    touch(root + "/Photos/file.jpg");
    const QString photos = colonOf(root + "/Photos");

    const FolderItem fresh = GetFolderItemModule::GetFolderItemFromAbsolutePath(photos + ":new.jpg");
    ASSERT_FALSE(fresh.isNull());
    EXPECT_FALSE(fresh.Exists());
    EXPECT_EQ(fresh.path(), root + "/Photos/new.jpg");

    const QString refused[] = {
        colonOf(root) + ":Missing:new.jpg", // folder missing
        photos + ":file.jpg:inner.jpg",     // a file used as a folder
        "Other Volume:tmp",                 // a volume that is not there
        photos + "::x.jpg",
        photos + ":.:x.jpg",
        photos + ":..:x.jpg",
        photos + ":",
        "",
        ":relative:x.jpg",
    };
    for (const QString& p : refused)
        EXPECT_TRUE(GetFolderItemModule::GetFolderItemFromAbsolutePath(p).isNull()) << p.toStdString();

    // A plain absolute path, as a file dialog gives it, resolves too.
    EXPECT_EQ(GetFolderItemModule::GetFolderItemFromAbsolutePath(root + "/Photos/file.jpg").path(),
              root + "/Photos/file.jpg");
    // Even with the folder present, the ".." in this plain path makes the reader refuse it, as it
    // refuses ".." in a colon path.
    EXPECT_TRUE(GetFolderItemModule::GetFolderItemFromAbsolutePath(root + "/Photos/../Photos/file.jpg").isNull());
}

TEST_F(ColonPathTest, FileNameWithoutSuffix)
{
    const std::pair<const char*, const char*> cases[] = {{"photo", "photo"},     {"photo.jpg", "photo"},
                                                         {"my.photo.jpg", "my.photo"}, {".hidden", ""},
                                                         {"photo.", "photo"},    {"a..b", "a."},
                                                         {"", ""}};
    // Only the last dot counts, and only one dot is dropped: "my.photo.jpg" gives "my.photo",
    // "a..b" gives "a.", and a name that is all suffix, ".hidden", gives "".
    for (auto [in, out] : cases)
        EXPECT_EQ(prefs::GetFileNameNoSuffixWOextension(QString::fromUtf8(in)), out) << in;
}
