// A pipe, a device, a socket or a folder where an album names a picture, a
// movie or a template: Open and Create go on at once, never waiting in an
// open of it, and a message names the file.
#include <QCoreApplication>
#include <QFile>

#include "builder/driver.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "settings/albumdocument.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "support/specialfiles.h"

namespace {

struct Slot {
    const char* name;
    const char* file;  // the special file's name
    // The document's settings elements naming the file (its colon path).
    QString (*elements)(const QString& special);
    bool entry;        // the album's one entry is the file
    bool namedAtOpen;  // read when the album opens
    bool namedAtCreate;
};

QString none(const QString&)
{
    return {};
}

const Slot kSlots[] = {
    {"logo", "logo.jpg",
     [](const QString& s) { return QStringLiteral("<LogoPop>2</LogoPop><Customlogopath>%1</Customlogopath>").arg(s); },
     false, true, false},
    {"arrows", "arrow.gif",
     [](const QString& s) {
         // The set before the files (a document written elsewhere): the
         // arrows window opens and shows them as the album opens.
         return QStringLiteral("<arrowPop>11</arrowPop><customupArrow>%1</customupArrow>"
                               "<customrightArrow>%1</customrightArrow><customleftArrow>%1</customleftArrow>")
             .arg(s);
     },
     false, true, true},
    {"frame", "frame.png",
     [](const QString& s) { return QStringLiteral("<TZ.Single_image_frame_path>%1</TZ.Single_image_frame_path>").arg(s); },
     false, true, false},
    {"watermark", "mark.png", [](const QString& s) { return QStringLiteral("<IKL.WiPath>%1</IKL.WiPath>").arg(s); },
     false, true, false},
    {"template", "template.html",
     [](const QString& s) {
         return QStringLiteral("<BasicBox>false</BasicBox><customBox>true</customBox>"
                               "<CustomPathField>%1</CustomPathField>")
             .arg(s);
     },
     false, false, true},
    {"image", "photo.jpg", none, true, true, true},
    {"movie", "clip.mp4", none, true, true, true},
};

// The messages shown since the last reset, each with its detail.
QStringList shown()
{
    QStringList texts;
    for (const fw::Asked& a : fw::Dialogs::get().asked())
        if (a.kind == QLatin1String("message"))
            texts << a.text + QLatin1Char('\n') + a.detail;
    return texts;
}

bool anyNames(const QStringList& messages, const QString& path)
{
    for (const QString& m : messages)
        if (m.contains(QLatin1Char('"') + path + QLatin1Char('"')))
            return true;
    return false;
}

class SpecialFileTest : public BuildTest, public ::testing::WithParamInterface<std::tuple<int, special::Kind>> {};

} // namespace

TEST_P(SpecialFileTest, RefusedAtOnceAndNamed)
{
    const Slot& slot = kSlots[std::get<0>(GetParam())];
    const special::Kind kind = std::get<1>(GetParam());
    appState.quick = 1; // every picture format, and movies
    const QString specialPath = sources + QLatin1Char('/') + QLatin1String(slot.file);
    special::make(specialPath, kind);
    addImages(QStringList{QStringLiteral("a.jpg")});
    const QString name = slot.entry ? QString::fromLatin1(slot.file) : QStringLiteral("a.jpg");
    const QString path = slot.entry ? colon(specialPath) : albumModel.paths[0];
    const QString document = QStringLiteral("<Img0_Name>") + name + QStringLiteral("</Img0_Name> <Img0_Desc></Img0_Desc> ")
        + QStringLiteral("<Img0_Options></Img0_Options> <Img0_Path>") + path
        + QStringLiteral("</Img0_Path> <Img0_Rotation>0</Img0_Rotation> <Img0_sDesc></Img0_sDesc> \r\r\r")
        + QStringLiteral("<outField>") + colon(out) + QStringLiteral("</outField>\r") + slot.elements(colon(specialPath))
        + QStringLiteral("\r");
    const QString album = tempPath(QStringLiteral("received.alf"));
    writeFile(album, document.toUtf8());

    special::PipeWatch watch(specialPath);
    albumdoc::PrefsLoadAllXML1(FolderItem(album));
    QCoreApplication::processEvents(); // the edit panel's message follows the event that showed the entry
    const QStringList atOpen = shown();
    fw::Dialogs::get().reset();
    builder::CreatePageRegular();
    const QStringList atCreate = shown();

    EXPECT_EQ(watch.readersSeen(), 0) << "the program waited in an open of the pipe";
    EXPECT_EQ(anyNames(atOpen, specialPath), slot.namedAtOpen) << atOpen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(anyNames(atCreate, specialPath), slot.namedAtCreate) << atCreate.join(QLatin1Char('|')).toStdString();
    // The album's own picture is built as ever beside the refused file.
    if (!slot.entry && !slot.namedAtCreate)
        EXPECT_TRUE(QFile::exists(out + QStringLiteral("/images/a.jpg")));
}

INSTANTIATE_TEST_SUITE_P(Slots, SpecialFileTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kSlots))),
                                            ::testing::ValuesIn(special::kKinds)),
                         [](const ::testing::TestParamInfo<std::tuple<int, special::Kind>>& info) {
                             return std::string(kSlots[std::get<0>(info.param)].name) + "_"
                                 + special::kindName(std::get<1>(info.param));
                         });
