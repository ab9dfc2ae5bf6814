// The program's fixed texts: the built-in page template, the two halves of the
// right-click protection script and the default configuration. Each exists
// once, here; every reader takes it from these functions. Lines end with a
// carriage return only.
#pragma once
#include <QString>

namespace builtin {
QString Template();        // the built-in page template (Basichtml, Basichtml1)
QString ProtectScript1();  // script half before the alert message (JSProtecttext)
QString ProtectScript2();  // script half after the alert message (JSProtecttext1)
QString DefaultConfig();   // the factory configuration for Restore Defaults, written as is:
                           // 740 characters, its closing carriage return included
} // namespace builtin
