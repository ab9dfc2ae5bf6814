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
};

struct SettingElement {
    const char* key;      // exactly as written, letter case and blanks included
    Form form;
    void* (*target)();    // the QString, bool or int behind the element
    bool watermarkCopy;   // a bare-key copy of a watermark setting: written, not read
};

// The settings elements in document order.
const QList<SettingElement>& settingElements();

// Value text of an element in its written form.
QString valueText(const SettingElement& e);
// Stores a value text into the element's setting, reversing valueText.
void storeValue(const SettingElement& e, const QString& value);

} // namespace albumdoc
