// The memory of whole pictures: blocks of freed pictures are taken again, a
// picture made with room round it gives its block for the frame, and only
// while nothing else holds it.
#include <QPainter>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sys/mman.h>

#include "platform/picturememory.h"
#include "support/fixture.h"

using PictureMemoryTest = PellivoTest;

namespace mem = picture::memory;

TEST_F(PictureMemoryTest, FreedBlocksAreTakenAgainAndSmallPicturesAreNotPooled)
{
    mem::release();
    mem::resetCounts();
    std::optional<mem::Keeping> keeping(std::in_place);
    const QSize big(1024, 768); // 3 MB
    const uchar* first = nullptr;
    {
        QImage a = mem::blank(big, QImage::Format_RGB32);
        ASSERT_EQ(a.size(), big);
        first = a.constBits();
        a.fill(Qt::red);
    }
    for (int i = 0; i < 5; ++i) {
        QImage b = mem::blank(big, QImage::Format_RGB32);
        EXPECT_EQ(b.constBits(), first);
        b.fill(Qt::blue);
    }
    // A slightly smaller picture fits the same block; a much smaller one does not.
    {
        const QImage c = mem::blank(QSize(1000, 760), QImage::Format_RGB32);
        EXPECT_EQ(c.constBits(), first);
    }
    EXPECT_EQ(mem::counts().fresh, 1);
    EXPECT_EQ(mem::counts().reused, 6);
    { const QImage d = mem::blank(QSize(600, 600), QImage::Format_RGB32); }
    EXPECT_EQ(mem::counts().fresh, 2);
    // Two pictures alive at once need two blocks.
    {
        const QImage e = mem::blank(big, QImage::Format_RGB32), g = mem::blank(big, QImage::Format_RGB32);
        EXPECT_NE(e.constBits(), g.constBits());
    }
    mem::resetCounts();
    { const QImage small = mem::blank(QSize(100, 100), QImage::Format_RGB32); }
    EXPECT_EQ(mem::counts().fresh + mem::counts().reused, 0);
    // Outside a build nothing waits: every picture's memory is its own.
    keeping.reset();
    mem::resetCounts();
    { const QImage a = mem::blank(big, QImage::Format_RGB32); }
    { const QImage b = mem::blank(big, QImage::Format_RGB32); }
    EXPECT_EQ(mem::counts().fresh, 2);
    EXPECT_EQ(mem::counts().reused, 0);
}

TEST_F(PictureMemoryTest, PictureWithRoomGivesItsBlockOnlyWhileItAloneHoldsIt)
{
    QImage inner = mem::blank(QSize(300, 200), QImage::Format_RGB32, 7);
    ASSERT_EQ(inner.size(), QSize(300, 200));
    inner.fill(qRgb(0, 128, 0));
    EXPECT_TRUE(mem::enclosing(inner, 6).isNull()); // another margin
    {
        const QImage shared = inner;                  // a second holder may read it
        EXPECT_TRUE(mem::enclosing(inner, 7).isNull());
    }
    QImage whole = mem::enclosing(inner, 7);
    ASSERT_EQ(whole.size(), QSize(314, 214));
    EXPECT_EQ(whole.pixel(7, 7), qRgb(0, 128, 0));
    EXPECT_EQ(whole.pixel(306, 206), qRgb(0, 128, 0));
    EXPECT_TRUE(mem::enclosing(inner, 7).isNull()); // the block is given out once
    inner = QImage();                               // the block outlives the picture
    QPainter(&whole).fillRect(0, 0, 314, 7, Qt::white);
    EXPECT_EQ(whole.pixel(100, 3), qRgb(255, 255, 255));
    EXPECT_EQ(whole.pixel(100, 100), qRgb(0, 128, 0));
    // A plain picture has no block round it.
    QImage plain(300, 200, QImage::Format_RGB32);
    EXPECT_TRUE(mem::enclosing(plain, 7).isNull());
}

// A block taken during a build leaves the process when the build ends, also
// once the allocator would keep freed pictures of its size in its own heap.
TEST_F(PictureMemoryTest, ABuildsBlocksLeaveTheProcessWhenItEnds)
{
    mem::release();
    // Freeing a large block of its own raises the allocator's threshold: from
    // here on it serves blocks of a few megabytes from its heap and keeps them.
    void* volatile large = std::malloc(size_t(16) << 20);
    std::free(large);
    const QSize big(1024, 768);
    const qint64 bytes = qint64(big.width()) * big.height() * 4;
    uintptr_t start = 0;
    unsigned char in[1024];
    {
        mem::Keeping build;
        QImage a = mem::blank(big, QImage::Format_RGB32);
        a.fill(Qt::red);
        start = (reinterpret_cast<uintptr_t>(a.constBits()) + 4095) & ~uintptr_t(4095);
        ASSERT_EQ(::mincore(reinterpret_cast<void*>(start), size_t(bytes) / 2, in), 0);
    }
    errno = 0;
    EXPECT_EQ(::mincore(reinterpret_cast<void*>(start), size_t(bytes) / 2, in), -1);
    EXPECT_EQ(errno, ENOMEM); // no longer mapped
}
