/*
 * Keeps the recent albums as saved path bytes, newest first, each paired with its action in the
 * submenu. Add puts a file on top and drops duplicates and overflow; Data and setData turn the
 * list into length-prefixed records and back; resolve turns the bytes into a file at each use, so
 * a menu choice, File and EnableMenu see the disk as it is then.
 */
#include "app/recentitems.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QtEndian>

#include "app/app.h"

namespace {
// The file's name as a caption: an "&" in it is shown, not a mnemonic.
QString caption(const FolderItem& file)
{
    // Qt reads a single "&" as a mnemonic marker, so "A&B" becomes "A&&B" and shows as "A&B".
    return file.Name().replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

RecentItemsManager::RecentItemsManager(QMenu* parent) : parent_(parent) {}

QByteArray RecentItemsManager::saveInfo(const FolderItem& file)
{
    return file.isNull() ? QByteArray() : QFileInfo(file.path()).absoluteFilePath().toUtf8();
}

// A saved path resolves while it is absolute and its folder is still there;
// the file itself may have gone.
FolderItem RecentItemsManager::resolve(const QByteArray& alias)
{
    const QString path = QString::fromUtf8(alias);
    // Bytes that are not valid UTF-8 change on the way through QString and back, so this
    // comparison refuses them along with empty and relative paths.
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.toUtf8() != alias)
        return {};
    const FolderItem file(path);
    if (!file.Parent().Directory())
        return {};
    return file;
}

bool RecentItemsManager::Equals(const FolderItem& a, const FolderItem& b)
{
    if (a.isNull() || b.isNull())
        return false;
    const QString folderA = QFileInfo(a.Parent().path()).canonicalFilePath();
    const QString folderB = QFileInfo(b.Parent().path()).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, so two files in a vanished
    // folder never compare equal.
    if (folderA.isEmpty() || folderA != folderB)
        return false;
    return a.Name().compare(b.Name(), Qt::CaseInsensitive) == 0;
}

QAction* RecentItemsManager::makeMenuItem(const FolderItem& file)
{
    if (!parent_)
        return nullptr;
    auto* item = new QAction(caption(file), parent_);
    const QByteArray alias = saveInfo(file);
    // The lambda keeps the bytes, not a file reference, and resolves them at each choice, so an
    // album whose folder is gone opens nothing.
    QObject::connect(item, &QAction::triggered, item, [alias] {
        // Opening the album moves it to the top of the list.
        const FolderItem f = resolve(alias);
        if (!f.isNull())
            App.Event_OpenDocument(f);
    });
    const QList<QAction*> existing = parent_->actions();
    // Inserting before the first action puts the newest entry at the top of the submenu.
    parent_->insertAction(existing.isEmpty() ? nullptr : existing.first(), item);
    return item;
}

void RecentItemsManager::removeAt(int index)
{
    Item item = queue_.takeAt(index);
    if (item.menuItem) {
        if (parent_)
            parent_->removeAction(item.menuItem);
        // The entry may be the one whose choice is running now.
        item.menuItem->deleteLater();
    }
}

void RecentItemsManager::Add(const FolderItem& file)
{
    queue_.prepend(Item{saveInfo(file), makeMenuItem(file)});
    // The new entry sits at 0, so the scan starts at 1; after a removal the same index holds the
    // next entry, so i moves on only when nothing was removed.
    for (int i = 1; i < queue_.size();) {
        if (Equals(resolve(queue_[i].Alias), file))
            removeAt(i);
        else
            ++i;
    }
    while (queue_.size() > pLimit_)
        removeAt(int(queue_.size()) - 1);
}

QByteArray RecentItemsManager::Data() const
{
    QByteArray out;
    // Walking from the end writes the oldest first, so setData, adding each in turn, rebuilds the
    // list with the newest on top.
    for (int i = int(queue_.size()) - 1; i >= 0; --i) {
        const FolderItem f = resolve(queue_[i].Alias);
        // An entry that no longer resolves keeps the bytes it had.
        const QByteArray alias = f.isNull() ? queue_[i].Alias : saveInfo(f);
        char length[4];
        // A 12-byte path is stored as the bytes 0C 00 00 00 followed by the path.
        qToLittleEndian<qint32>(qint32(alias.size()), length);
        out.append(length, 4);
        out.append(alias);
    }
    return out;
}

void RecentItemsManager::setData(const QByteArray& bytes)
{
    qsizetype p = 0;
    while (p < bytes.size() - 1) {
        if (bytes.size() - p < 4)
            break; // a tail too short for a length
        const qint32 length = qFromLittleEndian<qint32>(bytes.constData() + p);
        if (length < 0)
            break;
        // A length past the end takes only the bytes left, after which p reaches the end and the
        // loop stops; entries whose files are gone are skipped, and Add keeps only the newest up
        // to the limit.
        const qsizetype taken = std::min<qsizetype>(length, bytes.size() - p - 4);
        const FolderItem f = resolve(bytes.mid(p + 4, taken));
        if (!f.isNull() && f.Exists())
            Add(f);
        p += 4 + taken;
    }
}

void RecentItemsManager::Clear()
{
    while (!queue_.isEmpty())
        removeAt(int(queue_.size()) - 1);
}

FolderItem RecentItemsManager::File(int index) const
{
    return index >= 0 && index < queue_.size() ? resolve(queue_[index].Alias) : FolderItem();
}

QAction* RecentItemsManager::action(int index) const
{
    return index >= 0 && index < queue_.size() ? queue_[index].menuItem.data() : nullptr;
}

void RecentItemsManager::EnableMenu()
{
    for (const Item& item : queue_) {
        if (!item.menuItem)
            continue;
        const FolderItem f = resolve(item.Alias);
        item.menuItem->setEnabled(!f.isNull());
        if (!f.isNull())
            item.menuItem->setText(caption(f));
    }
}
