// libFuzzer target for the two settings readers. Each parses the input as a settings
// file; every value it can reach is written to a new file with the same class and
// read back from disk, and must come back the same.
#include "FuzzSupport.h"

#include "base/FileIo.h"
#include "base/IniFiles32.h"
#include "base/ProfileIni.h"
#include "base/TextCodec.h"

#include <QList>
#include <QSet>

#include <cstdint>

using namespace orlavo;

namespace {

struct Entry {
  QString key;
  QString value;
  bool operator==(const Entry &) const = default;
};
struct Section {
  QString name;
  QList<Entry> entries;
  bool operator==(const Section &) const = default;
};
using Snapshot = QList<Section>;

// No section or key read from a file can contain a line break.
const QString kAbsent = QStringLiteral("\n");

void compare(const char *what, const Snapshot &expected, const Snapshot &actual) {
  if (expected == actual)
    return;
  for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    const Section e = expected.value(i);
    const Section a = actual.value(i);
    if (e.name != a.name)
      fuzz::fail(what, u'[' + e.name + u']', u'[' + a.name + u']');
    for (qsizetype j = 0; j < std::max(e.entries.size(), a.entries.size()); ++j) {
      const Entry x = e.entries.value(j);
      const Entry y = a.entries.value(j);
      if (!(x == y))
        fuzz::fail(what, e.name + u':' + x.key + u'=' + x.value, a.name + u':' + y.key + u'=' + y.value);
    }
  }
  fuzz::fail(what);
}

// --- TProfileIni -----------------------------------------------------------------------

// Every section the lookups reach (the first of each name, any letter case) with every
// key they reach and the value ReadString gives.
Snapshot profileSnapshot(const TProfileIni &ini) {
  Snapshot out;
  QSet<QString> seenSections;
  for (const QString &name : ini.ReadSections()) {
    if (seenSections.contains(name.toLower()))
      continue;
    seenSections.insert(name.toLower());
    if (!ini.SectionExists(name))
      fuzz::fail("ReadSections names a section that SectionExists denies", name, QString());
    Section s{name, {}};
    QSet<QString> seenKeys;
    for (const QString &key : ini.ReadSection(name)) {
      if (seenKeys.contains(key.toLower()))
        continue;
      seenKeys.insert(key.toLower());
      if (!ini.ValueExists(name, key))
        fuzz::fail("ReadSection names a key that ValueExists denies", key, QString());
      const QString value = ini.ReadString(name, key, kAbsent);
      if (value == kAbsent)
        fuzz::fail("ReadSection names a key that ReadString does not find", key, QString());
      // The typed reads only need to survive any value.
      (void)ini.ReadInteger(name, key, 0);
      (void)ini.ReadFloat(name, key, 0.0);
      (void)ini.ReadBool(name, key, false);
      s.entries.append({key, value});
    }
    if (!s.entries.isEmpty())
      out.append(s);
  }
  return out;
}

// ReadString gives values trimmed and without one pair of double quotes; a value that
// would lose something that way, or whose line would read as a section header, is
// written inside quotes, which the reader removes again.
QString protectedValue(const QString &key, const QString &value) {
  const bool trimmed = trimControl(value) == value;
  const bool quoted = value.size() >= 2 && value.front() == u'"' && value.back() == u'"';
  const bool header = key.startsWith(u'[') && value.endsWith(u']');
  return trimmed && !quoted && !header ? value : u'"' + value + u'"';
}

Snapshot readProfile(const QString &fileName) {
  TProfileIni ini(fileName);
  // A write-side call asks the disk without the reads' once-a-millisecond shortcut; no
  // section is named "\n", so this one changes nothing.
  ini.EraseSection(kAbsent);
  return profileSnapshot(ini);
}

void checkProfileIni(const QByteArray &bytes) {
  const QString input = fuzz::tempPath(QStringLiteral("profile-in.ini"));
  const QString output = fuzz::tempPath(QStringLiteral("profile-out.ini"));
  fuzz::writeWithNewStamp(input, bytes);
  const Snapshot first = readProfile(input);

  QFile::remove(output);
  {
    TProfileIni out(output);
    out.EraseSection(kAbsent); // forget what the last run left in memory for this file
    if (!out.ReadSections().isEmpty())
      fuzz::fail("a removed settings file still has sections");
    for (const Section &s : first)
      for (const Entry &e : s.entries)
        out.WriteString(s.name, e.key, protectedValue(e.key, e.value));
    if (const Status written = out.UpdateFile(); !written)
      fuzz::fail("TProfileIni: the settings cannot be written", QString(), written.errorMessage());
  }
  const Result<QByteArray> written = readWholeFile(output);
  if (!written)
    fuzz::fail("TProfileIni: the written settings cannot be read", QString(), written.errorMessage());
  fuzz::writeWithNewStamp(input, written.value());
  compare("TProfileIni: values written and read back differ", first, readProfile(input));
}

// --- TIniFile32 ------------------------------------------------------------------------

// The strict reader finds a section only by its exact header line (letter case aside),
// the first such line; its keys are case-sensitive and an empty value reads as missing.
Snapshot iniFile32Snapshot(const TIniFile32 &ini) {
  Snapshot out;
  const QStringList &lines = ini.lines();
  auto isSectionLine = [](const QString &line) {
    const QString t = trimControl(line);
    return t.startsWith(u'[') && t.endsWith(u']');
  };
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString &header = lines.at(i);
    if (header.size() < 2 || header.front() != u'[' || header.back() != u']')
      continue;
    bool first = true;
    for (qsizetype j = 0; j < i && first; ++j)
      first = lines.at(j).compare(header, Qt::CaseInsensitive) != 0;
    if (!first)
      continue;
    Section s{header.mid(1, header.size() - 2), {}};
    QSet<QString> seenKeys;
    for (qsizetype j = i + 1; j < lines.size() && !isSectionLine(lines.at(j)); ++j) {
      const qsizetype eq = lines.at(j).indexOf(u'=');
      if (eq < 0)
        continue;
      const QString key = trimControl(lines.at(j).left(eq));
      if (key.isEmpty() || seenKeys.contains(key))
        continue;
      seenKeys.insert(key);
      const QString value = ini.ReadString(s.name, key, kAbsent);
      (void)ini.ReadInteger(s.name, key, 0);
      if (value != kAbsent)
        s.entries.append({key, value});
    }
    if (!s.entries.isEmpty())
      out.append(s);
  }
  return out;
}

void checkIniFile32(const QByteArray &bytes) {
  const QString input = fuzz::tempPath(QStringLiteral("ini32-in.ini"));
  const QString output = fuzz::tempPath(QStringLiteral("ini32-out.ini"));
  fuzz::writeWithNewStamp(input, bytes);
  const TIniFile32 in(input);
  if (!in.loadStatus())
    fuzz::fail("TIniFile32: a written settings file cannot be read", QString(),
               in.loadStatus().errorMessage());
  const Snapshot first = iniFile32Snapshot(in);

  QFile::remove(output);
  {
    TIniFile32 out(output);
    for (const Section &s : first)
      for (const Entry &e : s.entries)
        if (const Status written = out.WriteString(s.name, e.key, e.value); !written)
          fuzz::fail("TIniFile32: the settings cannot be written", QString(), written.errorMessage());
  }
  compare("TIniFile32: values written and read back differ", first, iniFile32Snapshot(TIniFile32(output)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  checkProfileIni(bytes);
  checkIniFile32(bytes);
  return 0;
}
