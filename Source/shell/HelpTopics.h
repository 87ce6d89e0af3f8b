#pragma once

#include <QString>
#include <QUrl>

namespace orlavo {

// The topics the program opens, as paths inside the help file.
inline constexpr const char *kHelpContentsTopic = "Source\\Introducing the Orlavo\\Overview.html";
inline constexpr const char *kQuickStartTopic = "Source\\Quick start\\Reading text aloud.html";
inline constexpr const char *kPreferencesTopic = "Source\\Interface\\Preferences dialog.html";
inline constexpr const char *kRecordTopic = "Source\\Quick start\\Recording speech to file.html";

// The namespace and folder the help file's pages live under (set in help/Help.qhp).
inline constexpr const char *kHelpNamespace = "com.fenwold.orlavo";
inline constexpr const char *kHelpFolder = "doc";

// The compiled help file in the program folder (which ends in a separator).
QString helpFilePath(const QString &programFolder);

// The address of a topic inside the help file. Either separator is taken, and a leading
// "::/" or separator is dropped; an empty topic gives the contents page.
QUrl helpTopicUrl(const QString &topic);

} // namespace orlavo
