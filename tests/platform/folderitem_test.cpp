/*
 * Exercises FolderItem over a temporary folder: paths are built with Child from a root, a folder
 * is created and a file written into it with QFile, then its length, name, parent and dates are
 * read back through the item. A copy onto an existing file, Finder-style metadata and deletion
 * follow, each checked on disk.
 */
#include <QDir>
#include <QFile>

#include "platform/folderitem.h"
#include "support/fixture.h"

using FolderItemTest = PellivoTest;

TEST_F(FolderItemTest, FileServices)
{
    FolderItem root(tempPath());
    FolderItem folder = root.Child(QStringLiteral("album"));
    EXPECT_FALSE(folder.Exists());
    EXPECT_TRUE(folder.CreateAsFolder());
    EXPECT_TRUE(folder.Directory());
    FolderItem file = folder.Child(QStringLiteral("a b.txt"));
    QFile f(file.path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12345");
    f.close();
    EXPECT_EQ(file.Length(), 5);
    EXPECT_EQ(file.Name(), QStringLiteral("a b.txt"));
    EXPECT_EQ(file.Parent(), folder);
    // A child named ".." is refused as null, so Child cannot step out of its folder.
    EXPECT_TRUE(folder.Child(QStringLiteral("..")).isNull());

    const QDateTime when(QDate(2004, 5, 6), QTime(7, 8, 9));
    EXPECT_TRUE(file.setModificationDate(when));
    EXPECT_EQ(file.ModificationDate(), when);

    // Copy replaces a stale target.
    FolderItem copy = folder.Child(QStringLiteral("copy.txt"));
    QFile stale(copy.path());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old old old");
    stale.close();
    // The stale target holds 11 bytes; a length of 5 afterwards shows it was replaced, not partly
    // overwritten.
    EXPECT_TRUE(file.CopyFileTo(copy));
    EXPECT_EQ(copy.Length(), 5);

    // Type, creator and comment: kept where the file system has extended
    // attributes, quietly skipped elsewhere.
    file.setTypeAndCreator(QStringLiteral("TEXT"), QStringLiteral("ZRVN"));
    file.setComment(QStringLiteral("Größe"));
    // An empty MacType means the file system kept no attributes, so the checks are skipped.
    if (!file.MacType().isEmpty()) {
        EXPECT_EQ(file.MacType(), QStringLiteral("TEXT"));
        EXPECT_EQ(file.MacCreator(), QStringLiteral("ZRVN"));
        EXPECT_EQ(file.Comment(), QStringLiteral("Größe"));
    }
    EXPECT_TRUE(file.Delete());
    EXPECT_FALSE(file.Exists());
}
