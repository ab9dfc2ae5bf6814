// Selecting the row of a picture of a few hundred bytes that declares about
// 7000 x 7000 pixels (within the bound of pictures decoded whole): the panel
// answers at once, and the preview is decoded on the program's own workers
// at the size it is shown, also while Qt's own pool is busy.
#include <QFile>
#include <QFileInfo>

#include <optional>

#include "../platform/bombs.h"
#include "framework/dialogs.h"
#include "framework/numbers.h"
#include "imagelist/imagelist.h"
#include "mainwindow/main.h"
#include "platform/picture.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "support/poolheld.h"

using PreviewBombs = PellivoTest;

namespace {

// Writes a JPEG bomb of `kind` and adds it to the album.
void addBomb(const QString& path, bombs::JpegKind kind)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray bytes = bombs::jpegBomb(7000, 7000, kind);
    ASSERT_LT(bytes.size(), 1000);
    f.write(bytes);
    f.close();
    const QString name = QFileInfo(path).fileName();
    Vars::ArrayAppend({name, {}, {}, Vars::GetFullPath(FolderItem(path)), {}, QStringLiteral("0")});
}

QSize shownSize()
{
    return imagelist::previewPlan(7000, 7000, std::min(fw::intAtStart(vars.ThumbField), 148), vars.ThumbBox).canvas;
}

} // namespace

TEST_F(PreviewBombs, MadeAsideAtTheSizeShown)
{
    appState.quick = 1;
    using bombs::JpegKind;
    // A progressive file's decode goes through all its coefficients
    // (seconds) and is made aside; a baseline one decoded at an eighth of
    // its size takes no longer than a photo's and is made at once.
    const struct {
        const char* name;
        JpegKind kind;
        int wholeComponents; // components whose coefficients the decoder holds whole
        bool aside;
    } cases[] = {{"progressive.jpg", JpegKind::Progressive, 3, true},
                 {"grey.jpg", JpegKind::ProgressiveGrey, 1, true},
                 {"baseline.jpg", JpegKind::Baseline420, 0, false}};
    Main& m = Main::instance();
    Vars::ArraysRedim();
    for (const auto& c : cases)
        addBomb(tempPath(QLatin1String(c.name)), c.kind);
    m.ReBuildOrderBox();
    const QSize shown = shownSize();
    ASSERT_FALSE(shown.isEmpty());
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].name);
        picture::budget::resetCounts();
        bool decodedWhileHeld = false;
        {
            // Only a decode aside can go on with Qt's pool held: the
            // interface thread's own drawing waits for that pool.
            std::optional<PoolHeld> held;
            if (cases[row].aside)
                held.emplace();
            albumModel.lb = row;
            m.OrderBox->setListIndex(row);
            m.GetInfo();
            EXPECT_EQ(m.WidthText->text(), QStringLiteral("7000 pixels"));
            EXPECT_EQ(m.PCanvas->backdrop().size(), shown);
            // Aside: nothing decoded here, a blank preview of the size shown.
            EXPECT_EQ(vars.holdpic.isNull(), cases[row].aside);
            // The decode claims its memory and gives it back when it ends,
            // with no turn of the event loop (and aside with Qt's pool held).
            decodedWhileHeld = waitFor(
                [] { return picture::budget::counts().claims >= 1 && picture::budget::held() == 0; }, false);
        }
        EXPECT_TRUE(decodedWhileHeld);
        EXPECT_TRUE(waitFor([] { return !vars.holdpic.isNull(); }, true));
        EXPECT_EQ(vars.holdpic.size(), shown);
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
        // Decoded at an eighth of its size (875 x 875 pixels, 3 MB), not
        // whole (196 MB); a progressive file's coefficients (875 x 875
        // blocks of 128 bytes a component) are held whole by the decoder.
        const qint64 coefficients = qint64(cases[row].wholeComponents) * 875 * 875 * 128;
        EXPECT_LE(picture::budget::counts().mostHeld, coefficients + (qint64(8) << 20));
        EXPECT_EQ(picture::budget::counts().claims, 1);
    }
}

// Rows selected one after another faster than their previews decode (the
// arrow key held down): a decode not yet begun when another row is selected
// is dropped, so the workers are free for the row the user stops at.
TEST_F(PreviewBombs, ARowLeftBeforeItsPreviewBeganIsNotDecoded)
{
    appState.quick = 1;
    Main& m = Main::instance();
    Vars::ArraysRedim();
    addBomb(tempPath(QStringLiteral("one.jpg")), bombs::JpegKind::ProgressiveGrey);
    addBomb(tempPath(QStringLiteral("two.jpg")), bombs::JpegKind::ProgressiveGrey);
    m.ReBuildOrderBox();
    picture::budget::resetCounts();
    constexpr int kSelections = 10;
    for (int k = 0; k < kSelections; ++k) {
        albumModel.lb = k % 2;
        m.OrderBox->setListIndex(k % 2);
        m.GetInfo();
    }
    ASSERT_TRUE(waitFor([] { return !vars.holdpic.isNull(); }, true));
    EXPECT_EQ(vars.holdpic.size(), shownSize());
    EXPECT_EQ(albumModel.lb, (kSelections - 1) % 2);
    // The first two began on the two workers at once, the last one is the
    // row shown; every other was dropped unread.
    EXPECT_LE(picture::budget::counts().claims, 3);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}
