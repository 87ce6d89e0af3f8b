#pragma once

#include "localisation/TextNumbers.h"

#include <QString>

#include <functional>

namespace orlavo {

// The built-in English text of a message number; empty for numbers the speech commands do not use.
QString speechMessageDefault(int number);

// Looks message texts up by number; the language files replace the defaults.
using MessageLookup = std::function<QString(int)>;

} // namespace orlavo
