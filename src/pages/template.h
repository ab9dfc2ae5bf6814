// The page template: the built-in one or the user's template file, cut at its
// six marker comments into the seven pieces every template page is made of.
#pragma once
#include <QByteArray>
#include <QString>
#include "settings/albummodel.h"

struct TemplatePieces {
    QString body1; // before the title marker
    QString Body7; // between the title and head markers
    QString body2; // between the head and body markers
    QString body3; // between the body and header markers
    QString body4; // between the header and table markers
    QString body5; // between the table and footer markers
    QString body6; // after the footer marker
    int markers = 0; // how many of the six marker words were found, in order
};

// Cuts a template at its marker comments ("<!--PellivoTitle -->" and the
// others, found in order, in any letter case). Each marker comment goes whole,
// from its "<!--" through its "-->"; a marker that is missing gives an empty
// piece and leaves the rest of the text to the markers after it.
TemplatePieces splitTemplate(const QString& text);

// True when a template so cut cannot place the album: one of the six markers
// is missing (its piece, and every part of the page that goes there, would
// land inside another: a page with only the title marker gets the whole album
// in its <title>), or there is neither a first nor a head piece. The page
// writer, the settings dialog and the custom template wizard all refuse by it.
bool templateRefused(const TemplatePieces& pieces);

// The message that refuses a template: it lists the six marker words.
QString templateRefusalMessage();

// A template file's text: UTF-8 or UTF-16 with a byte-order mark, UTF-8
// without one, and Windows-1252 (Latin-1) when the bytes are not valid UTF-8.
QString decodeTemplateText(const QByteArray& bytes);

// Reads the album's template (vars.BasicBox: the built-in one, otherwise the
// file at vars.CustomPathField) and stores its pieces in albumModel.
// A template that is refused (templateRefused) is refused with a message,
// and the album goes back to the built-in template.
void loadCustom();

// The message loadCustom would show for the album's template (a missing or
// unreadable file, a missing marker, no first or head piece; a pipe, device
// or folder where the file should be is named as what it is, and never
// opened); "" when the template can be used.
// The build asks this before it writes anything.
QString templateRefusal();
