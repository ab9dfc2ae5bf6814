// The image page: its text and the movie code.
#include <QDir>
#include <QFile>

#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "pages/imagepage.h"
#include "pages/movieembed.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "support/imagealbum.h"
#include "support/recordingview.h"

namespace {

// Generated lines end in a lone carriage return.
const QString CR = QStringLiteral("\r");

using ImagePageTest = ImageAlbumTest;

} // namespace

TEST_F(ImagePageTest, PageTextPutsEveryPieceInItsPlace)
{
    AlbumModel& m = albumModel;
    // The album has two entries with sources that do not exist, so the page is built from settings
    // alone without reading a picture.
    add("IMG_1.jpg", "/nowhere/IMG_1.jpg");
    add("IMG_2.jpg", "/nowhere/IMG_2.jpg");
    m.navHeader = "[nav]";
    m.navFooter = "[foot-nav]";
    m.CellExtras1 = " valign=\"top\"";
    vars.titleField = "My Album";
    vars.HeaderField = "Top\rline";
    vars.FooterField = "Bottom";
    vars.CellPad = "6";
    // A CellSpace of "none" leaves cellspacing out of the table tag, while CellPad "6" puts in
    // cellpadding.
    vars.CellSpace = "none";
    vars.ImgBdrPop = 2;
    vars.tempWi = 600;
    vars.tempHe = 450;
    vars.preprocessingText = "[gate]";
    // The expected page starts with the preprocessing text, then the title with the entry counted
    // from one and the head piece. The header's "\r" becomes "<BR>", and the navigation bar comes
    // next. The picture follows at tempWi by tempHe with ImgBdrPop as its border, then the
    // description row, the footer and the footer navigation. The fixture supplies the bracketed
    // pieces.
    const QString expected =
        "[gate][1]My Album Picture 2 of 2[7][head][2]<body>" + CR + "[3]"
        + "<p align=\"Center\">Top<BR>line</p>" + CR + "[nav][4]" + CR
        + "        <table align=\"center\" border=\"0\" cellpadding=\"6\">" + CR + "        <tr>" + CR
        + "           <td valign=\"top\">" + CR + "<div align=\"Center\"> "
        + "         <img src=\"images/IMG_2.jpg\" border=\"2\" height=\"450\" width=\"600\" alt=\"IMG_2.jpg\"> " + CR
        + "</div></td>" + CR + "        </tr>" + CR + "        <tr>" + CR + "        <td valign=\"top\">"
        + "<p align=\"Center\">A sunny<BR>day</p></td>" + CR + "        </tr>" + CR + "        </table>[5]"
        + "<p align=\"Center\">Bottom</p>" + CR + "[foot-nav]" + CR + "[6]";
    // Index 1 is the second of two entries, which gives "Picture 2 of 2".
    EXPECT_EQ(imagePageText(1, "IMG_2.jpg", "A sunny<BR>day", FolderItem("/nowhere/IMG_2.jpg"), FolderItem(out)),
              expected);
    // Pages with visitor comments stay behind the password gate.
    vars.UserComments = true;
    // Visitor comments do not move the preprocessing text from the front of the page.
    EXPECT_TRUE(imagePageText(1, "IMG_2.jpg", "", FolderItem("/nowhere/IMG_2.jpg"), FolderItem(out))
                    .startsWith("[gate][1]"));
}

TEST_F(ImagePageTest, TitleTableSpacingHeadAndDescriptionRules)
{
    // Eight entries, so index 2 reads "Picture 3 of 8".
    for (int i = 1; i <= 8; ++i)
        add(QStringLiteral("IMG_%1.jpg").arg(i), "/nowhere/x.jpg");
    vars.titleField = "My Album";
    const FolderItem source("/nowhere/x.jpg");
    auto text = [&](const QString& desc = "d") {
        return imagePageText(2, "IMG_1.jpg", desc, source, FolderItem(out));
    };
    EXPECT_TRUE(text().contains("[1]My Album Picture 3 of 8[7]"));
    vars.TitleImgBox = true;
    // With TitleImgBox on, the file name follows the title instead of the picture count.
    EXPECT_TRUE(text().contains("[1]My AlbumIMG_1.jpg[7]"));

    // "none" padding and "0" spacing are both left out of the table tag, while a spacing of 4 is
    // written.
    vars.CellPad = "none";
    vars.CellSpace = "0";
    EXPECT_TRUE(text().contains("<table align=\"center\" border=\"0\">" + CR));
    vars.CellSpace = "4";
    EXPECT_TRUE(text().contains("<table align=\"center\" border=\"0\" cellspacing=\"4\">" + CR));

    // Head block on index pages only: the protection script still follows the title.
    vars.metaOnly = true;
    vars.JSProtect = true;
    const QString page = text();
    EXPECT_FALSE(page.contains("[head]"));
    // The first "[7]" must be followed directly by "<", which means the protection script comes
    // straight after the title piece even without the head block.
    EXPECT_TRUE(page.indexOf("[7]<") == page.indexOf("[7]")) << page.toStdString();
    EXPECT_TRUE(page.contains("This function is disabled!"));

    // No description row for an empty text, index-only descriptions, or an album without any.
    EXPECT_TRUE(text().contains("<p align=\"Center\">d</p>"));
    EXPECT_FALSE(text("").contains("<p align=\"Center\"></p>"));
    vars.DescShowPop = 2;
    EXPECT_FALSE(text().contains("<p align=\"Center\">d</p>"));
    vars.DescShowPop = 1;
    albumModel.DescriptionsFound = false;
    EXPECT_FALSE(text().contains("<p align=\"Center\">d</p>"));
    // Empty header and footer leave no lines; the bars stand even when empty.
    EXPECT_TRUE(text().contains("[3]" + QStringLiteral("[4]") + CR));
    EXPECT_TRUE(text().endsWith("</table>[5]" + CR + "[6]"));
}

TEST_F(ImagePageTest, ProtectionMessageLosesQuotesAndBreaksAndKeepsThemLost)
{
    add("a.jpg", "/nowhere/a.jpg");
    vars.JSProtect = true;
    // The message holds an apostrophe, double quotes, CRLF and control character 3. All of them
    // are stripped, and the setting itself is rewritten, so later pages get the cleaned text too.
    vars.JSRightClickMsg = QStringLiteral("Don't \"copy\"\r\nthis") + QChar(3);
    const QString page = imagePageText(0, "a.jpg", "", FolderItem("/nowhere/a.jpg"), FolderItem(out));
    EXPECT_EQ(vars.JSRightClickMsg, QStringLiteral("Dont copythis"));
    EXPECT_TRUE(page.contains("Dont copythis"));
}

TEST_F(ImagePageTest, OutsideNamesCannotBreakTheImageTag)
{
    // A quote and a tag in the name are HTML-escaped inside src, so no script element reaches the
    // page.
    add("a\"><script>.jpg", "/nowhere/a.jpg");
    vars.TitleImgBox = true;
    const QString page =
        imagePageText(0, "a\"><script>.jpg", "", FolderItem("/nowhere/a.jpg"), FolderItem(out));
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_TRUE(page.contains("src=\"images/a&quot;&gt;&lt;script&gt;.jpg\""));
    // In the image src "%", "#" and "?" are percent-encoded but the blank is kept, unlike
    // UrlEncode, which encodes blanks as %20.
    add("50% #1?.jpg", "/nowhere/b.jpg");
    EXPECT_TRUE(imagePageText(1, "50% #1?.jpg", "", FolderItem("/nowhere/b.jpg"), FolderItem(out))
                    .contains("src=\"images/50%25 %231%3F.jpg\""));
}

TEST_F(ImagePageTest, MovieCodeInItsThreeForms)
{
    const QString movie = src + "/clip.mov";
    // The test movie is 320 by 240. The <video> element uses that size, while the OBJECT and EMBED
    // forms get 350 by 270, 30 more each way.
    ASSERT_TRUE(makeTestMovie(movie));
    const FolderItem file(movie);
    vars.QTMovieType = 0;
    // Each form stands inside a <video> element at the movie's own size.
    const QString video = "<video controls width=\"320\" height=\"240\" src=\"images/clip.mov\">" + CR;
    // Form 0 is the QuickTime OBJECT with its EMBED fallback, inside the <video> element.
    EXPECT_EQ(CreateIndMovieHTML(file, "clip.mov", FolderItem()),
              video + " <OBJECT CLASSID=\"clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B\"" + CR
                  + "WIDTH=\"350\" HEIGHT=\"270\" CODEBASE=\"https://www.apple.com/qtactivex/qtplugin.cab\">" + CR
                  + " <PARAM name=\"SRC\" VALUE=\"images/clip.mov\">" + CR
                  + " <PARAM name=\"AUTOPLAY\" VALUE=\"true\">" + CR
                  + " <PARAM name=\"CONTROLLER\" VALUE=\"true\">" + CR
                  + " <EMBED SRC=\"images/clip.mov\" WIDTH=\"350\" HEIGHT=\"270\"AUTOPLAY=\"true\" "
                    "CONTROLLER=\"true\" PLUGINSPAGE=\"https://www.apple.com/quicktime/download/\">"
                  + CR + " </EMBED>" + CR + " </OBJECT>" + CR + "</video>" + CR);
    vars.QTMovieType = 1;
    const QString wmp = CreateIndMovieHTML(file, "Our trip.mov", FolderItem());
    // Form 1, the Windows Media Player object, is checked by line count and key lines. The movie's
    // name keeps its blank in src here too.
    EXPECT_EQ(wmp.count(CR), 8);
    EXPECT_TRUE(wmp.startsWith("<video controls width=\"320\" height=\"240\" src=\"images/Our trip.mov\">" + CR
                               + " <OBJECT ID=\"MediaPlayer\" CLASSID=\"CLSID:22D6f312-B0F6-11D0-94AB-0080C74C7E95\" "
                               "WIDTH=\"350\" HEIGHT=\"270\" STANDBY=\"Loading Windows Media Player components...\""));
    EXPECT_TRUE(wmp.contains("nsmp2inf.cab#Version=6,4,7,1112\">" + CR));
    EXPECT_TRUE(wmp.contains(" <EMBED  TYPE=\"application/x-mplayer2\" SRC=\"images/Our trip.mov\" WIDTH=\"350\" "
                             "HEIGHT=\"270\"NAME=\"MediaPlayer\">"
                             + CR));
    // Form 2 is a bare EMBED whose NOEMBED link shows the movie's thumbnail from the thumbnails
    // folder.
    vars.QTMovieType = 2;
    EXPECT_EQ(CreateIndMovieHTML(file, "clip.mov", FolderItem()),
              video + "<EMBED SRC=\"images/clip.mov\" WIDTH=\"350\" HEIGHT=\"270\" ALIGN=\"middle\" AUTOPLAY=\"true\" "
              "LOOP=\"true\" ONCURSOR=\"play\">"
                  + CR + "<NOEMBED><A HREF=\"images/clip.mov\">" + CR
                  + "<IMG SRC=\"thumbnails/clip.mov.jpg\" Width=350 Height=270></a></noembed>" + CR + "</video>"
                  + CR);
    // Any other form gives no code and no message.
    vars.QTMovieType = 3;
    EXPECT_EQ(CreateIndMovieHTML(file, "clip.mov", FolderItem()), QString());
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());

    // Not a movie at all, then no movie library.
    vars.QTMovieType = 0;
    // A file that does not exist gives no code and a message. With appState.quick at zero, a real
    // movie also gives no code and the message about the movie library.
    EXPECT_EQ(CreateIndMovieHTML(FolderItem(src + "/none.mov"), "none.mov", FolderItem()), QString());
    appState.quick = 0;
    EXPECT_EQ(CreateIndMovieHTML(file, "clip.mov", FolderItem()), QString());
    EXPECT_EQ(fw::Dialogs::get().messages(), (QStringList{"Error on the createIndMovieHTML",
                                                          "movies require quickTime from apple"}));
}
