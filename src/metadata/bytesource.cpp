/*
 * Implements the bounded cursor. The size is taken once at construction, single bytes come through
 * a 4096-byte read-ahead window that is refilled whenever the cursor leaves it, and every device
 * access goes through fetch. Fetch seeks first and throws std::runtime_error when a seek fails or
 * a read returns fewer bytes than asked.
 */
#include "metadata/bytesource.h"

#include <QIODevice>
#include <algorithm>
#include <stdexcept>

namespace {
// Markers and directories are read a few bytes at a time; this much is read
// ahead so that each one does not cost a system call.
constexpr qint64 kWindow = 4096;
} // namespace

ByteSource::ByteSource(QIODevice& device)
    : device_(device), size_(std::max<qint64>(0, device.size()))
{
}

void ByteSource::seek(qint64 position)
{
    pos_ = std::clamp<qint64>(position, 0, size_);
}

void ByteSource::skip(qint64 count)
{
    // Testing count >= remaining() before adding keeps pos_ + count from overflowing on a huge
    // count; the cursor then stops at size_.
    if (count > 0)
        pos_ = count >= remaining() ? size_ : pos_ + count;
}

void ByteSource::fillWindow(qint64 position)
{
    windowStart_ = position;
    window_ = fetch(position, std::min(kWindow, size_ - position));
}

quint8 ByteSource::byte()
{
    if (atEnd())
        return 0;
    // The window is refilled from the cursor whenever the cursor lies outside it, so a backward
    // seek, or a skip past the window, costs one fetch.
    if (pos_ < windowStart_ || pos_ >= windowStart_ + window_.size())
        fillWindow(pos_);
    return quint8(window_.at(pos_++ - windowStart_));
}

quint16 ByteSource::u16(bool littleEndian)
{
    const quint16 a = byte();
    const quint16 b = byte();
    return littleEndian ? quint16(a | b << 8) : quint16(a << 8 | b);
}

quint32 ByteSource::u32(bool littleEndian)
{
    const quint32 a = u16(littleEndian);
    const quint32 b = u16(littleEndian);
    // Little-endian: bytes 01 02 03 04 give the halves 0x0201 and 0x0403, so the result is
    // 0x04030201; big-endian gives 0x01020304.
    return littleEndian ? (a | b << 16) : (a << 16 | b);
}

QByteArray ByteSource::read(qint64 count)
{
    if (count <= 0 || atEnd())
        return {};
    count = std::min(count, remaining());
    QByteArray out;
    // The window serves the read only when all count bytes lie inside it; a larger read goes
    // straight to the device and leaves the window as it was.
    if (pos_ >= windowStart_ && pos_ + count <= windowStart_ + window_.size())
        out = window_.mid(pos_ - windowStart_, count);
    else
        out = fetch(pos_, count);
    pos_ += count;
    return out;
}

QByteArray ByteSource::readAt(qint64 position, qint64 count)
{
    if (count <= 0 || position < 0 || position > size_ || count > size_ - position)
        return {};
    return fetch(position, count);
}

QByteArray ByteSource::fetch(qint64 position, qint64 count)
{
    if (count <= 0)
        return {};
    if (!device_.seek(position))
        throw std::runtime_error("cannot move in the file");
    QByteArray out = device_.read(count);
    if (out.size() != count)
        throw std::runtime_error("cannot read the file");
    return out;
}
