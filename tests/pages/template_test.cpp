/*
 * Checks how page templates are cut into seven pieces at the six Pellivo marker comments, by
 * splitTemplate directly and by loadCustom into albumModel. loadCustom uses the built-in template
 * while vars.BasicBox is set, and otherwise reads the file named in vars.CustomPathField. A
 * template that lacks markers is refused with a message: loadCustom switches back to the built-in
 * template for the next call and clears CustomBox. A file that cannot be read only reports an
 * error and keeps the pieces from the previous call. Loops that call loadCustom reset the global
 * state first, because each call changes vars.
 */
#include <QDir>

#include "framework/dialogs.h"
#include "pages/template.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "support/fixture.h"

using TemplateTest = PellivoTest;

namespace {

// Both the built-in template and the refusal message use bare carriage returns.
const QString CR = QStringLiteral("\r");

QStringList piecesOf(const TemplatePieces& t)
{
    // Listed in text order: the part before the title marker, then the parts between successive
    // markers, then the part after the footer marker. In that order, Body7 comes second.
    return {t.body1, t.Body7, t.body2, t.body3, t.body4, t.body5, t.body6};
}

QStringList mainPieces()
{
    // Same order as piecesOf, read from the fields where loadCustom stores its result.
    const AlbumModel& m = albumModel;
    return {m.body1, m.Body7, m.body2, m.body3, m.body4, m.body5, m.body6};
}

void useTemplateFile(const QString& path)
{
    // Clearing BasicBox is what makes loadCustom read the file instead of the built-in text.
    vars.BasicBox = false;
    vars.CustomPathField = Vars::GetFullPath(FolderItem(path));
}

// The built-in template's pieces; the page title goes between the first two.
const QStringList kBuiltinPieces{
    QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") + CR + CR + "<html>" + CR
        + "<head>" + CR + "<title>",
    "</title>" + CR,
    CR + "</head>" + CR,
    CR,
    CR,
    CR,
    CR + "</body>" + CR + "</html>" + CR,
};

} // namespace

TEST_F(TemplateTest, BuiltInTemplateGivesItsSevenPieces)
{
    // The stale body3 shows that loadCustom overwrites every piece.
    albumModel.body3 = QStringLiteral("left from before");
    loadCustom();
    EXPECT_EQ(mainPieces(), kBuiltinPieces);
    EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty());
    EXPECT_TRUE(vars.BasicBox);
}

TEST_F(TemplateTest, SplitsAtMarkerCommentsWholeAndLeavesMissingMarkersAlone)
{
    // A missing marker gives an empty piece, and the text continues into the next piece whose
    // marker is found. With no markers at all, the whole text ends up in the last piece. Each
    // marker is looked up once, in order.
    const struct {
        const char* name;
        QString text;
        QStringList pieces;
    } cases[] = {
        {"all markers, no gaps",
         "<t><!--PellivoTitle-->a<!--PellivoHead-->b<!--PellivoBody-->c<!--PellivoHeader-->d<!--PellivoTable-->e"
         "<!--PellivoFooter-->f",
         {"<t>", "a", "b", "c", "d", "e", "f"}},
        // Characters on both sides of the word go with the comment.
        {"blanks inside the comment",
         "<t><!-- PellivoTitle -->a<!--\tPellivoHead\t-->b<!--PellivoBody  -->c<!--x PellivoHeader y-->d"
         "<!--PellivoTable -->e<!--              PellivoFooter-->f",
         {"<t>", "a", "b", "c", "d", "e", "f"}},
        // A missing marker gives an empty piece; the text after it is kept.
        {"header marker missing",
         "<t><!--PellivoTitle-->a<!--PellivoHead-->b<!--PellivoBody-->c<!--PellivoTable-->d<!--PellivoFooter-->e",
         {"<t>", "a", "b", "", "c", "d", "e"}},
        // A word twice: the first is the marker, the second ordinary text.
        {"word twice",
         "<t><!--PellivoTitle-->a<!--PellivoHead-->PellivoTitle<!--PellivoBody-->c<!--PellivoHeader-->d"
         "<!--PellivoTable-->e<!--PellivoFooter-->f",
         {"<t>", "a", "PellivoTitle", "c", "d", "e", "f"}},
        // A word outside any comment is cut alone.
        {"bare word", "<t>PellivoTitle<p>x-->y</p>", {"<t>", "", "", "", "", "", "<p>x-->y</p>"}},
        {"comment closed before the word", "<t><!-- a -->PellivoTitle-->x", {"<t><!-- a -->", "", "", "", "", "", "-->x"}},
        {"no markers", "<p>plain</p>", {"", "", "", "", "", "", "<p>plain</p>"}},
        {"empty", "", {"", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(piecesOf(splitTemplate(c.text)), c.pieces) << c.name;
}

// Line endings in the files are kept as they are. Latin-1 and byte-order-marked files are decoded
// to the same characters. A successful load leaves BasicBox off and CustomBox on.
TEST_F(TemplateTest, TemplateFilesOfEveryKind)
{
    const struct {
        const char* file;
        QStringList pieces;
    } cases[] = {
        {"extra_chars.html",
         {"<html><head><title>", "</title>\n", "\n</head>\n", "\n", "X", "Y", "\n</html>\n"}},
        {"lowercase.html", {"<html><title>", "</title>", "<body>", "A", "B", "C", "</body></html>"}},
        {"latin1.html",
         {"<title>", QStringLiteral("</title><meta name=\"x\" content=\"Café\">"), "<body>", QStringLiteral("À"), "", "",
          "</body>"}},
        {"bom.html",
         {"<title>", "</title>", "<body bgcolor=\"#000000\">", QStringLiteral("é"), "", "", "</body>"}},
    };
    for (const auto& c : cases) {
        resetPellivoState();
        useTemplateFile(fixturePath(QStringLiteral("pages/templates/") + QLatin1String(c.file)));
        vars.CustomBox = true;
        loadCustom();
        EXPECT_EQ(mainPieces(), c.pieces) << c.file;
        EXPECT_TRUE(fw::Dialogs::get().asked().isEmpty()) << c.file;
        EXPECT_FALSE(vars.BasicBox) << c.file;
        EXPECT_TRUE(vars.CustomBox) << c.file;
    }
}

TEST_F(TemplateTest, EightBitTemplatesKeepTheirSigns)
{
    // Text that is not valid UTF-8 is read as an 8-bit code page in which 0x93 and 0x94 are curly
    // quotes. Valid UTF-8 is read as UTF-8. A leading FF FE is read as UTF-16 little-endian, and
    // the length 6 is given because the bytes contain zeros.
    EXPECT_EQ(decodeTemplateText("\x93" "Caf\xe9\x94 \xa9"), QStringLiteral("“Café” ©"));
    EXPECT_EQ(decodeTemplateText("Caf\xc3\xa9"), QStringLiteral("Café"));
    EXPECT_EQ(decodeTemplateText(QByteArray("\xff\xfe<\0p\0", 6)), QStringLiteral("<p"));
}

TEST_F(TemplateTest, RefusedTemplateFallsBackToTheBuiltInOne)
{
    // One message, its lines joined by carriage returns, for every refused template: one with no
    // markers, one whose file is absent, and one with no head marker.
    const QString message = QStringList{
        "Make sure that the following comments are in your custom template",
        "PellivoTitle", "PellivoHead", "PellivoBody", "PellivoHeader", "PellivoTable", "PellivoFooter",
        "See the Readme for more information.",
        "Insert the above tags and choose try again."}.join(CR);

    // Without a head marker the header marker's word serves as the head
    // marker, and the header's own search finds none: the page lacks a
    // marker and cannot place the album.
    const QString noHead = fixturePath(QStringLiteral("pages/templates/no_head.html"));
    for (const QString& path : {fixturePath(QStringLiteral("pages/templates/no_markers.html")),
                                tempPath(QStringLiteral("missing_template.html")), noHead}) {
        resetPellivoState();
        useTemplateFile(path);
        vars.CustomBox = true;
        loadCustom();
        // The refusal turns BasicBox back on, clears the path and turns CustomBox off.
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{message}) << path.toStdString();
        EXPECT_TRUE(vars.BasicBox);
        EXPECT_TRUE(vars.CustomPathField.isEmpty());
        // Pages must get their body tag again from now on.
        EXPECT_FALSE(vars.CustomBox);
        // This call keeps the pieces as cut; the next one uses the built-in template.
        EXPECT_EQ(albumModel.body1, path == noHead ? QStringLiteral("<title>") : QString());
        // The second call uses the built-in template and raises no further message.
        loadCustom();
        EXPECT_EQ(mainPieces(), kBuiltinPieces);
        EXPECT_EQ(fw::Dialogs::get().messages().size(), 1);
    }
}

// A folder cannot be read as a file. Unlike a refusal, this keeps the built-in pieces from the
// first call and leaves BasicBox off and the path set.
TEST_F(TemplateTest, UnreadableTemplateKeepsThePreviousPieces)
{
    loadCustom();
    const QString folder = tempPath(QStringLiteral("folder_template.html"));
    ASSERT_TRUE(QDir().mkpath(folder));
    useTemplateFile(folder);
    loadCustom();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"An Error occured in Load Custom"});
    EXPECT_EQ(mainPieces(), kBuiltinPieces);
    EXPECT_FALSE(vars.BasicBox);
    EXPECT_FALSE(vars.CustomPathField.isEmpty());
}
