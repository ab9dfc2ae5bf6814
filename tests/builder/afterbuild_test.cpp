// Picture work outside a build (previews, imports, the watermark editor) after
// a build ran in the same process takes the memory of the pictures before it,
// as it did before the build: counted as page faults, not timed.
#include <sys/resource.h>

#include "buildfixture.h"
#include "builder/imagepipeline.h"
#include "framework/dialogs.h"
#include "platform/picture.h"

using AfterBuildTest = BuildTest;

namespace {

long threadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

} // namespace

TEST_F(AfterBuildTest, PictureWorkTakesTheMemoryOfThePicturesBeforeIt)
{
    addImages(2);
    createAndWait();
    ASSERT_EQ(fw::Dialogs::get().messages(), QStringList());

    // A photo whose decode for a 600-pixel image is over a thousand pages.
    QImage photo(2400, 1800, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    const QString path = tempPath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(picture::writeJpeg(photo, path, 85).ok);
    imagework::Job job;
    job.path = path;
    job.jpegReader = true;
    job.full = imagework::FullImage::Scaled;
    job.imageSize = 600;
    job.thumbSize = 200;
    const qint64 decodedPages = qint64(1200) * 900 * 4 / 4096;

    for (int i = 0; i < 2; ++i) // the allocator settles on the pictures' sizes
        ASSERT_FALSE(imagework::run(job).image.isNull());
    const long before = threadPageFaults();
    constexpr int kRounds = 4;
    for (int i = 0; i < kRounds; ++i)
        ASSERT_FALSE(imagework::run(job).image.isNull());
    // Fresh memory for every picture would cost at least a decode's pages a round.
    EXPECT_LT(threadPageFaults() - before, decodedPages / 2) << "in " << kRounds << " rounds";
}
