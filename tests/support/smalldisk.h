// A small tmpfs mounted for one test, to meet a full disk or a read-only
// folder for real. Mounting needs root (or CAP_SYS_ADMIN); where it is not
// permitted, `skipReason()` says why and the test skips.
#pragma once
#include <QString>

class SmallDisk {
public:
    // Mounts a tmpfs of `bytes` at `folder` (made when missing).
    SmallDisk(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString skipReason() const { return reason_; }
    const QString& path() const { return folder_; }

    // Fills the free space with a hidden file, so that the next write fails.
    void fill();
    // Frees what fill() took.
    void unfill();
    // Remounts read-only (or back to writable).
    bool setReadOnly(bool readOnly);

private:
    QString folder_;
    qint64 bytes_ = 0;
    bool mounted_ = false;
    QString reason_;
};

// Skips the running test when the disk could not be mounted.
#define SKIP_UNLESS_MOUNTED(disk)                                                                  \
    do {                                                                                           \
        if (!(disk).mounted())                                                                     \
            GTEST_SKIP() << (disk).skipReason().toStdString();                                     \
    } while (0)
