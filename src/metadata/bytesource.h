// The one way the metadata reader reads a file: a bounds-checked cursor over a
// seekable device. Positions and counts are 64-bit; nothing is read outside
// the device, and a read can never ask for more than the device holds. A byte
// read at or past the end is 0 and leaves the cursor at the end.
#pragma once
#include <QByteArray>
#include <QtGlobal>

class QIODevice;

class ByteSource {
public:
    explicit ByteSource(QIODevice& device);

    qint64 size() const { return size_; }
    qint64 pos() const { return pos_; }
    bool atEnd() const { return pos_ >= size_; }
    qint64 remaining() const { return size_ - pos_; }

    // Moves to `position`, clamped to 0..size().
    void seek(qint64 position);
    // Moves on by `count` bytes (never past the end; a negative count does nothing).
    void skip(qint64 count);

    quint8 byte();
    quint16 u16(bool littleEndian = false);
    quint32 u32(bool littleEndian = false);
    // Up to `count` bytes from the cursor: fewer when the device ends first.
    QByteArray read(qint64 count);
    // Exactly `count` bytes at `position` without moving the cursor, or
    // nothing when they do not lie wholly inside the device.
    QByteArray readAt(qint64 position, qint64 count);

private:
    QByteArray fetch(qint64 position, qint64 count);
    void fillWindow(qint64 position);

    QIODevice& device_;
    qint64 size_ = 0;
    qint64 pos_ = 0;
    QByteArray window_;        // bytes from windowStart_ on, read ahead
    qint64 windowStart_ = 0;
};
