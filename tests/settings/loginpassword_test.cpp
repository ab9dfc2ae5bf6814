// The PHP login's password: kept as a bcrypt hash in memory and in the album
// document, checked without ever storing the password itself.
#include <QFile>

#include "framework/dialogs.h"
#include "settings/albumdocument.h"
#include "settings/loginpassword.h"
#include "settings/vars.h"
#include "support/fixture.h"

namespace {

using LoginPasswordTest = PellivoTest;

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST_F(LoginPasswordTest, HashIsPhpsBcryptFormAndChecksOnlyItsPassword)
{
    const QString password = QStringLiteral("S3cr\"et $x \\ é");
    const QString h = loginpassword::hash(password);
    ASSERT_TRUE(h.startsWith(QStringLiteral("$2y$10$"))) << h.toStdString();
    EXPECT_EQ(h.size(), 60);
    EXPECT_TRUE(loginpassword::isHash(h));
    EXPECT_TRUE(loginpassword::matches(password, h));
    EXPECT_FALSE(loginpassword::matches(QStringLiteral("S3cr\"et $x \\ e"), h));
    EXPECT_FALSE(loginpassword::matches(QString(), h));
    // A fresh salt every time, unless a test fixes it.
    EXPECT_NE(loginpassword::hash(password), h);
    EXPECT_EQ(loginpassword::hash(password, QByteArray(16, 'p')), loginpassword::hash(password, QByteArray(16, 'p')));
    for (const char* notHash : {"", "qpf", "$2y$10$short", "$1$abc$defghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNO"})
        EXPECT_FALSE(loginpassword::isHash(QString::fromLatin1(notHash))) << notHash;
    // A password read in clear text from an older document still checks.
    EXPECT_TRUE(loginpassword::matches(QStringLiteral("abc"), QStringLiteral("abc")));
    EXPECT_FALSE(loginpassword::matches(QStringLiteral("abd"), QStringLiteral("abc")));
}

TEST_F(LoginPasswordTest, EmptyAndFactoryPasswordsAreWeakInEitherForm)
{
    const QByteArray salt(16, 's');
    const struct {
        QString stored;
        bool weak;
    } cases[] = {
        {QString(), true},
        {QStringLiteral("qpf"), true},
        {loginpassword::hash(QStringLiteral("qpf"), salt), true},
        {loginpassword::hash(QString(), salt), true},
        {QStringLiteral("harbour-light"), false},
        {loginpassword::hash(QStringLiteral("harbour-light"), salt), false},
        {QStringLiteral("QPF"), false},
    };
    for (const auto& c : cases) {
        vars.PHPLoginPass = c.stored;
        EXPECT_EQ(loginpassword::isWeak(), c.weak) << c.stored.toStdString();
    }
}

TEST_F(LoginPasswordTest, StoredHashReplacesAClearPasswordOnce)
{
    vars.PHPLoginPass = QStringLiteral("harbour-light");
    const QString h = loginpassword::storedHash();
    EXPECT_TRUE(loginpassword::isHash(h));
    EXPECT_EQ(vars.PHPLoginPass, h);
    EXPECT_TRUE(loginpassword::matches(QStringLiteral("harbour-light"), h));
    EXPECT_EQ(loginpassword::storedHash(), h); // a hash stays as it is
}

// An older document holds the password in clear text: it is read as it is and
// written back as its hash, never as the password.
TEST_F(LoginPasswordTest, AlbumDocumentKeepsOnlyTheHash)
{
    const QString oldDoc = tempPath(QStringLiteral("old.alf"));
    {
        QFile f(oldDoc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<PHPlogin>true</PHPlogin>\r<PHPloginPass>my \"old\" pass</PHPloginPass>\r");
    }
    albumdoc::PrefsLoadAllXML1(FolderItem(oldDoc));
    EXPECT_TRUE(vars.PHPLogin);
    EXPECT_EQ(vars.PHPLoginPass, QStringLiteral("my \"old\" pass"));

    const QString saved = tempPath(QStringLiteral("saved.alf"));
    fw::Dialogs::get().queue(saved);
    albumdoc::PrefsSaveAllXML();
    const QString text = readText(saved);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QStringLiteral("old\" pass")));
    const qsizetype at = text.indexOf(QStringLiteral("<PHPloginPass>"));
    ASSERT_GE(at, 0);
    const QString stored = text.mid(at + 14, 60);
    EXPECT_TRUE(loginpassword::isHash(stored)) << stored.toStdString();
    EXPECT_TRUE(loginpassword::matches(QStringLiteral("my \"old\" pass"), stored));

    // Read back, the hash stays the hash.
    vars = Vars{};
    albumdoc::markSaved(); // nothing to ask about before the read
    albumdoc::PrefsLoadAllXML1(FolderItem(saved));
    EXPECT_EQ(vars.PHPLoginPass, stored);
}
