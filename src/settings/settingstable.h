// The settings part of the album document as one table: each element's key,
// the setting behind it and how its value is written. The writer and the
// reader both walk this table, so the two cannot drift apart.
#pragma once
#include <QList>
#include <QString>
#include "settings/albummodel.h"

namespace albumdoc {

enum class Form {
    Text,     // QString as held
    Bool,     // "true" / "false"
    Int,      // decimal
    OutField, // the output folder's colon path (albumModel.OutField)
    Version,  // the fixed format number 5
    Color,    // a watermark or frame colour (WColor) as its colour text
};

struct SettingElement {
    const char* key;      // exactly as written, letter case and blanks included
    Form form;
    void* (*target)();    // the QString, bool, int or WColor behind the element
    bool watermarkCopy;   // a bare-key copy of a watermark setting: written, not read
};

// The settings elements in document order.
const QList<SettingElement>& settingElements();
// The watermark section's elements, keys without their "IKL." prefix.
const QList<SettingElement>& watermarkElements();
// The frame's elements, keys without their "TZ." prefix. The frame picture's
// path is written and read by hand (it is a file reference).
const QList<SettingElement>& frameElements();

// Value text of an element in its written form.
QString valueText(const SettingElement& e);
// Stores a value text into the element's setting, reversing valueText.
void storeValue(const SettingElement& e, const QString& value);

// The range a number setting that sizes the build's work is held to when a
// document sets it. A received album can name a thousandth of a row per page
// or a thumbnail of 30000 pixels: such a value costs the machine (pages,
// memory, disk) and no real album wants it.
struct NumberRange {
    double low, high;
    QString factory;        // the value for a text that holds no number
    bool emptyAllowed;      // an empty text keeps its meaning (page spanning off)
    bool zeroAllowed;       // 0 keeps its meaning (no watermark size set); below it reads as 0
};
// The range of the setting at `target` (a member of vars, albumModel,
// WaterVars or FrameVars), or null for a setting without one.
const NumberRange* numberRange(const void* target);
// `value` as the setting at `target` holds it: within its range, and its
// factory value when the text holds no number. Settings without a range take
// the number at the start of the text as it is.
int boundedInt(const void* target, const QString& value);
// The same for a number held as text: the text as read when it is within
// the range, else the nearest bound's or the factory value's text.
QString boundedText(const void* target, const QString& value);

} // namespace albumdoc
