/*
 * Builds the PHP text of the password gate and the login check that runs before a build. gateText
 * puts the bcrypt hash into a single-quoted PHP literal through phpSingleQuoted, and joins its
 * lines with the program's line end. loginCheckMessage reads the global login setting and password
 * strength, and reuses noOwnPasswordText as its first line.
 */
#include "builder/phpgate.h"

#include "settings/appstate.h"
#include "settings/loginpassword.h"
#include "settings/vars.h"

namespace builder {

QString phpSingleQuoted(const QString& text)
{
    QString out = text;
    // Backslashes are doubled before quotes are escaped; in the other order, a'b would become a\'b
    // and then a\\'b, and that quote would end the literal.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return out;
}

QString gateText(const QString& hash)
{
    // The session flag is named after this album's hash, so the password of
    // one album opens no other album on the same host. The new session id
    // after the login keeps a session id planted before it from being used.
    const QStringList lines = {
        QStringLiteral("<?php "),
        QStringLiteral("//error_reporting (E_ALL);  //Turn this on for full error reporting"),
        QStringLiteral("/* set the cache expire to 30 minutes */"),
        QStringLiteral("session_cache_expire (30);"),
        QStringLiteral("session_start();"),
        QStringLiteral("  "),
        QStringLiteral("$myPasswordHash = '") + phpSingleQuoted(hash)
            + QStringLiteral("';   //the album's password, as its bcrypt hash"),
        QStringLiteral("///////////////////////////////////////////////// "),
        QStringLiteral("$myGateKey = 'pellivo_gate_' . hash('sha256', $myPasswordHash);"),
        QStringLiteral("if (empty($_SESSION[$myGateKey])) {"),
        QStringLiteral("$myEntered = $_POST['password'] ?? '';"),
        QStringLiteral("if (is_string($myEntered) && $myEntered !== '' && password_verify($myEntered, $myPasswordHash)) {"),
        QStringLiteral("session_regenerate_id(true);"),
        QStringLiteral("$_SESSION[$myGateKey] = true;"),
        QStringLiteral("} else {"),
        QStringLiteral("echo \"<p>Type your password: <br>"),
        QStringLiteral("         <form method='post' action=''>"),
        QStringLiteral("         <input type='password' name='password'><br>"),
        QStringLiteral("         <input type='submit'>"),
        QStringLiteral("         </form><p>\";"),
        QStringLiteral("     exit();"),
        QStringLiteral("     }"),
        QStringLiteral("}"),
        QStringLiteral("?> "),
    };
    QString text;
    // Each of the lines, the last one included, is followed by appState.KCr.
    for (const QString& line : lines)
        text += line + appState.KCr;
    return text;
}

QString noOwnPasswordText()
{
    return QStringLiteral("The PHP login has no password of its own.");
}

QString loginCheckMessage()
{
    // There is no message, and so no stop, when the login is off or its password is not weak;
    // otherwise the message is two lines joined by KCr.
    if (!vars.PHPLogin || !loginpassword::isWeak())
        return {};
    return noOwnPasswordText() + appState.KCr
        + QStringLiteral("Please choose a password for the login in the album settings, or turn the login off.");
}

} // namespace builder
