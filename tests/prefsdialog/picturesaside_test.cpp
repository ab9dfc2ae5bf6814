// Pictures chosen in the settings that declare millions of pixels in a few
// hundred bytes (the custom logo, the custom arrows, a received album's logo):
// the window answers at once with a white stand-in and the picture is decoded
// at the size shown on the preview workers, also while Qt's own pool is busy;
// the interface thread decodes nothing of it.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "../platform/bombs.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "imagelist/previewaside.h"
#include "mainwindow/main.h"
#include "platform/picture.h"
#include "prefsdialog/customarrows.h"
#include "prefsdialog/customlogowin.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/arrowspage.h"
#include "settings/albumdocument.h"
#include "settings/appstate.h"
#include "settings/colonpath.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "support/standin.h"
#include "support/poolheld.h"

namespace {

// Decodes of pictures declaring 7000 x 7000 pixels, two at a time beside a
// loaded test run: a bound that only a decode that never comes reaches.
constexpr int kArrivalLimitMs = 120000;

class PicturesAside : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        appState.quick = 1;
        fw::Dialogs::get().setScripted(true);
    }
    QString bomb(const QString& name, int side = 7000)
    {
        const QString path = tempPath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bombs::jpegBomb(quint16(side), quint16(side), bombs::JpegKind::Progressive));
        return path;
    }
};

// The memory a decode at an eighth of 7000 x 7000 may hold: the progressive
// file's coefficients, which the decoder holds whole, and the eighth's pixels.
constexpr qint64 kEighthBytes = qint64(3) * 875 * 875 * 128 + (qint64(8) << 20);

// Waits until the decodes asked for have run, with the event loop not served.
bool decodesRan(qint64 claims)
{
    return waitFor([claims] { return picture::budget::counts().claims >= claims && picture::budget::held() == 0; },
                   false);
}

} // namespace

TEST_F(PicturesAside, TheCustomLogoShowsAStandInAndArrivesFromTheWorkers)
{
    Main::instance();
    MainPrefsWin& w = MainPrefsWin::showPage(16);
    auto& page = w.page<prefs::ArrowsPage>(16);
    const QString logo = bomb("logo.jpg");
    CustomLogoWin& win = CustomLogoWin::openWindow();
    fw::Dialogs::get().queue(logo);
    win.selectButton->click();
    win.addressField->setText("https://example.org/");
    picture::budget::resetCounts();
    {
        PoolHeld qtPool;
        std::optional<PoolHeld> workers(std::in_place, previewaside::workers());
        win.saveButton->click();
        EXPECT_EQ(picture::budget::counts().claims, 0);
        EXPECT_EQ(vars.Customlogopath, Vars::GetFullPath(FolderItem(logo)));
        EXPECT_EQ(vars.LogoPop, 2);
        // Shown whole inside the logo's place, white until decoded.
        EXPECT_EQ(page.fCreatedCanvas->backdrop().size(), QSize(93, 93));
        EXPECT_TRUE(standin::isWhiteStandIn(page.fCreatedCanvas->backdrop()));
        workers.reset();
        EXPECT_TRUE(decodesRan(1));
    }
    EXPECT_TRUE(waitFor([&page] { return !standin::isWhiteStandIn(page.fCreatedCanvas->backdrop()); }, true, kArrivalLimitMs));
    EXPECT_EQ(page.fCreatedCanvas->backdrop().size(), QSize(93, 93));
    EXPECT_EQ(picture::budget::counts().claims, 1);
    EXPECT_LE(picture::budget::counts().mostHeld, kEighthBytes);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(PicturesAside, ACustomArrowShowsAStandInInItsRowAndArrivesFromTheWorkers)
{
    Main::instance();
    const QString left = bomb("left.jpg");
    CustomArrows& w = CustomArrows::openWindow();
    picture::budget::resetCounts();
    {
        PoolHeld qtPool;
        std::optional<PoolHeld> workers(std::in_place, previewaside::workers());
        fw::Dialogs::get().queue(left);
        w.LeftButton->click();
        EXPECT_EQ(picture::budget::counts().claims, 0);
        EXPECT_EQ(w.LeftEditField->text(), Vars::GetFullPath(FolderItem(left)));
        // Made smaller to stay in the window, its shape kept, the row following it.
        const QRect shown = w.LeftCanvas->geometry();
        EXPECT_TRUE(w.rect().contains(shown));
        EXPECT_EQ(shown.width(), shown.height());
        EXPECT_LT(shown.bottom(), w.CancelButton->y());
        EXPECT_EQ(w.UpCanvas->x(), shown.right() + 1 + 15);
        EXPECT_EQ(w.LeftCanvas->backdrop().size(), shown.size());
        EXPECT_TRUE(standin::isWhiteStandIn(w.LeftCanvas->backdrop()));
        workers.reset();
        EXPECT_TRUE(decodesRan(1));
    }
    EXPECT_TRUE(waitFor([&w] { return !standin::isWhiteStandIn(w.LeftCanvas->backdrop()); }, true, kArrivalLimitMs));
    EXPECT_EQ(w.LeftCanvas->backdrop().size(), w.LeftCanvas->size());
    EXPECT_LE(picture::budget::counts().mostHeld, kEighthBytes);

    // Save and reopen with the three set: nothing decoded on the interface thread.
    const QString up = bomb("up.jpg"), right = bomb("right.jpg");
    picture::budget::resetCounts();
    {
        PoolHeld qtPool;
        std::optional<PoolHeld> workers(std::in_place, previewaside::workers());
        fw::Dialogs::get().queue(up);
        w.UpButton->click();
        fw::Dialogs::get().queue(right);
        w.RightButton->click();
        w.SaveButton->click();
        EXPECT_FALSE(CustomArrows::exists());
        EXPECT_EQ(albumModel.CustomRightWidth, 7000);
        CustomArrows& again = CustomArrows::openWindow();
        EXPECT_EQ(again.RightEditField->text(), Vars::GetFullPath(FolderItem(right)));
        EXPECT_TRUE(standin::isWhiteStandIn(again.RightCanvas->backdrop()));
        EXPECT_EQ(picture::budget::counts().claims, 0);
        workers.reset();
    }
    CustomArrows& again = CustomArrows::openWindow();
    EXPECT_TRUE(waitFor([&again] { return !standin::isWhiteStandIn(again.RightCanvas->backdrop()); }, true, kArrivalLimitMs));
    EXPECT_TRUE(fw::saveScreenshot(&again, screenshotPath("customarrows-large.png")));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

// A received album naming such a logo opens without decoding it: the build
// reads the picture when it writes it.
TEST_F(PicturesAside, AnAlbumsLogoIsNotDecodedAsTheAlbumIsRead)
{
    const QString logo = bomb("received.jpg");
    picture::budget::resetCounts();
    albumdoc::CreateLoadSettingXML(QStringLiteral("Customlogopath"), Vars::GetFullPath(FolderItem(logo)));
    EXPECT_EQ(vars.Customlogopath, Vars::GetFullPath(FolderItem(logo)));
    EXPECT_EQ(picture::budget::counts().claims, 0);
}
