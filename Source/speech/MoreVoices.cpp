/*
 * Holds the rules of the get-more-voices dialog without its window: a tag is mapped to its
 * language key, runs whose arguments ask for registration are recognised, and the FirstRun option
 * is read and cleared in the options file.
 */
#include "speech/MoreVoices.h"

#include "base/ProfileIni.h"

namespace orlavo::more_voices {

namespace {
const QString kOther = QStringLiteral("Other");
const QString kFirstRun = QStringLiteral("FirstRun");
} // namespace

QString languageKey(int tag) {
  // Tags count from 1: tag 1 gives "American English", tag 11 gives "Russian", and 0 or 12 give an
  // empty key.
  if (tag < 1 || tag > int(kLanguages.size()))
    return {};
  return QString::fromLatin1(kLanguages[std::size_t(tag - 1)]);
}

bool isRegistrationRun(const QStringList &arguments) {
  for (const QString &argument : arguments) {
    // Compared in upper case, so "-reg" and "-Unreg" also match.
    const QString upper = argument.toUpper();
    if (upper == QLatin1String("-REG") || upper == QLatin1String("-UNREG"))
      return true;
  }
  return false;
}

bool firstRunDue(const QString &optionsFile) {
  return TProfileIni(optionsFile).ReadBool(kOther, kFirstRun, true);
}

Status firstRunDone(const QString &optionsFile) {
  TProfileIni ini(optionsFile);
  ini.WriteBool(kOther, kFirstRun, false);
  // The status of writing the file is returned, so the caller can see when the flag was not saved.
  return ini.UpdateFile();
}

} // namespace orlavo::more_voices
