// scripts/run as a newcomer uses it: the sample album it opens is written
// once, so what the user saved to it is there at the next start.
#include <QDir>
#include <QFile>
#include <QProcess>

#include "support/fixture.h"

using RunScriptTest = PellivoTest;

namespace {

bool copyFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    return QFile::copy(from, to);
}

bool writeScript(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text);
    f.close();
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

} // namespace

TEST_F(RunScriptTest, SampleAlbumIsWrittenOnlyWhenNoneExists)
{
    // A copy of the clone with setup and build stubbed out and a program that
    // only says what it was asked to open.
    const QString root = tempPath(QStringLiteral("clone"));
    const QString src = QStringLiteral(PELLIVO_SOURCE_ROOT);
    ASSERT_TRUE(copyFile(src + QStringLiteral("/scripts/run"), root + QStringLiteral("/scripts/run")));
    ASSERT_TRUE(copyFile(src + QStringLiteral("/examples/Sample album.alf.in"),
                         root + QStringLiteral("/examples/Sample album.alf.in")));
    ASSERT_TRUE(writeScript(root + QStringLiteral("/scripts/setup"), "#!/bin/sh\n"));
    ASSERT_TRUE(writeScript(root + QStringLiteral("/scripts/build"), "#!/bin/sh\n"));
    ASSERT_TRUE(writeScript(root + QStringLiteral("/build/src/pellivo"), "#!/bin/sh\nprintf '%s\\n' \"$@\"\n"));

    const QString sample = root + QStringLiteral("/build/Sample album.alf");
    auto start = [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("PELLIVO_BUILD_DIR"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("bash"), {root + QStringLiteral("/scripts/run")});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };

    EXPECT_EQ(start(), sample);
    QFile first(sample);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_TRUE(first.readAll().contains("<Img0_Path>"));
    first.close();

    // The user saves a change; the next start opens it as saved.
    ASSERT_TRUE(writeScript(sample, "<titlefield>Our week</titlefield>"));
    EXPECT_EQ(start(), sample);
    QFile again(sample);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("<titlefield>Our week</titlefield>"));
}
