// The per-image step of the album build: the full-size image, the thumbnail
// and the image's own page, each appended to the upload list as written.
#pragma once
#include <QString>

// Makes album entry `index` under its output `name`. `description` comes in as
// the index cell's text and goes out as the page's description text (left as
// it came when no page is written). `pageNumber` is the 0-based index page
// holding the thumbnail. Failures go through the build's error limit.
void imgCreate(int index, QString& description, const QString& name, int pageNumber);
