// The settings model: factory defaults, value texts, text-style fragments,
// link encoding and the album image list operations.
#include <QCheckBox>
#include <QDir>
#include <QFile>

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "platform/pictures.h"
#include "printers.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "settings/watervars.h"
#include "support/fixture.h"

using SettingsTest = PellivoTest;

// The expectations pin three start-up rules: an emptied text such as titleField or RFr gets its
// start-up text, a non-empty one such as JSRightClickMsg keeps what it holds, and RowPop, set to 1
// beforehand, still comes out as 3, so start-up sets it whatever it held.
TEST_F(SettingsTest, StartUpGivesTheFactoryDefaults)
{
    // Start-up runs on the unset values of a fresh program, with the main
    // window's open handler first.
    vars = Vars{};
    vars.titleField.clear();
    vars.RFr.clear();
    vars.Ra = QStringLiteral(" ");
    // TmbAlnPop starts at 0 so the test can show that start-up moves it to 2 only after the
    // alignment fragments were built from 0.
    vars.TmbAlnPop = 0;
    vars.JSRightClickMsg = QStringLiteral("Hands off");
    AlbumModel& m = albumModel;
    m.FileIndexName = QString();
    vars.RowPop = 1;
    albumdoc::CreateLoadSettingXMLonOpen();

    EXPECT_EQ(vars.titleField, "Enter a title");
    EXPECT_EQ(vars.RFr, "Paragraph (P)");
    EXPECT_EQ(vars.Ra, " "); // a blank is a value and stays
    EXPECT_EQ(vars.RowPop, 3);
    EXPECT_EQ(vars.tbBdr, " border=\"0\"");
    EXPECT_EQ(vars.arrowPop, 0);
    EXPECT_EQ(vars.CellPad, "6");
    EXPECT_EQ(vars.CellSpace, "6");
    EXPECT_EQ(vars.PHPLoginPass, "qpf");
    EXPECT_EQ(vars.JSRightClickMsg, "Hands off");
    EXPECT_EQ(m.FileMaxIndex, "5");
    EXPECT_EQ(m.FileIndexName, "index");
    EXPECT_TRUE(m.contents.isEmpty());
    EXPECT_TRUE(vars.rotation.isEmpty());
    EXPECT_EQ(vars.TmbAlnPop, 2);
    EXPECT_EQ(vars.TmbAln, ""); // fragments were made while alignment was still none
    // Start-up also fills the watermark module, not only vars.
    EXPECT_EQ(WaterVars.W1SizeList, 6);
    EXPECT_EQ(WaterVars.W2Transparency, 175);
    // The navigation pictures are those of arrow set 1 although set 0 is chosen.
    if (!res::arrow1up().isNull()) {
        // Runs only when the arrow resources load; where arrow1up() is null the comparison is
        // skipped rather than failed.
        EXPECT_EQ(vars.upcanvas, res::arrow1up());
        EXPECT_EQ(vars.leftcanvas, res::arrow1left());
        EXPECT_EQ(vars.rightcanvas, res::arrow1right());
    }
}

// CreateLoadSettingXMLDefault fills some empty fields but not ThumbField, which stays empty, and
// gives titleField a different text from the one start-up gives.
TEST_F(SettingsTest, DefaultFillOnlyTouchesEmptyFields)
{
    vars.Ra = QStringLiteral(" ");
    vars.Ha.clear();
    vars.FS.clear();
    vars.titleField.clear();
    vars.ThumbField.clear();
    albumdoc::CreateLoadSettingXMLDefault();
    EXPECT_EQ(vars.Ra, " ");
    EXPECT_EQ(vars.Ha, "Center");
    EXPECT_EQ(vars.FS, "none");
    EXPECT_EQ(vars.titleField, "Enter a window title please");
    EXPECT_EQ(vars.ThumbField, "");
}

TEST_F(SettingsTest, BooleanTexts)
{
    EXPECT_EQ(Vars::BooltoString(true), "true");
    EXPECT_EQ(vars.BooltoString(false), "false");
    for (const char* t : {"true", "TRUE", "tRuE"})
        EXPECT_TRUE(Vars::StringtoBool(QString::fromLatin1(t))) << t;
    // The match ignores letter case but nothing else: "1", "yes" and a "true" with a blank before
    // or after are all false.
    for (const char* t : {"", "false", "1", "yes", " true", "true "})
        EXPECT_FALSE(Vars::StringtoBool(QString::fromLatin1(t))) << t;
}

TEST_F(SettingsTest, ColourComponentTexts)
{
    // Digits are upper case and padded to two, but a value over 255 is not cut: 256 gives "100".
    const std::pair<int, const char*> cases[] = {{0, "00"},   {5, "05"},   {10, "0A"},  {15, "0F"},
                                                  {16, "10"}, {171, "AB"}, {255, "FF"}, {256, "100"}};
    for (auto [v, t] : cases)
        EXPECT_EQ(Vars::ConvertHexColor(v), t) << v;
}

TEST_F(SettingsTest, WatermarkColourTexts)
{
    EXPECT_EQ(WaterVarsModule::wtrColorToString(0xFF8000), "FF8000");
    // The top byte is dropped, so 0x7F0A0B0C gives "0A0B0C".
    EXPECT_EQ(WaterVarsModule::wtrColorToString(0x7F000000u | 0x0A0B0C), "0A0B0C");
    // The expectations fit red from the first two characters, green from the third and fourth and
    // blue from the last two, each read as hex with an unreadable or empty pair giving 0: "ABC"
    // gives AB, 0C, BC; "#FF8000" gives 00, F8, 00.
    const std::pair<const char*, WColor> cases[] = {
        {"FF8000", 0xFF8000}, {"ff8000", 0xFF8000}, {"", 0}, {"ABC", 0xAB0CBC},
        {"F", 0x0F000F},      {"#FF8000", 0x00F800}, {"1234567890", 0x123490},
    };
    for (auto [t, c] : cases)
        EXPECT_EQ(WaterVarsModule::wtrStringToColor(QString::fromLatin1(t)), c) << t;
}

// One style case: the format, alignment, font face and size texts, the bold, italic and underline
// flags, the class text, and the opening and closing fragments expected for them.
struct StyleCase {
    const char *format, *align, *face, *size;
    bool b, i, u;
    const char *cls, *open, *close;
};

TEST_F(SettingsTest, TextStyleFragments)
{
    // The alignment "None", the face "Default Font" and the size "none" leave their attribute out,
    // while an empty text still writes an empty attribute; a closing tag gets a blank before the
    // block end only when a font element was opened; a class other than empty or "none" (blanks
    // around it ignored) replaces the whole fragment with a SPAN.
    const StyleCase cases[] = {
        {"Paragraph (P)", "Center", "Default Font", "none", false, false, false, "", "<p align=\"Center\">", "</p>"},
        {"Paragraph (P)", "None", "Default Font", "none", false, false, false, "", "<p>", "</p>"},
        {"Heading 2   (H2)", "Right", "Verdana, Arial, Helvetica, sans-serif", "+1", true, true, false, "",
         "<H2 align=\"Right\"><font size=\"+1\" face=\"Verdana, Arial, Helvetica, sans-serif\"><B><I>",
         "</I></B></font> </H2>"},
        {"Preformatted (Pre)", "None", "Default Font", "3", false, false, true, "", "<pre><font size=\"3\"><u>",
         "</u></font> </pre>"},
        {"Heading 1   (H1)", "Left", "Arial, Helvetica, sans-serif", "none", true, false, false, "none",
         "<H1 align=\"Left\"><font face=\"Arial, Helvetica, sans-serif\"><B>", "</B></font> </H1>"},
        {"Heading 1   (H1)", "Left", "Arial, Helvetica, sans-serif", "none", true, false, false, "caption",
         "<SPAN CLASS=\"caption\" >", "</SPAN>"},
        // letter case of list words is ignored; unknown formats are paragraphs
        {"heading 3   (h3)", "NONE", "default font", "NONE", false, false, false, " none ", "<H3>", "</H3>"},
        {"Blockquote", "", "", "", false, false, false, "", "<p align=\"\"><font size=\"\" face=\"\">",
         "</font> </p>"},
        {"Paragraph (P)", "None", "Default Font", "none", true, true, true, " cap ", "<SPAN CLASS=\" cap \" >",
         "</SPAN>"},
    };
    for (const StyleCase& c : cases) {
        vars.RFr = QString::fromLatin1(c.format);
        vars.Ra = QString::fromLatin1(c.align);
        vars.Rft = QString::fromLatin1(c.face);
        vars.Rs = QString::fromLatin1(c.size);
        vars.RB = c.b;
        vars.RI = c.i;
        vars.RU = c.u;
        vars.cssD = QString::fromLatin1(c.cls);
        // header and footer get the same style: equal settings, equal fragments
        vars.Hfr = vars.FFr = vars.RFr;
        vars.Ha = vars.Fa = vars.Ra;
        vars.HFT = vars.FFt = vars.Rft;
        vars.Hs = vars.FS = vars.Rs;
        vars.HB = vars.FB = c.b;
        vars.HI = vars.FI = c.i;
        vars.HU = vars.FU = c.u;
        vars.cssA = vars.cssB = vars.cssD;
        Vars::htmlFormat();
        Vars::htmlFormat(); // repeated calls never accumulate
        EXPECT_EQ(vars.rbody, c.open) << c.format;
        EXPECT_EQ(vars.rbodyend, c.close) << c.format;
        EXPECT_EQ(vars.hbody, vars.rbody);
        EXPECT_EQ(vars.fbodyend, vars.rbodyend);
    }
}

TEST_F(SettingsTest, ThumbnailAlignmentFragments)
{
    // 1, 2 and 3 give right, center and left; 0 and any number outside 1 to 3 give no wrapper at
    // all.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "", ""}, {1, "<div align=\"right\"> ", "</div>"}, {2, "<div align=\"center\"> ", "</div>"},
        {3, "<div align=\"left\"> ", "</div>"}, {7, "", ""}, {-1, "", ""}};
    for (auto [pop, open, close] : cases) {
        vars.TmbAlnPop = pop;
        Vars::htmlFormat();
        EXPECT_EQ(vars.TmbAln, open) << pop;
        EXPECT_EQ(vars.TmbAlnEnd, close) << pop;
    }
}


namespace {
// Empties the six parallel lists, then gives each name one entry in each, suffixed by list, so a
// shift in one list shows as a wrong suffix.
void fillImages(const QStringList& names)
{
    Vars::ArraysRedim();
    AlbumModel& m = albumModel;
    for (const QString& n : names) {
        m.contents << n;
        m.desc << n + "-desc";
        m.sdesc << n + "-s";
        m.paths << "Disk:" + n;
        m.options << n + "-o";
        vars.rotation << n + "-r";
    }
}

// QList::value gives empty text past the end, so a short list shows up in the comparison instead
// of crashing.
QStringList all(int i)
{
    AlbumModel& m = albumModel;
    return {m.contents.value(i), m.desc.value(i), m.sdesc.value(i), m.paths.value(i), m.options.value(i),
            vars.rotation.value(i)};
}

// Every one of the six lists must have exactly n entries.
void expectInStep(qsizetype n)
{
    AlbumModel& m = albumModel;
    for (const QStringList* a : {&m.contents, &m.desc, &m.sdesc, &m.paths, &m.options, &vars.rotation})
        EXPECT_EQ(a->size(), n);
}
} // namespace

// Lists of different lengths (2 and 5 here) are all emptied; lb is left as it was, and a second
// call on empty lists shows no message.
TEST_F(SettingsTest, ArraysRedimEmptiesAllSixWhateverTheirLengths)
{
    AlbumModel& m = albumModel;
    m.contents = {"a", "b"};
    vars.rotation = {"0", "1", "2", "3", "0"};
    m.lb = 3;
    Vars::ArraysRedim();
    expectInStep(0);
    EXPECT_EQ(m.lb, 3);
    Vars::ArraysRedim();
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(SettingsTest, ArrayRemoveKeepsTheArraysInStep)
{
    fillImages({"A", "B", "C"});
    Vars::ArrayRemove(1);
    expectInStep(2);
    EXPECT_EQ(all(0), (QStringList{"A", "A-desc", "A-s", "Disk:A", "A-o", "A-r"}));
    EXPECT_EQ(all(1), (QStringList{"C", "C-desc", "C-s", "Disk:C", "C-o", "C-r"}));
    Vars::ArrayRemove(1); // the last
    EXPECT_EQ(albumModel.contents, QStringList{"A"});
    Vars::ArrayRemove(0); // the first and only
    expectInStep(0);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());

    fillImages({"A", "B"});
    albumModel.lb = 1;
    // For two entries both -1 and 2 are refused: each call leaves all six lists unchanged and adds
    // one "error in ArraysRedim" message.
    for (int bad : {-1, 2}) {
        Vars::ArrayRemove(bad);
        expectInStep(2);
    }
    EXPECT_EQ(fw::Dialogs::get().messages(), (QStringList{"error in ArraysRedim", "error in ArraysRedim"}));
    EXPECT_EQ(albumModel.lb, 1);
}

TEST_F(SettingsTest, ArrayInsertAppendAndEntryKeepTheArraysInStep)
{
    fillImages({"A", "B"});
    const AlbumEntry b = Vars::ArrayEntry(1);
    EXPECT_EQ(b.contents, "B");
    EXPECT_EQ(b.rotation, "B-r");
    // Before the first, past the end (clamped), and in the middle.
    Vars::ArrayInsert(-5, b);
    Vars::ArrayInsert(99, {"Z", "Z-desc", "Z-s", "Disk:Z", "Z-o", "Z-r"});
    Vars::ArrayInsert(2, Vars::ArrayEntry(0));
    Vars::ArrayAppend({"C", "C-desc", "C-s", "Disk:C", "C-o", "C-r"});
    expectInStep(6);
    EXPECT_EQ(albumModel.contents, (QStringList{"B", "A", "B", "B", "Z", "C"}));
    EXPECT_EQ(all(5), (QStringList{"C", "C-desc", "C-s", "Disk:C", "C-o", "C-r"}));
    EXPECT_EQ(all(2), all(0));
    // A position one array lacks is refused rather than read as empty text.
    vars.rotation.removeLast();
    EXPECT_THROW(Vars::ArrayEntry(5), fw::Failure);
    EXPECT_THROW(Vars::ArrayEntry(-1), fw::Failure);
}
