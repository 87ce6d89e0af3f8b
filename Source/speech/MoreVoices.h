#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

#include <array>

namespace orlavo {

// The get-more-voices dialog's rules without its window.
namespace more_voices {

// The language links in the dialog's order; each is also the key of its address in
// section "AdditionalVoices" of the URL table.
inline constexpr std::array<const char *, 11> kLanguages = {
    "American English", "British English", "French", "Spanish", "German", "Italian", "Dutch",
    "Portuguese",       "Japanese",        "Korean", "Russian"};
inline constexpr const char *kUrlSection = "AdditionalVoices";
inline constexpr const char *kTranslatorsKey = "ManagerEmail";

// The URL-table key of the language link with this tag (1 ... 11); empty for another.
QString languageKey(int tag);

// Registration runs ("-REG" / "-UNREG" anywhere among the arguments, program path
// included, any letter case) never show the dialog.
bool isRegistrationRun(const QStringList &arguments);

// Whether this start is the user's first: option FirstRun of section Other (default
// true). Reads never fail.
bool firstRunDue(const QString &optionsFile);
// Records that the first run is over (FirstRun = false, written at once).
Status firstRunDone(const QString &optionsFile);

} // namespace more_voices

} // namespace orlavo
