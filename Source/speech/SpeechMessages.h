#pragma once

#include "localisation/TextNumbers.h"

#include <QString>

#include <functional>

namespace orlavo {

// The built-in English text of a message number; empty for numbers the speech commands do not use.
QString speechMessageDefault(int number);

// Looks message texts up by number; the language files replace the defaults. Numbers of
// the message list are below MessageList::kCount, the others are language-file numbers.
using MessageLookup = std::function<QString(int)>;

// A voice's problem as the user reads it: the problems the engines report in English
// are shown in the current language (lookup gives language-file texts; empty: none).
QString speechProblemText(const QString &problem, const MessageLookup &lookup);

} // namespace orlavo
