#include "platform/picturememory.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace picture::memory {

namespace {

struct Block {
    uchar* data = nullptr;
    qint64 bytes = 0;
    bool mapped = false; // taken from the system itself, not from the allocator
    std::atomic<int> holders{0}; // the pictures that free it when they go
    // The picture made in it (its margin round it); for `enclosing`.
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    int margin = 0;
    qsizetype bytesPerLine = 0;
    const uchar* inner = nullptr;
};

struct Pool {
    std::mutex mutex;
    std::vector<Block*> idle;
    std::map<const uchar*, Block*> framed; // blocks with a margin, by their picture's first pixel
    Counts counts;
    int keepers = 0;
};

// Never destroyed: a picture freed at the program's end still finds it.
Pool& pool()
{
    static Pool* p = new Pool;
    return *p;
}

void freeBlock(Block* b)
{
#ifdef __linux__
    if (b->mapped)
        ::munmap(b->data, size_t(b->bytes));
    else
#endif
        std::free(b->data);
    delete b;
}

// The memory of a new block. During a build it comes from the system itself
// and goes back to it when the block is freed: taken through the allocator,
// a build's pictures would stay in the workers' arenas, whose free tops the
// allocator keeps after the build. Outside a build the allocator's own reuse
// serves the next picture.
uchar* newBlockMemory(qint64 bytes, bool duringBuild, bool* mapped)
{
    *mapped = false;
#ifdef __linux__
    if (duringBuild) {
        void* m = ::mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED)
            return nullptr;
        *mapped = true;
        return static_cast<uchar*>(m);
    }
#else
    (void)duringBuild;
#endif
    return static_cast<uchar*>(std::malloc(size_t(bytes)));
}

void giveBack(void* info)
{
    auto* b = static_cast<Block*>(info);
    if (b->holders.fetch_sub(1) != 1)
        return;
    Pool& p = pool();
    std::unique_lock lock(p.mutex);
    if (b->inner)
        p.framed.erase(b->inner);
    b->inner = nullptr;
    if (p.keepers == 0) {
        lock.unlock();
        freeBlock(b);
        return;
    }
    p.idle.push_back(b);
    // The oldest go first.
    std::vector<Block*> gone;
    qint64 bytes = 0;
    for (const Block* i : p.idle)
        bytes += i->bytes;
    while (p.idle.size() > 1 && (int(p.idle.size()) > kIdleBlocks || bytes > kIdleBytes)) {
        bytes -= p.idle.front()->bytes;
        gone.push_back(p.idle.front());
        p.idle.erase(p.idle.begin());
    }
    lock.unlock();
    for (Block* g : gone)
        freeBlock(g);
}

// An idle block of at least `bytes` and not much more, else a new one.
Block* take(qint64 bytes)
{
    Pool& p = pool();
    bool duringBuild = false;
    {
        std::lock_guard lock(p.mutex);
        duringBuild = p.keepers > 0;
        auto best = p.idle.end();
        for (auto it = p.idle.begin(); it != p.idle.end(); ++it)
            if ((*it)->bytes >= bytes && (*it)->bytes - bytes <= bytes / 4
                && (best == p.idle.end() || (*it)->bytes < (*best)->bytes))
                best = it;
        if (best != p.idle.end()) {
            Block* b = *best;
            p.idle.erase(best);
            ++p.counts.reused;
            return b;
        }
        ++p.counts.fresh;
    }
    bool mapped = false;
    uchar* data = newBlockMemory(bytes, duringBuild, &mapped);
    if (!data)
        return nullptr;
    auto* b = new Block;
    b->data = data;
    b->bytes = bytes;
    b->mapped = mapped;
    return b;
}

int depthOf(QImage::Format format)
{
    return QImage(1, 1, format).depth();
}

} // namespace

QImage blank(QSize size, QImage::Format format, int margin)
{
    if (size.isEmpty() || margin < 0)
        return {};
    const int depth = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
                              || format == QImage::Format_ARGB32_Premultiplied
                          ? 32
                          : depthOf(format);
    if (depth <= 0 || depth % 8 != 0)
        return {};
    const qint64 outerW = qint64(size.width()) + 2 * qint64(margin);
    const qint64 outerH = qint64(size.height()) + 2 * qint64(margin);
    if (outerW > (1 << 20) || outerH > (1 << 20))
        return {};
    const qint64 bytesPerLine = (outerW * (depth / 8) + 3) / 4 * 4;
    const qint64 bytes = bytesPerLine * outerH;
    if (bytes < kPooledBytes && margin == 0)
        return QImage(size, format);
    Block* b = take(bytes);
    if (!b)
        return {};
    b->holders = 1;
    b->size = size;
    b->format = format;
    b->margin = margin;
    b->bytesPerLine = qsizetype(bytesPerLine);
    uchar* first = b->data + bytesPerLine * margin + qint64(margin) * (depth / 8);
    if (margin > 0) {
        b->inner = first;
        std::lock_guard lock(pool().mutex);
        pool().framed[first] = b;
    }
    QImage image(first, size.width(), size.height(), qsizetype(bytesPerLine), format, giveBack, b);
    if (image.isNull())
        giveBack(b);
    return image;
}

QImage enclosing(const QImage& picture, int margin)
{
    if (picture.isNull() || margin <= 0 || !picture.isDetached())
        return {};
    Block* b = nullptr;
    {
        Pool& p = pool();
        std::lock_guard lock(p.mutex);
        const auto it = p.framed.find(picture.constBits());
        if (it == p.framed.end())
            return {};
        b = it->second;
        if (b->margin != margin || b->size != picture.size() || b->format != picture.format()
            || b->bytesPerLine != picture.bytesPerLine() || b->holders.load() != 1)
            return {};
        b->holders.fetch_add(1);
    }
    QImage whole(b->data, b->size.width() + 2 * margin, b->size.height() + 2 * margin, b->bytesPerLine, b->format,
                 giveBack, b);
    if (whole.isNull())
        giveBack(b);
    return whole;
}

Counts counts()
{
    std::lock_guard lock(pool().mutex);
    return pool().counts;
}

void resetCounts()
{
    std::lock_guard lock(pool().mutex);
    pool().counts = {};
}

void release()
{
    std::vector<Block*> idle;
    {
        std::lock_guard lock(pool().mutex);
        idle.swap(pool().idle);
    }
    for (Block* b : idle)
        freeBlock(b);
}

Keeping::Keeping()
{
    std::lock_guard lock(pool().mutex);
    ++pool().keepers;
}

Keeping::~Keeping()
{
    bool last = false;
    {
        std::lock_guard lock(pool().mutex);
        last = --pool().keepers == 0;
    }
    if (last)
        release();
}

} // namespace picture::memory
