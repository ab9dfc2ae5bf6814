/*
 * Hashes and checks the album login's password with bcrypt through libxcrypt's reentrant calls.
 * hash makes a "$2y$" setting with crypt_gensalt_rn and runs crypt over it. matches runs crypt
 * again with the stored hash as the setting and compares the bytes. storedHash and isWeak work on
 * vars.PHPLoginPass through those two, and isHash decides for each of them whether a stored text
 * is a hash or a clear password.
 */
#include "settings/loginpassword.h"

#include <crypt.h>

#include <QRegularExpression>
#include <cstring>
#include <memory>

#include "settings/vars.h"

namespace loginpassword {

namespace {

// PHP's default cost: 2^10 rounds.
constexpr int kCost = 10;
constexpr int kSaltBytes = 16;

// Runs crypt over `setting` (a salt or a whole hash); "" on failure. libxcrypt
// marks a failure with a text starting with "*".
QByteArray cryptWith(const QByteArray& password, const QByteArray& setting)
{
    auto data = std::make_unique<crypt_data>();
    // The state is zeroed before crypt_rn uses it, as libxcrypt requires of a fresh crypt_data.
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* out = crypt_rn(password.constData(), setting.constData(), data.get(), int(sizeof(crypt_data)));
    // A null or "*" result becomes an empty array, which fails isHash in hash and cannot equal the
    // 60-byte expected hash in matches.
    if (!out || out[0] == '*')
        return {};
    return QByteArray(out);
}

// Every byte is visited even after a difference, so the time depends only on the length and not on
// where the texts first differ.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

bool isHash(const QString& text)
{
    // Accepts the "$2a$", "$2b$" and "$2y$" prefixes, a two-digit cost from 04 to 31 and 53 bcrypt
    // characters: "$2y$10$" plus 53 makes the 60 characters crypt returns.
    static const QRegularExpression form(QStringLiteral("^\\$2[aby]\\$(0[4-9]|[12][0-9]|3[01])\\$[./A-Za-z0-9]{53}$"));
    return form.match(text).hasMatch();
}

QString hash(const QString& password, const QByteArray& saltBytes)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // Any other salt size falls back to the random source, so an 8-byte salt gives a random salt
    // and not a failure.
    const bool fixed = saltBytes.size() == kSaltBytes;
    // Without bytes of its own libxcrypt takes the salt from the system's
    // random source.
    if (!crypt_gensalt_rn("$2y$", kCost, fixed ? saltBytes.constData() : nullptr, fixed ? kSaltBytes : 0, setting,
                          int(sizeof setting)))
        return {};
    const QByteArray out = cryptWith(password.toUtf8(), QByteArray(setting));
    // An output that is not in the hash form counts as failure and gives "".
    return isHash(QString::fromLatin1(out)) ? QString::fromLatin1(out) : QString();
}

bool matches(const QString& password, const QString& stored)
{
    // A clear stored value is compared as text, so an empty stored value matches only the empty
    // password.
    if (!isHash(stored))
        return password == stored;
    const QByteArray expected = stored.toLatin1();
    // With the stored hash as the setting, crypt reuses its cost and salt, so the right password
    // reproduces the same 60 characters.
    return sameBytes(cryptWith(password.toUtf8(), expected), expected);
}

QString storedHash()
{
    if (!isHash(vars.PHPLoginPass)) {
        const QString made = hash(vars.PHPLoginPass);
        // When hashing fails, the clear text stays in vars and "" is returned.
        if (made.isEmpty())
            return {};
        vars.PHPLoginPass = made;
    }
    return vars.PHPLoginPass;
}

bool isWeak()
{
    const QString& stored = vars.PHPLoginPass;
    return stored.isEmpty() || matches(QString(), stored) || matches(Vars{}.PHPLoginPass, stored);
}

} // namespace loginpassword
