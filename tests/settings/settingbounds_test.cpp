// A received album cannot make the build size its work beyond what a real
// album wants: every number that sizes pages, pictures, borders and frames is
// held to its range as the document is read, and a text without a number
// gives the factory value.
#include <QFile>
#include <functional>

#include "framework/dialogs.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "settings/watervars.h"
#include "support/fixture.h"

using SettingBoundsTest = PellivoTest;

TEST_F(SettingBoundsTest, NumbersThatSizeTheBuildAreHeldToTheirRange)
{
    struct Case {
        const char* key;
        const char* written;
        std::function<QString()> held;
        const char* expected;
    };
    const auto text = [](const QString& s) { return [&s] { return s; }; };
    const auto number = [](const int& n) { return [&n] { return QString::number(n); }; };
    const AlbumModel& m = albumModel;
    const Case cases[] = {
        // Rows per index page: a fraction of a row made a page per thumbnail
        // (and 1e-300 an integer overflow); empty is one page for all.
        {"FileMaxIndex", "0.001", text(m.FileMaxIndex), "1"},
        {"FileMaxIndex", "0.0001", text(m.FileMaxIndex), "1"},
        {"FileMaxIndex", "1e-300", text(m.FileMaxIndex), "1"},
        {"FileMaxIndex", "-4", text(m.FileMaxIndex), "1"},
        {"FileMaxIndex", "1e200", text(m.FileMaxIndex), "1000"},
        {"FileMaxIndex", "1e999", text(m.FileMaxIndex), "5"},
        {"FileMaxIndex", "many", text(m.FileMaxIndex), "5"},
        {"FileMaxIndex", "", text(m.FileMaxIndex), ""},
        {"FileMaxIndex", "2.5", text(m.FileMaxIndex), "2.5"},
        {"FileMaxIndex", "4 rows", text(m.FileMaxIndex), "4 rows"},
        {"RowPop", "0", number(vars.RowPop), "1"},
        {"RowPop", "100000", number(vars.RowPop), "15"},
        {"RowPop", "x", number(vars.RowPop), "3"},
        {"RowPop", "7", number(vars.RowPop), "7"},
        {"ThumbField", "30000", text(vars.ThumbField), "1000"},
        {"ThumbField", "0", text(vars.ThumbField), "10"},
        {"ThumbField", "-200", text(vars.ThumbField), "10"},
        {"ThumbField", "none", text(vars.ThumbField), "200"},
        {"ThumbField", "150", text(vars.ThumbField), "150"},
        {"imgheightfield", "2147483647", text(vars.ImgHeightField), "10000"},
        {"imgheightfield", "800", text(vars.ImgHeightField), "800"},
        {"stdheight", "99999", number(vars.stdHeight), "10000"},
        {"stdwidth", "-1", number(vars.stdwidth), "0"},
        {"FMaxWidth", "2147483647", number(m.FMaxWidth), "10000"},
        {"FMaxHeight", "-2147483648", number(m.FMaxHeight), "0"},
        {"IMgBdrPop", "99", number(vars.ImgBdrPop), "6"},
        {"TmbBdrPop", "-3", number(vars.TmbBdrPop), "0"},
        {"TbBdrPop", "7", number(vars.TbBdrPop), "6"},
        {"TbBdrPop", "2", number(vars.TbBdrPop), "2"},
        // Watermark text sizes: 0 is no size set; 1 tiled a picture with
        // millions of stamps.
        {"IKL.w1size", "1", number(WaterVars.W1Size), "2"},
        {"IKL.w1size", "30000", number(WaterVars.W1Size), "400"},
        {"IKL.w1size", "0", number(WaterVars.W1Size), "0"},
        {"IKL.w1size", "-5", number(WaterVars.W1Size), "0"},
        {"IKL.w1size", "36", number(WaterVars.W1Size), "36"},
        {"IKL.w2size", "500", number(WaterVars.W2Size), "400"},
        {"IKL.BorderTopHeight", "2147483647", number(WaterVars.BorderTopHeight), "1000"},
        {"IKL.BorderRightHeight", "-2147483648", number(WaterVars.BorderRightHeight), "0"},
        {"IKL.BorderLeftHeight", "12", number(WaterVars.BorderLeftHeight), "12"},
        {"IKL.BorderBottomHeight", "5000", number(WaterVars.BorderBottomHeight), "1000"},
        {"TZ.Frame_border_width", "100000", number(FrameVars.Frame_border_width), "250"},
        {"TZ.Frame_border_width", "30", number(FrameVars.Frame_border_width), "30"},
        {"TZ.Matte_width", "wide", number(FrameVars.Matte_width), "5"},
        {"TZ.Matte_width", "-1", number(FrameVars.Matte_width), "0"},
    };
    const QString file = tempPath(QStringLiteral("received.alf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.written + "\"");
        resetPellivoState();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("<titlefield>t</titlefield>\r<") + c.key + ">" + c.written + "</" + c.key + ">\r");
        f.close();
        albumdoc::PrefsLoadAllXML1(FolderItem(file));
        EXPECT_EQ(c.held(), QString::fromLatin1(c.expected));
    }
}
