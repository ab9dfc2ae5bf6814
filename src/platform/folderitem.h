// A reference to a file or folder that may not exist yet, with the file
// services the program expects of its platform: dates, type and creator codes
// (kept as extended attributes) and a file comment.
#pragma once
#include <QDateTime>
#include <QString>

class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(const QString& posixPath);

    bool isNull() const { return path_.isEmpty(); }
    const QString& path() const { return path_; } // absolute POSIX path
    QString Name() const;
    FolderItem Parent() const;
    FolderItem Child(const QString& name) const;

    bool Exists() const;
    bool Directory() const;
    bool CreateAsFolder() const;      // true when the folder exists afterwards
    bool Delete() const;              // a file, or an empty folder
    // Copies this file to `target` through the file writer, replacing a file
    // (or a link) already there; a failed copy leaves the target as it was.
    bool CopyFileTo(const FolderItem& target) const;
    qint64 Length() const;

    QDateTime ModificationDate() const;
    bool setModificationDate(const QDateTime& when) const;
    QDateTime CreationDate() const;   // birth time where known, else modification

    // Four-character Mac codes; reading gives "" where none is stored.
    QString MacType() const;
    QString MacCreator() const;
    // Sets both codes; quietly does nothing where the file system keeps none.
    void setTypeAndCreator(const QString& type, const QString& creator) const;
    QString Comment() const;
    void setComment(const QString& comment) const;

    bool operator==(const FolderItem& o) const { return path_ == o.path_; }

private:
    QString path_;
};
