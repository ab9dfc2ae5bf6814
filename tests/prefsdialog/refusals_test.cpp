// A picture the settings name that cannot be used, met where a user meets
// it: chosen in the custom logo window, the custom arrows window or as the
// slide-show button, or named by a received album for its logo or its
// watermark. Each is refused once, with a message naming the file and why.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "../platform/bombs.h"
#include "../support/specialfiles.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/setvalue.h"
#include "mainwindow/main.h"
#include "prefsdialog/customarrows.h"
#include "prefsdialog/customlogowin.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/slideshowpage.h"
#include "prefsfixture.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "settings/watervars.h"

using Refusals = PrefsTest;

TEST_F(Refusals, EachRefusalNamesTheFileAndWhyOnce)
{
    const QString dir = tempPath("files");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pipe = dir + "/pipe.png", device = dir + "/device.jpg", socket = dir + "/socket.png",
                  folder = dir + "/folder.jpg";
    special::make(pipe, special::Kind::Pipe);
    special::make(device, special::Kind::Device);
    special::make(socket, special::Kind::Socket);
    special::make(folder, special::Kind::Folder);
    const QString notes = writeFile(dir + "/notes.txt", "my notes\n");
    const QString key = writeFile(dir + "/id_rsa", "-----BEGIN OPENSSH PRIVATE KEY-----\nb3Blbn\n");
    const QString passwd = QStringLiteral("/etc/passwd");
    // A picture the program reads and no browser shows: the build refuses it.
    const QString bmp = dir + "/arrow.bmp";
    QImage arrow(12, 10, QImage::Format_RGB32);
    arrow.fill(Qt::red);
    ASSERT_TRUE(arrow.save(bmp));
    const QString bigPng = writeFile(dir + "/big.png", bombs::png(20000, 20000, false));
    const QString bigJpeg = writeFile(dir + "/big.jpg", bombs::jpegBomb(10000, 10000, bombs::JpegKind::Progressive));

    const auto special = [](const QString& path, const char* kind) {
        return QLatin1Char('"') + path + QStringLiteral("\" is ") + QLatin1String(kind) + QStringLiteral(", not a file");
    };
    const auto named = [](const char* what, const QString& why) {
        return QStringLiteral("The ") + QLatin1String(what) + QStringLiteral(" picture was not read: ") + why
            + QLatin1Char('.');
    };
    const auto notA = [](const QString& path, const char* what) {
        return QLatin1Char('"') + path + QStringLiteral("\" is not a ") + QLatin1String(what);
    };
    const auto notCopied = [](const QString& why) {
        return QStringLiteral("The picture was not read: ") + why + QStringLiteral("; it is not put into the album.");
    };
    const auto notWeb = [](const QString& path) {
        return QStringLiteral("The file \"") + path
            + QStringLiteral("\" is not a JPEG, PNG or GIF picture and is not put into the album.");
    };
    const QString bigPngSaid =
        QStringLiteral("The picture big.png has 20000 x 20000 pixels, more than an album takes (50 megapixels).");
    const QString bigJpegSaid =
        QStringLiteral("The picture big.jpg has 10000 x 10000 pixels, more than an album takes (50 megapixels).");

    // Where a picture is met, and whether it was taken.
    struct Where {
        const char* name;
        std::function<bool(const QString& path)> meet;
    };
    auto& d = fw::Dialogs::get();
    const Where logoWindow{"custom logo window", [&](const QString& path) {
                               CustomLogoWin& w = CustomLogoWin::openWindow();
                               d.queue(path);
                               w.selectButton->click();
                               w.addressField->setText("https://example.org/");
                               if (w.chosenMark->isVisibleTo(&w))
                                   w.saveButton->click();
                               const bool taken = !vars.Customlogopath.isEmpty();
                               if (CustomLogoWin::exists())
                                   w.cancelbutton->click();
                               settle();
                               return taken;
                           }};
    const Where arrowsWindow{"custom arrows window", [&](const QString& path) {
                                 CustomArrows& w = CustomArrows::openWindow();
                                 d.queue(path);
                                 w.UpButton->click();
                                 const bool taken = !w.UpeditField->text().isEmpty();
                                 w.CancelButton->click();
                                 settle();
                                 return taken;
                             }};
    const Where slideShowButton{"slide-show button", [&](const QString& path) {
                                    MainPrefsWin& w = MainPrefsWin::showDialog();
                                    auto& p = w.page<prefs::SlideshowPage>(7);
                                    d.queue(path);
                                    fw::setIndex(p.fSSIcon, 1);
                                    const bool taken = p.fSSIcon->currentIndex() == 1;
                                    w.CancelButton1->click();
                                    settle();
                                    return taken;
                                }};
    const Where receivedLogo{"received album's logo", [](const QString& path) {
                                 albumdoc::CreateLoadSettingXML("Customlogopath", Vars::GetFullPath(FolderItem(path)));
                                 return !vars.CustomLogoCanvas.isNull();
                             }};
    const Where receivedWatermark{"received album's watermark", [](const QString& path) {
                                      WaterVarsModule::CreateLoadSettingXML("IKL.WIPath",
                                                                            Vars::GetFullPath(FolderItem(path)));
                                      return !WaterVars.WIpicture.isNull();
                                  }};

    struct Case {
        const Where& where;
        QString file;
        QString said;
    };
    const Case cases[] = {
        {logoWindow, pipe, named("logo", special(pipe, "a named pipe (FIFO)"))},
        {logoWindow, device, named("logo", special(device, "a device"))},
        {logoWindow, socket, named("logo", special(socket, "a socket"))},
        {logoWindow, folder, named("logo", special(folder, "a folder"))},
        {logoWindow, notes, named("logo", notA(notes, "JPEG picture"))},
        {logoWindow, bigJpeg, bigJpegSaid},
        {arrowsWindow, pipe, notCopied(special(pipe, "a named pipe (FIFO)"))},
        {arrowsWindow, device, notCopied(special(device, "a device"))},
        {arrowsWindow, socket, notCopied(special(socket, "a socket"))},
        {arrowsWindow, folder, notCopied(special(folder, "a folder"))},
        {arrowsWindow, key, notWeb(key)},
        {arrowsWindow, bmp, notWeb(bmp)},
        {arrowsWindow, bigPng, bigPngSaid},
        {slideShowButton, pipe, notCopied(special(pipe, "a named pipe (FIFO)"))},
        {slideShowButton, notes, notWeb(notes)},
        {slideShowButton, bigPng, bigPngSaid},
        {receivedLogo, key, named("logo", notA(key, "JPEG picture"))},
        {receivedLogo, passwd, named("logo", notA(passwd, "JPEG picture"))},
        {receivedLogo, notes, named("logo", notA(notes, "JPEG picture"))},
        {receivedLogo, bigJpeg, bigJpegSaid},
        {receivedWatermark, key, named("watermark", notA(key, "picture"))},
        {receivedWatermark, passwd, named("watermark", notA(passwd, "picture"))},
        {receivedWatermark, socket, named("watermark", special(socket, "a socket"))},
        {receivedWatermark, bigPng, bigPngSaid},
    };
    Main::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where.name) + ": " + c.file.toStdString());
        d.reset();
        d.setScripted(true);
        special::PipeWatch watch(pipe);
        EXPECT_FALSE(c.where.meet(c.file));
        EXPECT_EQ(d.messages(), QStringList{c.said});
        EXPECT_EQ(watch.readersSeen(), 0) << "the program waited in an open of the pipe";
    }
}
