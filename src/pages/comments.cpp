#include "pages/comments.h"

#include <QFile>
#include <QFileInfo>

#include "framework/guard.h"
#include "pages/entities.h"
#include "platform/fileread.h"
#include "platform/filewriter.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

// The charset the browser posts the form in: the page's.
QString pageCharset()
{
    return vars.metaISO ? QStringLiteral("ISO-8859-1") : QStringLiteral("UTF-8");
}

QString block()
{
    // The page finds its comments file by its own name on the server, so no
    // name is written into the code: a quote, "$" or "\" in it runs nothing,
    // and the entity conversion of the page cannot change it. Names and
    // comments are stored escaped, so what a visitor posts shows as text.
    const QString escape = QStringLiteral("ENT_QUOTES | ENT_SUBSTITUTE, '") + pageCharset() + QStringLiteral("')");
    const QStringList lines = {
        QStringLiteral("<?php"),
        QStringLiteral("$file = __DIR__ . '/comments/' . basename(__FILE__) . '.cf';"),
        QStringLiteral("$count = is_file($file) ? (string) @file_get_contents($file) : '';"),
        QStringLiteral("$icount = '';"),
        QStringLiteral("$myComment = $_POST['UCSubmittext'] ?? '';"),
        QStringLiteral("$myName = $_POST['UCName'] ?? '';"),
        QStringLiteral("if (is_string($myComment) && $myComment !== '') {"),
        QStringLiteral("  $myName = is_string($myName) ? substr($myName, 0, ") + QString::number(kCommentNameBytes)
            + QStringLiteral(") : '';"),
        QStringLiteral("  $myComment = substr($myComment, 0, ") + QString::number(kCommentTextBytes) + QStringLiteral(");"),
        QStringLiteral("  $icount = '<BR>' . htmlspecialchars($myName, ") + escape
            + QStringLiteral(" . ' -- ' . htmlspecialchars($myComment, ") + escape + QStringLiteral(";"),
        QStringLiteral("  if (@file_put_contents($file, $icount, FILE_APPEND | LOCK_EX) !== false) {"),
        QStringLiteral("    $count .= $icount;"),
        QStringLiteral("  }"),
        QStringLiteral("}"),
        QStringLiteral("?>"),
    };
    QString text;
    for (const QString& line : lines)
        text += line + appState.KCr;
    return text + appState.KCr;
}

} // namespace

QString PHPUserComments(const FolderItem& pageFile)
{
    try {
        if (pageFile.isNull())
            throw fw::Failure("no page file");
        const FolderItem comments = pageFile.Parent().Child(QStringLiteral("comments"));
        if (comments.isNull() || !comments.Directory())
            throw fw::Failure("no comments folder");
        const FolderItem file = comments.Child(pageFile.Name() + QStringLiteral(".cf"));
        if (file.isNull())
            throw fw::Failure("no comments file");
        // A rebuild keeps what visitors wrote.
        if (!file.Exists() && !filewriter::write(file.path(), (QStringLiteral(" ") + appState.KCr).toUtf8()))
            throw fw::Failure("the comments file cannot be written");
        return block();
    } catch (...) {
        fw::reportFailure(QStringLiteral("Error in PHPuserComments"));
        return {};
    }
}

QString commentsRuleName()
{
    return QStringLiteral(".htaccess");
}

QByteArray commentsRuleText()
{
    // Apache reads the rule line by line, each ending in a line feed: a
    // carriage return alone would make it one comment line.
    return QByteArrayLiteral("# The visitors' comments: read by the album's pages on the server, never served.\n"
                             "<IfModule mod_authz_core.c>\n"
                             "    Require all denied\n"
                             "</IfModule>\n"
                             "<IfModule !mod_authz_core.c>\n"
                             "    Order deny,allow\n"
                             "    Deny from all\n"
                             "</IfModule>\n");
}

bool writeCommentsRule(const FolderItem& comments)
{
    const FolderItem rule = comments.isNull() ? FolderItem() : comments.Child(commentsRuleName());
    if (rule.isNull())
        return false;
    const QFileInfo standing(rule.path());
    if (standing.exists() || standing.isSymLink()) {
        if (!standing.isFile() || standing.isSymLink() || standing.size() != commentsRuleText().size())
            return false;
        QFile f;
        return fileread::open(f, rule.path()) && f.readAll() == commentsRuleText();
    }
    return filewriter::write(rule.path(), commentsRuleText()).ok;
}

QString commentForm()
{
    const QString cr = appState.KCr;
    const QString button = htmlEscape(vars.UCButtonText);
    QString form;
    form += QStringLiteral("        <form name=\"UserComments\" method=\"post\" >") + cr;
    form += QStringLiteral("        <table align=\"center\" cellpadding=\"2\" cellspacing=\"2\">")
        + QStringLiteral("        <tr align=\"center\">") + cr;
    form += QStringLiteral("        <td>") + vars.UCbeforeText + QStringLiteral("</td>") + cr;
    // The block left out after a failure leaves no comments to show.
    form += QStringLiteral("        <td><?PHP echo($count ?? '') ?></td></tr>") + cr;
    form += QStringLiteral("        <tr align=\"center\"><td>") + vars.UCName + QStringLiteral("</td>") + cr;
    form += QStringLiteral("        <td><input name=\"UCName\"  type=\"text\"></td></tr>") + cr;
    form += QStringLiteral("        <tr align=\"center\"><td>") + vars.UCafterText + QStringLiteral("</td>") + cr;
    form += QStringLiteral("        <td><textarea name=\"UCSubmittext\"  cols=\"50\" rows=\"4\"></textarea></td></tr>") + cr;
    // The value gives the button its caption.
    form += QStringLiteral("        <tr><td colspan=\"2\" align=\"right\"><input type=\"submit\" name=\"") + button
        + QStringLiteral("\" value=\"") + button + QStringLiteral("\" ></td>") + cr;
    form += QStringLiteral("        </tr></table>") + cr;
    form += QStringLiteral("        </form>") + cr;
    return form;
}
