// Visitor comments on image pages: the PHP block at the front of a page that
// reads the page's comments file and appends a posted comment, and the form
// that posts to it.
#pragma once
#include <QString>

#include "platform/folderitem.h"

// The comments block for the image page `pageFile` (in the output folder;
// it need not exist yet). Makes the page's comments file
// "comments/<page file name>.cf" beside it when it is missing and leaves an
// existing one alone. On a failure it reports "Error in PHPuserComments"
// through the build's error limit and returns "".
QString PHPUserComments(const FolderItem& pageFile);

// The rule that keeps a web server honouring per-folder rules (Apache's
// ".htaccess", where the site allows them) from serving the comments files to
// visitors: the pages read them on the server, and with the password gate on
// they are no one's to fetch. Its name in "comments", and its text, in
// Apache 2.4's and 2.2's forms.
QString commentsRuleName();
QByteArray commentsRuleText();

// Writes the rule into the comments folder `comments` when nothing stands at
// its name; anything standing there (the site's own rule) is left as it is.
// True when the folder holds the rule as the program writes it, so that it
// goes with the upload; false, with nothing written, otherwise (a write that
// fails is for the caller to report).
bool writeCommentsRule(const FolderItem& comments);

// The comment form of an image page, which shows the comments and posts the
// fields "UCName" and "UCSubmittext" to the page itself.
QString commentForm();

// Length bounds of a posted name and comment, in bytes.
constexpr int kCommentNameBytes = 200;
constexpr int kCommentTextBytes = 5000;
