/*
 * Tests the page head and body builders. CreateHead writes the meta and stylesheet block into
 * albumModel.headHTML from vars flags. CreateBody and CreateBody2 write body tags into
 * albumModel.BodyField and vars.BodyField2 from the colour settings and background picture, and
 * copy that picture into albumModel.OutField. It also tests the right-click protection script with
 * its string escaping and the picture-frame markup. Each test sets the shared vars and albumModel
 * directly before calling, and every generated line ends in the CR constant.
 */
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>

#include "framework/dialogs.h"
#include "pages/headbody.h"
#include "settings/albummodel.h"
#include "settings/builtintexts.h"
#include "settings/vars.h"
#include "support/fixture.h"

using HeadBodyTest = PellivoTest;

namespace {

// Every generated line ends in a lone carriage return, so each expected line ends with this
// constant.
const QString CR = QStringLiteral("\r");

// The default colours are not empty (the test near the end expects bgcolor 4D839A), so they are
// cleared here so that the body tag holds only the background.
void noColours()
{
    vars.BGColor.clear();
    vars.TextPrefColor.clear();
    vars.LinkColor.clear();
    vars.VlinkColor.clear();
    vars.ALinkColor.clear();
}

// A small picture in `format`, as the bytes of its file.
QByteArray pictureBytes(const char* format, Qt::GlobalColor colour)
{
    // The fill colour and file format give each picture distinct bytes, so a test can tell which
    // file ended up in the output folder.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST_F(HeadBodyTest, HeadBlockFollowsTheSettingsOfThisCallOnly)
{
    // With the fixture's default settings the head block is empty.
    CreateHead();
    EXPECT_EQ(albumModel.headHTML, QString());

    vars.KeywordsField = QStringLiteral("cats, \"dogs\"");
    vars.DescriptionField = QStringLiteral("Holiday");
    // The chained assignment turns on all five flags. CSSbox with an empty CSSURL yields a
    // stylesheet link whose href is empty.
    vars.metacreator = vars.metaISO = vars.UserComments = vars.JSProtect = vars.CSSbox = true;
    CreateHead();
    EXPECT_EQ(albumModel.headHTML,
              "<meta name=\"keywords\" content=\"cats, &quot;dogs&quot;\">" + CR
                  + "<meta name=\"description\" content=\"Holiday\">" + CR
                  + "<meta name=\"GENERATOR\" content=\"Pellivo Web Albums\">" + CR
                  + "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">" + CR
                  + "<meta http-equiv=\"pragma\" content=\"no-cache\"> " + CR
                  + "<meta http-equiv=\"imagetoolbar\" content=\"no\">" + CR
                  + " <LINK type=\"text/css\" rel=\"stylesheet\" href=\"\" > " + CR);

    // Vars is reset to its defaults so that no flag from the previous call is still on; only the
    // stylesheet line should appear.
    vars = Vars{};
    vars.CSSbox = true;
    vars.CSSURL = QStringLiteral("style.css");
    CreateHead();
    EXPECT_EQ(albumModel.headHTML, " <LINK type=\"text/css\" rel=\"stylesheet\" href=\"style.css\" > " + CR);
}

TEST_F(HeadBodyTest, BodyTagForATableOfColours)
{
    // An empty colour is left out of the tag. The "^!^!" mark drops the link colours but is
    // written literally for the page and text colours.
    const struct {
        QString bg, text, link, vlink, alink;
        QString tag;
    } cases[] = {
        {"", "", "", "", "", "<body>"},
        {"4D839A", "", "005478", "CFDFE6", "CFDFE6",
         "<body bgcolor=\"#4D839A\" link=\"#005478\" vlink=\"#CFDFE6\" Alink=\"#CFDFE6\">"},
        {"FFFFFF", "000000", "^!^!", "^!^!", "^!^!", "<body bgcolor=\"#FFFFFF\" text=\"#000000\">"},
        // The unset mark means nothing special for page and text colours.
        {"^!^!", "^!^!", "", "", "112233", "<body bgcolor=\"#^!^!\" text=\"#^!^!\" Alink=\"#112233\">"},
    };
    for (const auto& c : cases) {
        vars.BGColor = c.bg;
        vars.TextPrefColor = c.text;
        vars.LinkColor = c.link;
        vars.VlinkColor = c.vlink;
        vars.ALinkColor = c.alink;
        CreateBody();
        EXPECT_EQ(albumModel.BodyField, c.tag + CR);
        // CreateBody2 is run under the vertical frame layout and must produce the same tag in
        // vars.BodyField2.
        vars.RadioBasic = false;
        vars.RadioVert = true;
        CreateBody2();
        EXPECT_EQ(vars.BodyField2, c.tag + CR);
    }
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
}

TEST_F(HeadBodyTest, BackgroundPictureIsCopiedNextToThePages)
{
    noColours();
    const QString out = tempPath(QStringLiteral("album"));
    QDir().mkpath(out);
    albumModel.OutField = (Vars::GetFullPath(FolderItem(out)));
    const QByteArray paper = pictureBytes("JPEG", Qt::yellow);
    const QString bg = writeFile(tempPath(QStringLiteral("paper.jpg")), paper);
    // A different PNG is placed at the destination first, so the copy has to overwrite it for the
    // bytes to match.
    writeFile(out + QStringLiteral("/paper.jpg"), pictureBytes("PNG", Qt::gray));
    vars.BGIMagePath = Vars::GetFullPath(FolderItem(bg));

    CreateBody();
    EXPECT_EQ(albumModel.BodyField, "<body background=\"paper.jpg\">" + CR);
    QFile copy(out + QStringLiteral("/paper.jpg"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), paper);

    // A custom template brings its own body tag, but still needs the picture.
    QFile::remove(out + QStringLiteral("/paper.jpg"));
    // The custom template leaves BodyField empty, yet the picture removed just before is copied
    // again.
    vars.CustomBox = true;
    CreateBody();
    EXPECT_EQ(albumModel.BodyField, QString());
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/paper.jpg")));
    // The frame layouts' thumbnail pages keep theirs.
    vars.RadioBasic = false;
    // Under the horizontal frame layout CreateBody2 still writes its own background attribute.
    vars.RadioHorz = true;
    CreateBody2();
    EXPECT_EQ(vars.BodyField2, "<body background=\"paper.jpg\">" + CR);

    // A background already inside the output folder is not lost by copying
    // it onto itself.
    vars.CustomBox = false;
    // When the background already lies in the output folder, the copy is onto itself, and its
    // bytes must stay the same.
    vars.BGIMagePath = Vars::GetFullPath(FolderItem(out + QStringLiteral("/paper.jpg")));
    CreateBody();
    EXPECT_EQ(albumModel.BodyField, "<body background=\"paper.jpg\">" + CR);
    QFile same(out + QStringLiteral("/paper.jpg"));
    ASSERT_TRUE(same.open(QIODevice::ReadOnly));
    EXPECT_EQ(same.readAll(), paper);
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
}

TEST_F(HeadBodyTest, BackgroundThatCannotBeCopiedLeavesTheAttributeOutAndClosesTheTag)
{
    const QString out = tempPath(QStringLiteral("album"));
    QDir().mkpath(out);
    albumModel.OutField = (Vars::GetFullPath(FolderItem(out)));
    vars.LinkColor = vars.VlinkColor = vars.ALinkColor = QString();
    // Two backgrounds that cannot be copied: a missing file in the temporary folder, and a path on
    // a volume that does not exist.
    for (const QString& path : {Vars::GetFullPath(FolderItem(tempPath(QStringLiteral("gone.jpg")))),
                                QStringLiteral("NoSuchVolume:nowhere:gone.jpg")}) {
        // The error counter and recorded messages are reset so that each path is checked on its
        // own.
        vars.TooManyErrors = 0;
        fw::Dialogs::get().reset();
        vars.BGIMagePath = path;
        CreateBody();
        // The background attribute is left out, the default page colour remains, and the tag is
        // still closed.
        EXPECT_EQ(albumModel.BodyField, "<body bgcolor=\"#4D839A\">" + CR) << path.toStdString();
        vars.RadioBasic = false;
        CreateBody2();
        EXPECT_EQ(vars.BodyField2, "<body bgcolor=\"#4D839A\">" + CR);
        // Each builder reports one message of its own.
        EXPECT_EQ(fw::Dialogs::get().messages(), (QStringList{"Error on CreateBody", "Error on CreateBody2"}));
    }
}

TEST_F(HeadBodyTest, ProtectionScriptKeepsTheMessageInsideItsString)
{
    const QString head = builtin::ProtectScript1();
    const QString tail = builtin::ProtectScript2();
    EXPECT_EQ(ProtectionScript(QStringLiteral("This function is disabled!")),
              head + "This function is disabled!" + tail);
    // Backslashes are doubled, both kinds of quote are escaped, "</" becomes "<\/" so the text
    // cannot close the script element, and CR and LF become \r and \n. A lone "<" stays as it is.
    const struct {
        QString in, out;
    } cases[] = {
        {"", ""},
        {"C:\\dir", "C:\\\\dir"},
        {"say \"no\" or 'no'", "say \\\"no\\\" or \\'no\\'"},
        {"</script><script>alert(1)</script>", "<\\/script><script>alert(1)<\\/script>"},
        {"a\r\nb", "a\\r\\nb"},
        {"x < y", "x < y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(javaScriptStringEscape(c.in), c.out) << c.in.toStdString();
        EXPECT_EQ(ProtectionScript(c.in), head + c.out + tail);
    }
}

TEST_F(HeadBodyTest, ImageFrameMarkup)
{
    // The height comes first and the width second: 150 is the width of the picture and its top and
    // bottom strips, and 100 is the height of the picture and its side strips. The frame's top and
    // left strips are 17 thick, and its right and bottom strips 26.
    EXPECT_EQ(MakeImageFrame(100, 150, QStringLiteral("images/a.jpg")),
              QStringLiteral("<img src=\"TL.gif\"><img src=\"T.gif\" width=\"150\" height=\"17\"><img src=\"TR.gif\"><br>"
                             "<img src=\"L.gif\" width=\"17\" height=\"100\">"
                             "<img src=\"images/a.jpg\" width=\"150\" height=\"100\" alt=\"\" border=\"0\">"
                             "<img src=\"R.gif\" width=\"26\" height=\"100\"><br>"
                             "<img src=\"BL.gif\"><img src=\"B.gif\" width=\"150\" height=\"26\"><img src=\"BR.gif\">"));
}
