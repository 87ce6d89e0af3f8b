#pragma once

#include "base/Result.h"
#include "localisation/LanguageText.h"

#include <QString>

#include <vector>

namespace orlavo {

// One installed language file as the preferences list shows it.
struct LanguageListEntry {
  QString fileName;  // bare name, "german.lng"
  QString caption;   // its Name entry
  QString imagePath; // Languages/ + its Image entry; may not exist
};

// Reads every "*.lng" of the folder (ends with "/") in the order the system lists
// them, through the inspected-file lookups of texts, and puts the inspected file back
// afterwards. A file that cannot be read ends the listing with its error.
Result<std::vector<LanguageListEntry>> listLanguageFiles(LanguageTexts &texts,
                                                         const QString &languagesFolder);

// Whether a language file made for program version olVersion is older than the
// program: the first two digits of each, compared as far as the file's version has
// digits ("5.1" is older than 5.2.2.4515; "5" and "5.2" are not). A version that
// gives no number counts as current.
bool languageFileOutdated(const QString &olVersion, const QString &programVersion);

} // namespace orlavo
