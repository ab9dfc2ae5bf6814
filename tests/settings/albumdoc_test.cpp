// Album documents: the exact bytes the writer produces, what the reader
// tolerates, Save / Save As, and the relocation of missing images.
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QStandardPaths>

#include "framework/dialogs.h"
#include "platform/pictures.h"
#include "printers.h"
#include "settings/albumdocument.h"
#include "settings/customlogo.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/loginpassword.h"
#include "settings/vars.h"
#include "settings/watervars.h"
#include "support/fixture.h"
#include "support/recordingview.h"

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString documentText()
{
    return albumdoc::CreateSaveProductXML() + appState.KCr + appState.KCr + albumdoc::CreateSaveSettingXML();
}

// Compares with a committed golden file; PELLIVO_UPDATE_GOLDEN=1 rewrites it.
void expectGolden(const QString& path, const QByteArray& bytes)
{
    const QString name = QFileInfo(path).fileName();
    if (qEnvironmentVariableIsSet("PELLIVO_UPDATE_GOLDEN"))
        writeAll(path, bytes);
    const QByteArray golden = readAll(path);
    ASSERT_FALSE(golden.isEmpty()) << "missing golden file " << path.toStdString();
    EXPECT_EQ(bytes, golden) << name.toStdString();
}

void addImage(const QString& name, const QString& desc, const QString& options, const QString& path,
              const QString& rotation, const QString& sdesc)
{
    AlbumModel& m = albumModel;
    m.contents << name;
    m.desc << desc;
    m.options << options;
    m.paths << path;
    vars.rotation << rotation;
    m.sdesc << sdesc;
}

// The factory login password's hash with a fixed salt, as the golden
// documents hold it.
void fixLoginHash()
{
    vars.PHPLoginPass = loginpassword::hash(QStringLiteral("qpf"), QByteArray(16, 'p'));
}

// Three images with awkward descriptions and some changed settings.
void makeThreeImageAlbum(const QStringList& paths)
{
    fixLoginHash();
    Vars::ArraysRedim();
    addImage("beach.jpg", "Sun\rand <b>sea</b> & sand", "1234", paths[0], "0", "short one");
    addImage("portrait.jpg", "", "4321", paths[1], "1", "");
    addImage("logo.png", "<i>x</i> & \"y\"", "", paths[2], "3", "s\r3");
    albumModel.OutField = (QStringLiteral("Disk:home:ann:Album out"));
    vars.HeaderField = QStringLiteral("<h1>Holiday & more</h1>");
    vars.RB = true;
    vars.RowPop = 4;
    vars.AlbumName = QStringLiteral("Holiday.alf");
    vars.AlbumFilePath = QStringLiteral("Disk:home:ann:Holiday.alf");
    WaterVars.W1Rotation = -45;
    WaterVars.W1Text = QStringLiteral("(c) <!--PellivoFileName-->");
    WaterVars.W1Color = 0xFF8000;
    WaterVars.BorderLeft = true;
    FrameVars.Matte_width = 12;
}

} // namespace

class AlbumDocTest : public PellivoTest {
protected:
    RecordingAlbumView view; // what the album asks of the window
};

TEST_F(AlbumDocTest, EmptyFactoryAlbumIsWrittenExactly)
{
    Vars::ArraysRedim();
    vars.RowPop = 1; // as the main window's open handler leaves it
    vars.AlbumName = QStringLiteral("Empty.alf");
    vars.AlbumFilePath = QStringLiteral("Disk:home:ann:Empty.alf");
    fixLoginHash();
    const QString text = documentText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("\r\r<outField></outField>\r<RB>false</RB>\r")));
    expectGolden(fixturePath(QStringLiteral("settings/empty_album.alf")), text.toUtf8());

    // 180 settings elements, then 74 watermark and 8 frame elements, one per line.
    const QStringList lines = text.mid(2).split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 180 + 82 + 1);
    EXPECT_EQ(lines.last(), "");
    EXPECT_EQ(lines[103], "<CellPad >6</CellPad >");
    EXPECT_EQ(lines[90], "<VersionNum>5</VersionNum>");
    EXPECT_EQ(lines[70], "<RadioBasic>true</RadioBasic>");
    EXPECT_EQ(lines[157], "<RadioBasic>true</RadioBasic>");
    EXPECT_EQ(lines[180], "<IKL.W1Text></IKL.W1Text>");
    EXPECT_EQ(lines[182], "<IKL.w1sizelist>6</IKL.w1sizelist>");
    EXPECT_EQ(lines[261], "<TZ.Single_image_frame_path></TZ.Single_image_frame_path>");
    EXPECT_TRUE(text.contains(QStringLiteral("\r<TZ.Frame_border_width>2</TZ.Frame_border_width>\r")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r<IKL.W2Color>000000</IKL.W2Color>\r")));
}

TEST_F(AlbumDocTest, ThreeImageAlbumIsWrittenExactly)
{
    makeThreeImageAlbum({"Disk:home:ann:Photos:beach.jpg", "Disk:home:ann:Photos:portrait.jpg",
                         "Disk:home:ann:Photos:logo.png"});
    const QString text = documentText();
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<Img0_Name>beach.jpg</Img0_Name> <Img0_Desc>Sun\rand <b>sea</b> & sand</Img0_Desc> "
        "<Img0_Options>1234</Img0_Options> <Img0_Path>Disk:home:ann:Photos:beach.jpg</Img0_Path> "
        "<Img0_Rotation>0</Img0_Rotation> <Img0_sDesc>short one</Img0_sDesc> \r<Img1_Name>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Img2_sDesc>s\r3</Img2_sDesc> \r\r\r<outField>")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r<W1Rotation>-45</W1Rotation>\r")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r<IKL.W1Rotation>-45</IKL.W1Rotation>\r")));
    expectGolden(fixturePath(QStringLiteral("settings/three_images.alf")), text.toUtf8());
}

TEST_F(AlbumDocTest, FirstImageWithBlankNameIsStillWritten)
{
    Vars::ArraysRedim();
    addImage(" ", "d", "", "Disk:a.jpg", "0", "");
    addImage("b.jpg", "", "", "Disk:b.jpg", "0", "");
    const QString part = albumdoc::CreateSaveProductXML();
    EXPECT_TRUE(part.startsWith(QStringLiteral("<Img0_Name> </Img0_Name> ")));
    EXPECT_TRUE(part.contains(QStringLiteral("<Img1_Name>b.jpg</Img1_Name>")));
}

TEST_F(AlbumDocTest, FtpPasswordIsNotWrittenButReadForTheSession)
{
    vars.ftpPass = QStringLiteral("s3cret");
    EXPECT_TRUE(albumdoc::CreateSaveSettingXML().contains(QStringLiteral("\r<ftpPass></ftpPass>\r")));
    albumdoc::CreateLoadSettingXML(QStringLiteral("ftpPass"), QStringLiteral("older"));
    EXPECT_EQ(vars.ftpPass, "older");
}

// ---- Save Album / Save Album As ----

TEST_F(AlbumDocTest, SaveAsWritesTheDocumentAndNamesTheAlbum)
{
    AlbumModel& m = albumModel;
    Vars::ArraysRedim();
    m.ModifiedMBS = true;
    const QString target = tempPath(QStringLiteral("Trip.alf"));
    writeAll(target, QByteArray(5000, 'x')); // replaced as a whole
    fw::Dialogs::get().queue(target);
    albumdoc::SaveAlbum(); // no name yet: Save As
    EXPECT_EQ(fw::Dialogs::get().asked().first().kind, "save");
    EXPECT_EQ(fw::Dialogs::get().asked().first().text, "Save your Web Album");
    EXPECT_EQ(QFileInfo(fw::Dialogs::get().asked().first().detail).fileName(), "SavedAlbum.alf");
    EXPECT_EQ(vars.AlbumName, "Trip.alf");
    EXPECT_EQ(vars.AlbumFilePath, Vars::GetFullPath(FolderItem(target)));
    EXPECT_EQ(view.title, "Trip.alf");
    EXPECT_EQ(view.filesSaved, QStringList{target});
    EXPECT_FALSE(m.ModifiedMBS);
    const QByteArray bytes = readAll(target);
    EXPECT_EQ(bytes, (documentText() + "\r").toUtf8());
    EXPECT_TRUE(bytes.contains("<albumName>Trip.alf</albumName>"));
    const QString creator = FolderItem(target).MacCreator();
    if (!creator.isEmpty()) {
        EXPECT_EQ(creator, "ZRVN");
        EXPECT_EQ(FolderItem(target).MacType(), "ZRVN");
    }

    // Save Album now writes to the same file without asking.
    vars.HeaderField = QStringLiteral("changed");
    m.ModifiedMBS = true;
    albumdoc::SaveAlbum();
    EXPECT_EQ(fw::Dialogs::get().asked().size(), 1);
    EXPECT_TRUE(readAll(target).contains("<HeaderField>changed</HeaderField>"));
    EXPECT_FALSE(m.ModifiedMBS);
}

TEST_F(AlbumDocTest, CancelledSaveAsChangesNothingAndKeepsTheUnsavedMark)
{
    AlbumModel& m = albumModel;
    view.title = QStringLiteral("Old.alf");
    m.ModifiedMBS = true;
    vars.AlbumName.clear();
    albumdoc::SaveAlbum(); // scripted dialog answers "" = Cancel
    EXPECT_EQ(vars.AlbumName, "");
    EXPECT_EQ(vars.AlbumFilePath, "");
    EXPECT_EQ(view.title, "Old.alf");
    EXPECT_TRUE(m.ModifiedMBS);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_TRUE(QDir(tempPath()).entryList(QDir::Files).isEmpty());

    // A document that was moved away: Save asks again; Cancel keeps the mark.
    vars.AlbumName = QStringLiteral("Gone.alf");
    vars.AlbumFilePath = Vars::GetFullPath(FolderItem(tempPath(QStringLiteral("Gone.alf"))));
    albumdoc::SaveAlbum();
    EXPECT_EQ(fw::Dialogs::get().asked().size(), 2);
    EXPECT_EQ(vars.AlbumName, "Gone.alf");
    EXPECT_TRUE(m.ModifiedMBS);
}

TEST_F(AlbumDocTest, FailedSaveKeepsTheUnsavedMark)
{
    AlbumModel& m = albumModel;
    Vars::ArraysRedim();
    // A folder stands where the album file should be: the write fails.
    const QString target = tempPath(QStringLiteral("Album.alf"));
    QDir().mkpath(target);
    vars.AlbumName = QStringLiteral("Album.alf");
    vars.AlbumFilePath = Vars::GetFullPath(FolderItem(target));
    m.ModifiedMBS = true;
    albumdoc::SaveAlbum();
    EXPECT_TRUE(m.ModifiedMBS);
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"Error in PrefsSaveAllXML"});
}

TEST_F(AlbumDocTest, AlbumIsNotSavedWithoutItsImageList)
{
    AlbumModel& m = albumModel;
    const QString target = tempPath(QStringLiteral("Album.alf"));
    writeAll(target, "former");
    vars.AlbumName = QStringLiteral("Album.alf");
    vars.AlbumFilePath = Vars::GetFullPath(FolderItem(target));
    m.contents = {"a.jpg", "b.jpg"};
    vars.rotation = {"0"}; // out of step: the image list cannot be written
    m.ModifiedMBS = true;
    albumdoc::SaveAlbum();
    EXPECT_EQ(readAll(target), "former");
    EXPECT_TRUE(m.ModifiedMBS);
    EXPECT_EQ(fw::Dialogs::get().messages(), (QStringList{"Error in CreateSaveProductXML", "Error in PrefsSaveAllXML"}));
}

// ---- reading ----

namespace {
// A tree with three real pictures and their colon paths.
QStringList makePictures(const QString& dir)
{
    QDir().mkpath(dir);
    QStringList colon;
    for (const char* n : {"beach.jpg", "portrait.jpg", "logo.png"}) {
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(dir + "/" + n);
        colon << Vars::GetFullPath(FolderItem(dir + "/" + n));
    }
    return colon;
}
} // namespace

TEST_F(AlbumDocTest, WriteReadWriteGivesTheSameBytes)
{
    const QStringList paths = makePictures(tempPath(QStringLiteral("Photos")));
    makeThreeImageAlbum(paths);
    vars.ftpPass.clear(); // not part of the document
    const QString file = tempPath(QStringLiteral("Holiday.alf"));
    writeAll(file, documentText().toUtf8());
    const QString first = documentText();

    resetPellivoState();
    AlbumModel& m = albumModel;
    albumdoc::PrefsLoadAllXML1(FolderItem(file));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
    EXPECT_EQ(m.contents, (QStringList{"beach.jpg", "portrait.jpg", "logo.png"}));
    EXPECT_EQ(m.desc[0], "Sun\rand <b>sea</b> & sand");
    EXPECT_EQ(m.sdesc[2], "s\r3");
    EXPECT_EQ(m.paths, paths);
    EXPECT_EQ(vars.rotation, (QStringList{"0", "1", "3"}));
    EXPECT_EQ(view.listsShown, 1);
    EXPECT_EQ(m.lb, 0);
    EXPECT_EQ(view.selected, 0);
    EXPECT_TRUE(view.imagesTick);
    EXPECT_TRUE(view.outputTick);
    EXPECT_EQ(view.title, "Holiday.alf");
    EXPECT_EQ(WaterVars.W1Rotation, -45);
    EXPECT_EQ(WaterVars.W1Color, 0xFF8000u);
    EXPECT_EQ(FrameVars.Matte_width, 12); // frame elements are read back
    // The album's file is the one read, not the one the document names.
    EXPECT_EQ(vars.AlbumFilePath, Vars::GetFullPath(FolderItem(file)));
    vars.AlbumFilePath = QStringLiteral("Disk:home:ann:Holiday.alf");
    EXPECT_EQ(documentText(), first);
}

TEST_F(AlbumDocTest, DescriptionHoldingTheOldTerminatorIsNoVersion2Album)
{
    const QStringList paths = makePictures(tempPath(QStringLiteral("Photos")));
    Vars::ArraysRedim();
    addImage("beach.jpg", "50%^!off", "", paths[0], "0", "");
    const QString file = tempPath(QStringLiteral("a.alf"));
    writeAll(file, documentText().toUtf8());
    resetPellivoState();
    albumdoc::PrefsLoadAllXML1(FolderItem(file));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_EQ(albumModel.desc, QStringList{"50%^!off"});
}

struct ToleranceCase {
    const char* name;
    const char* document;
    std::function<void()> check;
};

TEST_F(AlbumDocTest, ReaderTolerance)
{
    const QStringList paths = makePictures(tempPath(QStringLiteral("Photos")));
    const QString p0 = paths[0], p1 = paths[1], p2 = paths[2];
    auto img = [](int i, const QString& name, const QString& path, bool sdesc = true) {
        const QString n = QString::number(i);
        QString t = "<Img" + n + "_Name>" + name + "</Img" + n + "_Name> <Img" + n + "_Desc>d" + n + "</Img" + n
            + "_Desc> <Img" + n + "_Options>o</Img" + n + "_Options> <Img" + n + "_Path>" + path + "</Img" + n
            + "_Path> <Img" + n + "_Rotation>2</Img" + n + "_Rotation> ";
        if (sdesc)
            t += "<Img" + n + "_sDesc>s" + n + "</Img" + n + "_sDesc> ";
        return t + "\r";
    };
    const std::vector<std::pair<QString, std::function<void()>>> cases = {
        {(img(0, "beach.jpg", p0) + img(1, "portrait.jpg", p1)).toLower().replace(p0.toLower(), p0).replace(p1.toLower(), p1)
             + "\r\r<rowpop>7</rowpop>\r<cellbg>ABCDEF</cellbg>\r<ikl.w1text>low</ikl.w1text>\r",
         [&] {
             EXPECT_EQ(albumModel.contents, (QStringList{"beach.jpg", "portrait.jpg"}));
             EXPECT_EQ(vars.RowPop, 7);
             EXPECT_EQ(vars.CellBG, "ABCDEF");
             EXPECT_EQ(WaterVars.W1Text, "low");
         }},
        {img(0, "beach.jpg", p0) + "\r\r  \t<RowPop>9</RowPop>\n\n   <HeaderField>a <b>b</b></HeaderField>\t\r",
         [&] {
             EXPECT_EQ(vars.RowPop, 9);
             EXPECT_EQ(vars.HeaderField, "a <b>b</b>");
         }},
        {img(0, "beach.jpg", p0) + img(1, "portrait.jpg", p1) + img(3, "logo.png", p2) + "\r\r<RowPop>5</RowPop>\r",
         [&] {
             EXPECT_EQ(albumModel.contents.size(), 2);
             EXPECT_EQ(albumModel.sdesc, (QStringList{"s0", "s1"}));
             EXPECT_EQ(vars.RowPop, 5);
         }},
        {img(0, "beach.jpg", p0, false) + img(1, "portrait.jpg", p1) + "\r\r",
         [&] {
             EXPECT_EQ(albumModel.sdesc, (QStringList{"", "s1"}));
             EXPECT_EQ(albumModel.desc, (QStringList{"d0", "d1"}));
         }},
        {"\r\r<RowPop>6</RowPop>\r<CellPad>9</CellPad>\r<CellPad >1</CellPad >\r<albumName> </albumName>\r"
         "<ImageQuality>100</ImageQuality>\r<FooterField>end</FooterField>",
         [&] {
             EXPECT_EQ(vars.RowPop, 6);
             EXPECT_EQ(vars.CellPad, "1");
             EXPECT_EQ(vars.AlbumName, "untitled");
             // The title names the file read; the blank name still makes Save ask.
             EXPECT_EQ(view.title, "case.alf");
             EXPECT_EQ(vars.ImgQualPop, 5);
             EXPECT_EQ(vars.FooterField, "end");
             EXPECT_TRUE(albumModel.contents.isEmpty());
             EXPECT_EQ(albumModel.lb, 0);
         }},
        {"\r\r<albumName>  </albumName>\r<ImageQuality>50</ImageQuality>\r<titlefield></titlefield>\r"
         "junk<RowPop>8</RowPop>\r<outField></outField>\r<w1size>99</w1size>\r",
         [&] {
             EXPECT_EQ(vars.AlbumName, "  ");
             // A quality no item offers takes the normal item's, so the
             // pop-up and the quality a build uses agree.
             EXPECT_EQ(vars.imageQuality, 60);
             EXPECT_EQ(vars.ImgQualPop, 2);
             EXPECT_EQ(vars.titleField, "Enter a window title please");
             EXPECT_EQ(vars.RowPop, 3); // its key took the junk in front
             EXPECT_FALSE(view.outputTick); // an empty output folder leaves the tick
             EXPECT_EQ(WaterVars.W1Size, 0); // bare watermark keys are not read
         }},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        resetPellivoState();
        albumdoc::CreateLoadSettingXMLonOpen();
        const QString file = tempPath(QStringLiteral("case.alf"));
        writeAll(file, cases[c].first.toUtf8());
        view.clear();
        albumdoc::PrefsLoadAllXML1(FolderItem(file));
        SCOPED_TRACE(c);
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
        cases[c].second();
    }
}

TEST_F(AlbumDocTest, WatermarkSectionLoader)
{
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("ikl.w1text"), QStringLiteral("a"));
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("IKL.W1Rotation"), QStringLiteral(""));
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("IKL.W2Rotation"), QStringLiteral("12px"));
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("IKL.W1Bold"), QStringLiteral("TRUE"));
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("IKL.W2Bold"), QStringLiteral(" true"));
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("IKL.W1Color"), QStringLiteral("ff8000"));
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("IKL.OrginalDPI"), QStringLiteral("72"));
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("IKL.nonvisual_comment"), QStringLiteral("c"));
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("TZ.Frame_Type"), QStringLiteral("1"));
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("W1Font"), QStringLiteral("3"));
    EXPECT_EQ(WaterVars.W1Text, "a");
    EXPECT_EQ(WaterVars.W1Rotation, 0);
    EXPECT_EQ(WaterVars.W2Rotation, 12);
    EXPECT_TRUE(WaterVars.W1Bold);
    EXPECT_FALSE(WaterVars.W2Bold);
    EXPECT_EQ(WaterVars.W1Color, 0xFF8000u);
    EXPECT_EQ(WaterVars.nonvisual_comment, "c");
    EXPECT_EQ(FrameVars.Frame_Type, 1);
    EXPECT_EQ(WaterVars.W1Font, 0);

    // A watermark picture: loaded when readable, none when not.
    const QString good = tempPath(QStringLiteral("mark.png"));
    QImage(4, 4, QImage::Format_ARGB32).save(good);
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("IKL.WiPath"), Vars::GetFullPath(FolderItem(good)));
    EXPECT_FALSE(WaterVars.WIpicture.isNull());
    const QString bad = tempPath(QStringLiteral("mark.txt"));
    writeAll(bad, "not a picture");
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("IKL.WiPath"), Vars::GetFullPath(FolderItem(bad)));
    EXPECT_EQ(WaterVars.WiPath, Vars::GetFullPath(FolderItem(bad)));
    EXPECT_TRUE(WaterVars.WIpicture.isNull());

    // The frame picture comes back through its path.
    FrameVars.Single_image_frame_path = FolderItem(good);
    const QString section = WaterVarsModule::CreateSaveSettingXML();
    EXPECT_TRUE(section.endsWith("<TZ.Single_image_frame_path>" + Vars::GetFullPath(FolderItem(good))
                                 + "</TZ.Single_image_frame_path>\r"));
    FrameVars = FrameVarsModule{};
    WaterVarsModule::CreateLoadSettingXML(QStringLiteral("TZ.Single_image_frame_path"), Vars::GetFullPath(FolderItem(good)));
    EXPECT_EQ(FrameVars.Single_image_frame_path.path(), good);
    EXPECT_FALSE(FrameVars.Single_image_frame.isNull());
}

TEST_F(AlbumDocTest, CustomLogoFromTheDocument)
{
    const QString logo = tempPath(QStringLiteral("logo.jpg"));
    QImage img(5, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    img.save(logo, "JPG");
    albumdoc::CreateLoadSettingXML(QStringLiteral("Customlogopath"), Vars::GetFullPath(FolderItem(logo)));
    EXPECT_EQ(albumdoc::customLogoSize(), QSize(5, 3));
    albumdoc::CreateLoadSettingXML(QStringLiteral("Customlogopath"), Vars::GetFullPath(FolderItem(tempPath("gone.jpg"))));
    EXPECT_EQ(vars.Customlogopath, "");
    EXPECT_FALSE(albumdoc::customLogoSize().isValid());
}

// ---- missing images ----

TEST_F(AlbumDocTest, ImagesMovedTogetherAreFoundAfterOneQuestion)
{
    const QStringList old = makePictures(tempPath(QStringLiteral("Old")));
    makeThreeImageAlbum(old);
    // the second image has an output name that differs from its file's name
    albumModel.contents[1] = QStringLiteral("renamed.jpg");
    const QString file = tempPath(QStringLiteral("Album.alf"));
    writeAll(file, documentText().toUtf8());
    QDir().rename(tempPath(QStringLiteral("Old")), tempPath(QStringLiteral("New")));

    resetPellivoState();
    fw::Dialogs::get().queue(tempPath(QStringLiteral("Photos-elsewhere"))); // wrong folder first
    fw::Dialogs::get().queue(tempPath(QStringLiteral("New")));
    albumdoc::PrefsLoadAllXML1(FolderItem(file));
    const QString msg = "The image beach.jpg was not found, Please locate the folder where the image is stored";
    EXPECT_EQ(fw::Dialogs::get().messages(), (QStringList{msg, msg}));
    AlbumModel& m = albumModel;
    ASSERT_EQ(m.paths.size(), 3);
    EXPECT_EQ(m.paths[0], Vars::GetFullPath(FolderItem(tempPath("New/beach.jpg"))));
    EXPECT_EQ(m.paths[1], Vars::GetFullPath(FolderItem(tempPath("New/portrait.jpg"))));
    EXPECT_EQ(appState.Tempfolders.size(), 1);

    // A later album finds its pictures in the remembered folder without asking.
    fw::Dialogs::get().reset();
    albumdoc::PrefsLoadAllXML1(FolderItem(file));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_EQ(m.paths.size(), 3);
}

TEST_F(AlbumDocTest, CancelOnAMissingImageAbortsTheLoad)
{
    const QStringList pics = makePictures(tempPath(QStringLiteral("Photos")));
    makeThreeImageAlbum({pics[0], pics[1], "Disk:nowhere:logo.png"});
    vars.RowPop = 11;
    const QString file = tempPath(QStringLiteral("Album.alf"));
    writeAll(file, documentText().toUtf8());

    // The album open before the read stays exactly as it was.
    resetPellivoState();
    AlbumModel& m = albumModel;
    Vars::ArraysRedim();
    Vars::ArrayAppend({"before.jpg", "d", "s", "Disk:before.jpg", "N", "2"});
    vars.AlbumFilePath = QStringLiteral("Disk:Before.alf");
    view.title = QStringLiteral("before");
    const QString documentBefore = documentText();
    albumdoc::PrefsLoadAllXML1(FolderItem(file)); // the folder dialog is cancelled
    EXPECT_EQ(fw::Dialogs::get().messages().last(), "Load aborted by user");
    EXPECT_EQ(m.contents, (QStringList{"before.jpg"}));
    for (const QStringList* a : {&m.desc, &m.sdesc, &m.paths, &m.options, &vars.rotation})
        EXPECT_EQ(a->size(), 1);
    EXPECT_NE(vars.RowPop, 11); // no setting of the document was applied
    EXPECT_EQ(documentText(), documentBefore);
    EXPECT_EQ(vars.AlbumFilePath, QStringLiteral("Disk:Before.alf"));
    EXPECT_EQ(view.title, "before");
    EXPECT_EQ(view.listsShown, 0);
}

// ---- arrow sets ----

TEST_F(AlbumDocTest, ArrowSets)
{
    vars.arrowPop = 0;
    albumdoc::LoadArrows();
    EXPECT_EQ(vars.leftcanvas, res::Aleft());
    EXPECT_EQ(vars.upcanvas, res::Aup());
    vars.arrowPop = 10;
    albumdoc::LoadArrows();
    EXPECT_EQ(vars.rightcanvas, res::arrow10right());
    for (int other : {12, -1}) {
        vars.arrowPop = other;
        albumdoc::LoadArrows();
        EXPECT_EQ(vars.rightcanvas, res::arrow10right());
    }
    vars.arrowPop = 11;
    vars.CustomUpArrow = QStringLiteral("Disk:up.jpg");
    albumdoc::LoadArrows();
    EXPECT_EQ(view.customArrowsAsked, 0);
    vars.CustomUpArrow.clear();
    albumdoc::LoadArrows();
    EXPECT_EQ(view.customArrowsAsked, 1); // the window asks for the pictures
    EXPECT_EQ(vars.rightcanvas, res::arrow10right());
}

// ---- fuzz ----

TEST_F(AlbumDocTest, MutatedDocumentsNeverBreakTheImageList)
{
    const QStringList paths = makePictures(tempPath(QStringLiteral("Photos")));
    makeThreeImageAlbum(paths);
    const QByteArray base = documentText().toUtf8();
    const QString file = tempPath(QStringLiteral("fuzz.alf"));
    QRandomGenerator rng(20261213);
    const char pieces[] = "<>/_ \r%^!Img0123";
    for (int round = 0; round < 2000; ++round) {
        QByteArray doc = base;
        const int edits = 1 + int(rng.bounded(8));
        for (int e = 0; e < edits; ++e) {
            const int at = int(rng.bounded(doc.size() + 1));
            switch (rng.bounded(4)) {
            case 0: doc.remove(at, int(rng.bounded(40))); break;
            case 1: doc.insert(at, pieces[rng.bounded(int(sizeof pieces) - 1)]); break;
            case 2: if (at < doc.size()) doc[at] = char(rng.bounded(256)); break;
            case 3: doc.truncate(at); break;
            }
        }
        writeAll(file, doc);
        fw::Dialogs::get().reset();
        albumdoc::PrefsLoadAllXML1(FolderItem(file));
        AlbumModel& m = albumModel;
        const qsizetype n = m.contents.size();
        for (const QStringList* a : {&m.desc, &m.sdesc, &m.paths, &m.options, &vars.rotation})
            ASSERT_EQ(a->size(), n) << "round " << round;
    }
}

TEST_F(AlbumDocTest, SampleAlbumOpensWithAllItsPictures)
{
    const QString examples = QStringLiteral(PELLIVO_SOURCE_ROOT "/examples");
    const QString photos = Vars::GetFullPath(FolderItem(examples + "/Sample album photos"));
    QString text = QString::fromUtf8(readAll(examples + "/Sample album.alf.in"));
    ASSERT_FALSE(text.isEmpty());
    text.replace(QStringLiteral("@PHOTOS@"), photos);
    const QString file = tempPath(QStringLiteral("Sample album.alf"));
    writeAll(file, text.toUtf8());
    albumdoc::CreateLoadSettingXMLonOpen();
    albumdoc::PrefsLoadAllXML1(FolderItem(file));
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
    AlbumModel& m = albumModel;
    ASSERT_EQ(m.contents.size(), 5);
    for (const QString& p : m.paths)
        EXPECT_TRUE(GetFolderItemModule::GetFolderItemFromAbsolutePath(p).Exists()) << p.toStdString();
    EXPECT_EQ(vars.AlbumName, "Sample album.alf");
    EXPECT_EQ(vars.ImgQualPop, 3);
    // one portrait photo among them
    EXPECT_EQ(QImage(examples + "/Sample album photos/Lighthouse.jpg").size(), QSize(480, 640));
}

TEST_F(AlbumDocTest, OpenAlbumCancelledStillReloadsTheArrowSet)
{
    Vars::ArraysRedim();
    addImage("a.jpg", "", "", "Disk:a.jpg", "0", "");
    vars.RowPop = 7;
    vars.arrowPop = 2;
    vars.upcanvas = QImage();
    albumdoc::PrefsLoadAllXML(); // the open dialog is cancelled
    EXPECT_EQ(fw::Dialogs::get().asked().first().kind, "open");
    EXPECT_EQ(albumModel.contents, QStringList{"a.jpg"});
    EXPECT_EQ(vars.RowPop, 7);
    EXPECT_EQ(vars.upcanvas, res::arrow2up());
}

TEST_F(AlbumDocTest, SaveWritesToTheAlbumFileWhateverTheAlbumIsCalled)
{
    Vars::ArraysRedim();
    const QString target = tempPath(QStringLiteral("Real name.alf"));
    writeAll(target, "former");
    vars.AlbumName = QStringLiteral("Shown name.alf");
    vars.AlbumFilePath = Vars::GetFullPath(FolderItem(target));
    albumdoc::SaveAlbum();
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
    EXPECT_TRUE(readAll(target).contains("<albumName>Shown name.alf</albumName>"));
}

// Album files behave as a desktop program's documents: the dialogs offer
// albums, start where the user was, Save As adds the extension, and the
// title names the file that is open.
TEST_F(AlbumDocTest, AlbumDialogsFollowDesktopConventions)
{
    fw::Dialogs& d = fw::Dialogs::get();
    Vars::ArraysRedim();
    const QString filter = QStringLiteral("Albums (*.alf *.ALF);;All files (*)");
    const QString trips = tempPath(QStringLiteral("Trips"));
    const QString other = tempPath(QStringLiteral("Other"));
    QDir().mkpath(trips);
    QDir().mkpath(other);

    // A new album: Save As starts in the Pictures folder and adds ".alf".
    d.queue(trips + QStringLiteral("/trip"));
    albumdoc::SaveAlbum();
    ASSERT_EQ(d.asked().size(), 1);
    EXPECT_EQ(d.asked()[0].filter, filter);
    EXPECT_EQ(QFileInfo(d.asked()[0].start).absolutePath(),
              QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    EXPECT_TRUE(QFileInfo::exists(trips + QStringLiteral("/trip.alf")));
    EXPECT_FALSE(QFileInfo::exists(trips + QStringLiteral("/trip")));
    EXPECT_EQ(vars.AlbumName, "trip.alf");
    EXPECT_EQ(view.title, "trip.alf");

    // Saving over it under the bare name asks first; Cancel keeps the file.
    const QByteArray saved = readAll(trips + QStringLiteral("/trip.alf"));
    vars.HeaderField = QStringLiteral("changed");
    d.queue(trips + QStringLiteral("/trip"));
    d.queue(QStringLiteral("Cancel"));
    vars.AlbumName.clear(); // Save Album As
    albumdoc::PrefsSaveAllXML();
    EXPECT_EQ(d.asked().last().kind, "confirm");
    EXPECT_EQ(readAll(trips + QStringLiteral("/trip.alf")), saved);

    // Open starts where the last dialog ended, offers albums, and the title
    // names the file read, whatever name the document holds inside.
    QFile::copy(trips + QStringLiteral("/trip.alf"), other + QStringLiteral("/Renamed copy.alf"));
    // The changed header was not saved: Open asks about it first.
    d.queue(other + QStringLiteral("/Renamed copy.alf"));
    d.queue(QStringLiteral("Don't Save"));
    albumdoc::PrefsLoadAllXML();
    ASSERT_GE(d.asked().size(), 2);
    EXPECT_EQ(d.asked().last().text, albumdoc::unsavedChangesQuestion(albumdoc::Before::Opening));
    const fw::Asked& open = d.asked()[d.asked().size() - 2];
    EXPECT_EQ(open.kind, "open");
    EXPECT_EQ(open.filter, filter);
    EXPECT_EQ(open.start, trips);
    EXPECT_EQ(view.title, "Renamed copy.alf");

    // With the last folder gone, the dialogs start in the open album's folder.
    QDir(other).removeRecursively();
    albumdoc::PrefsLoadAllXML1(FolderItem(trips + QStringLiteral("/trip.alf")));
    d.queue(QString());
    albumdoc::PrefsLoadAllXML();
    EXPECT_EQ(d.asked().last().start, trips);
    EXPECT_TRUE(d.messages().isEmpty()) << d.messages().join("|").toStdString();
}
