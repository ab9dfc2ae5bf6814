// The fragments the page writers put between the template pieces: the head
// block, the body tags, the right-click protection script and the picture
// frame markup.
#pragma once
#include <QString>

// Rebuilds Main::instance().headHTML (meta tags and the style-sheet link)
// from the current settings.
void CreateHead();

// Rebuilds Main::instance().BodyField, the body tag of the template pages
// (empty when a custom template brings its own), and copies the page
// background picture into the output folder.
void CreateBody();

// "<body" and the attributes of the current settings (colours, the
// background picture copied into the output folder), without the closing
// ">". `failed` tells that the background picture could not be copied; the
// tag then goes without it.
QString bodyTagStart(bool& failed);

// Rebuilds vars.BodyField2, the body tag of the frame layouts' thumbnail
// pages, and copies the background picture like CreateBody.
void CreateBody2();

// The right-click protection script around `message`, which is made safe to
// stand inside the script's double-quoted string.
QString ProtectionScript(const QString& message);

// `text` escaped for a double-quoted JavaScript string inside a script block.
QString javaScriptStringEscape(const QString& text);

// Nine picture tags framing the picture at `source` (height, width in pixels)
// with the border pictures TL.gif ... BR.gif.
QString MakeImageFrame(int height, int width, const QString& source);
