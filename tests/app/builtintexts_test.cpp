#include <QFile>

#include "settings/builtintexts.h"
#include "support/fixture.h"

namespace {
QByteArray golden(const QString& name)
{
    QFile f(QStringLiteral(PELLIVO_TEST_SOURCE_DIR "/fixtures/app/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Each built-in text equals its golden file byte for byte: carriage returns
// only, every blank in place.
TEST(BuiltinTexts, EqualGoldenFiles)
{
    const struct {
        const char* file;
        QString text;
        int length;
    } cases[] = {
        {"template.txt", builtin::Template(), 243},
        {"protect1.txt", builtin::ProtectScript1(), 78},
        {"protect2.txt", builtin::ProtectScript2(), 472},
        {"defaultconfig.txt", builtin::DefaultConfig(), 740},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(c.text.size(), c.length);
        EXPECT_EQ(c.text.toLatin1(), golden(QLatin1String(c.file)));
        EXPECT_FALSE(c.text.contains(QLatin1Char('\n')));
    }
}

// The script halves close around the alert message: an empty message gives
// the line `am = "";`.
TEST(BuiltinTexts, ProtectScriptWrapsMessage)
{
    const QString script = builtin::ProtectScript1() + builtin::ProtectScript2();
    EXPECT_TRUE(script.contains(QStringLiteral("\ram = \"\";\r")));
}

// The default configuration splits into the header, 104 values, the image
// list marker and one empty image record.
TEST(BuiltinTexts, DefaultConfigFields)
{
    const QStringList parts = builtin::DefaultConfig().split(QStringLiteral("%^!"));
    ASSERT_EQ(parts.size(), 107);
    EXPECT_EQ(parts[0], QStringLiteral("The Prefereneces start"));
    EXPECT_EQ(parts[29], QStringLiteral("125"));
    EXPECT_EQ(parts[85], QStringLiteral("400"));
    EXPECT_EQ(parts[95], QStringLiteral("untitled"));
    EXPECT_EQ(parts[105], QStringLiteral("Image List Start "));
}
