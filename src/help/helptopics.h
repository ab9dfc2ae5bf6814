// The 32 built-in help topics (compiled in from resources/help) and the
// special characters that the help window lists under one of them.
#pragma once
#include <QString>
#include <QStringList>

namespace helptopics {

constexpr int kCount = 32;
// The topic that the window shows with the special characters below it.
constexpr int kSpecialCharactersTopic = 26;

// Topic n's whole text: its name, a carriage return, then the body.
QString text(int n);

// The 74 characters that pages write as named entities, in the help
// window's own order (each capital before its small letter, then the signs).
const QStringList& specialCharacters();

} // namespace helptopics
