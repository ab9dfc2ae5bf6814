// The program's one way to read a number from text. Settings, album documents
// and form fields hold numbers as text; each reads as the number at its start
// (leading blanks and a sign allowed), and a text without one reads as 0.
#pragma once
#include <QString>
#include <optional>

namespace fw {

// "12px" -> 12, " -3.5e2x" -> -350, "1.5.2" -> 1.5, "abc" / "" -> 0.
double decimalAtStart(const QString& text);
// The same, telling a text without a (finite) number apart: "abc" / "" /
// "1e999" -> nothing, "0" -> 0.
std::optional<double> numberAtStart(const QString& text);

// The decimal number at the start with its fraction dropped, held within int.
int intAtStart(const QString& text);

// The leading hexadecimal digits ("ff00zz" -> 0xff00, "" -> 0); at most
// eight digits count.
quint32 hexAtStart(const QString& text);

// The decimal text of a number, without a fractional part when it is whole:
// 6 -> "6", 2.5 -> "2.5", 2500.0 -> "2500"; at most 15 significant digits.
QString decimalText(double value);

} // namespace fw
