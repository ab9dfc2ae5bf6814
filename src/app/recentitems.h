// The recent albums: at most Limit() album files, newest first, shown as the
// entries of the "Open Recent" submenu above its separator and "Clear", and
// kept between runs as the bytes of the recent-items file.
#pragma once
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>

#include "platform/folderitem.h"

class QAction;
class QMenu;

class RecentItemsManager {
public:
    RecentItemsManager() = default;
    // The submenu that shows the entries (the "Open Recent" item's menu).
    explicit RecentItemsManager(QMenu* parent);

    // Puts the file at the top, drops older entries for the same file and
    // the oldest entries beyond the limit.
    void Add(const FolderItem& file);
    // Same folder and names equal ignoring letter case; false for a null reference.
    static bool Equals(const FolderItem& a, const FolderItem& b);
    int Limit() const { return pLimit_; }
    void setLimit(int limit) { pLimit_ = limit < 0 ? 0 : limit; }
    // The recent-items file's bytes: per entry, oldest first, a 4-byte
    // little-endian length and the album's absolute path in UTF-8.
    QByteArray Data() const;
    // Adds the entries of such bytes whose files exist. A damaged record
    // (negative length, a length past the end, a short tail) ends the reading.
    void setData(const QByteArray& bytes);
    void Clear();
    int Count() const { return int(queue_.size()); }

    // The album of entry `index` (0 the newest); null when it no longer resolves.
    FolderItem File(int index) const;
    QAction* action(int index) const;
    // The menu update of the entries: caption = the file's name, enabled
    // while the file resolves.
    void EnableMenu();

    // Save info: the bytes that find an album file again, and back.
    static QByteArray saveInfo(const FolderItem& file);
    static FolderItem resolve(const QByteArray& alias);

private:
    struct Item {
        QByteArray Alias;
        QPointer<QAction> menuItem;
    };
    QAction* makeMenuItem(const FolderItem& file);
    void removeAt(int index);

    QPointer<QMenu> parent_;
    int pLimit_ = 0;
    QList<Item> queue_;
};
