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

// The comment form of an image page, which shows the comments and posts the
// fields "UCName" and "UCSubmittext" to the page itself.
QString commentForm();

// Length bounds of a posted name and comment, in bytes.
constexpr int kCommentNameBytes = 200;
constexpr int kCommentTextBytes = 5000;
