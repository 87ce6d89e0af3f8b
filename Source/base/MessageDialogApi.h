#pragma once

#include <QString>

#include <functional>

namespace orlavo {

// The program's one modal message dialog: text, icon kind, caption, buttons kind ->
// the button pressed. Callers pass texts already in the current language.
using MessageDialogFn =
    std::function<int(const QString &text, int iconKind, const QString &caption, int buttonsKind)>;

namespace message_icon {
inline constexpr int Information = 1;
inline constexpr int Question = 2;
inline constexpr int Warning = 3;
inline constexpr int Error = 4;
} // namespace message_icon

namespace message_buttons {
inline constexpr int Ok = 1;
inline constexpr int YesNo = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int OkCancel = 4;
} // namespace message_buttons

// Results. Closing the dialog by its close box answers none of the buttons.
namespace message_result {
inline constexpr int ClosedByBox = 2;
inline constexpr int Ok = 990;
inline constexpr int Yes = 991;
inline constexpr int No = 992;
inline constexpr int Cancel = 993;
} // namespace message_result

} // namespace orlavo
