// Special files where a program expects a file: a named pipe, a device, a
// socket, a folder. And a watch on a pipe for a reader the program should
// never be: it opens the pipe for writing, without waiting, every few
// milliseconds. Such an open succeeds only while a reader has the pipe open,
// that is while the program waits in its own open of it, which would
// otherwise last for ever. The watch closes it again at once, so that reader
// reads the end and goes on (the test ends instead of hanging), and counts it.
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace special {

enum class Kind { Pipe, Device, Socket, Folder };
inline constexpr Kind kKinds[] = {Kind::Pipe, Kind::Device, Kind::Socket, Kind::Folder};

inline const char* kindName(Kind k)
{
    switch (k) {
    case Kind::Pipe: return "pipe";
    case Kind::Device: return "device";
    case Kind::Socket: return "socket";
    case Kind::Folder: return "folder";
    }
    return "";
}

// Makes `path` a special file of kind `k`. The device is a link to
// /dev/null: a link is followed, as a link to a photo is.
inline void make(const QString& path, Kind k)
{
    const QByteArray name = QFile::encodeName(path);
    switch (k) {
    case Kind::Pipe:
        ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
        break;
    case Kind::Device:
        ASSERT_EQ(::symlink("/dev/null", name.constData()), 0);
        break;
    case Kind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::close(fd); // the socket's file stays
        ASSERT_EQ(bound, 0);
        break;
    }
    case Kind::Folder:
        ASSERT_TRUE(QDir().mkpath(path));
        break;
    }
}

class PipeWatch {
public:
    // Watches `path` while it is a pipe (a special file of another kind is
    // never opened here).
    explicit PipeWatch(const QString& path) : path_(QFile::encodeName(path))
    {
        thread_ = std::thread([this] {
            while (!done_.load()) {
                struct stat st {};
                if (::stat(path_.constData(), &st) == 0 && S_ISFIFO(st.st_mode)) {
                    const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        ++readers_;
                        ::close(fd);
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;
    ~PipeWatch()
    {
        done_ = true;
        thread_.join();
    }
    // Opens of the pipe the program waited in.
    int readersSeen() const { return readers_.load(); }

private:
    QByteArray path_;
    std::atomic<bool> done_{false};
    std::atomic<int> readers_{0};
    std::thread thread_;
};

} // namespace special
