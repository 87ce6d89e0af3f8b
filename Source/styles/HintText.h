#pragma once

#include <QString>

namespace orlavo {

// A hint may hold two parts separated by "|": the floating hint window shows the part
// before it, the status bar the part after it. A hint without "|" is shown whole in both.
struct HintParts {
  QString floating;
  QString status;
};
HintParts splitHint(const QString &hint);

} // namespace orlavo
