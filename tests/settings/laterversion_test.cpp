// An album saved by a later version of the program: elements this version
// does not know are passed over, at the document's end as anywhere else,
// while a text that stops inside an element is still refused.
#include <QDir>
#include <QFile>
#include <QImage>

#include "framework/dialogs.h"
#include "platform/folderitem.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "support/fixture.h"

namespace {

void writeDocument(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class LaterVersionTest : public PellivoTest {};

TEST_F(LaterVersionTest, UnknownLastElementsArePassedOverAndCutTextIsRefused)
{
    // A whole document of this version: one image record and two settings.
    const QString photo = tempPath(QStringLiteral("a.jpg"));
    QImage(20, 10, QImage::Format_RGB32).save(photo, "JPEG");
    const QByteArray whole = "<Img0_Name>a.jpg</Img0_Name> <Img0_Desc>first</Img0_Desc> "
                             "<Img0_Options>N</Img0_Options> <Img0_Path>"
        + Vars::GetFullPath(FolderItem(photo)).toUtf8()
        + "</Img0_Path> <Img0_Rotation>0</Img0_Rotation> <Img0_sDesc></Img0_sDesc> \r"
          "<HeaderField>Later header</HeaderField>\r<RowPop>4</RowPop>\r";
    struct Case {
        const char* name;
        QByteArray tail; // after the whole document
        bool opens;
    };
    const Case cases[] = {
        {"an unknown setting last", "<NewerSetting>1</NewerSetting>\r", true},
        {"two, no line end", "<NewerSetting>1</NewerSetting><Newest>x</Newest>", true},
        {"one holding a tag of its own", "<NewerSetting>a <b>bold</b> word</NewerSetting>\r\n", true},
        {"letter case of its tags differing", "<NewerSetting>1</NEWERSETTING>", true},
        {"an empty unknown one", "<NewerSetting></NewerSetting>", true},
        // Cut: the last closing tag is not that of an element standing whole.
        {"cut inside an unknown one", "<NewerSetting>1", false},
        {"cut inside its closing tag", "<NewerSetting>1</Newer", false},
        {"cut after a tag inside a value", "<FooterField>a <b>bold</b>", false},
        {"cut after an unknown element inside a value", "<FooterField>a <NewerSetting>1</NewerSetting>", false},
        {"a closing tag with no opening one", "1</NewerSetting>", false},
        {"text after the last element", "<NewerSetting>1</NewerSetting>more", false},
    };
    const QString path = tempPath(QStringLiteral("Later.alf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPellivoState();
        Vars::ArraysRedim();
        fw::Dialogs::get().reset();
        writeDocument(path, whole + c.tail);
        const bool opened = albumdoc::PrefsLoadAllXML1(FolderItem(path));
        const QStringList said = fw::Dialogs::get().messages();
        EXPECT_EQ(opened, c.opens) << said.join(QLatin1Char('|')).toStdString();
        if (c.opens) {
            EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
            // Everything the document holds came back; the unknown was passed over.
            EXPECT_EQ(albumModel.contents, QStringList{QStringLiteral("a.jpg")});
            EXPECT_EQ(albumModel.desc.value(0), QStringLiteral("first"));
            EXPECT_EQ(vars.HeaderField, QStringLiteral("Later header"));
            EXPECT_EQ(vars.RowPop, 4);
            EXPECT_FALSE(albumdoc::unsavedChanges());
        } else {
            EXPECT_EQ(said, QStringList{QStringLiteral(
                                "\"Later.alf\" is incomplete: the album file ends part-way through, so it was not opened.")});
            EXPECT_TRUE(albumModel.contents.isEmpty());
        }
    }
}
