/*
 * Reads and rewrites the user's mimeapps.list entries for text/plain through MimeAppsList, writes
 * or removes the program's desktop file, and keeps the replaced values in the options file so they
 * can return. associate records the old values and the groups it will create before changing
 * anything, then writes the desktop file, saves the backup, and only then writes the list.
 * unassociate reads the backup back, strips this program from it and restores it. Helpers split
 * and filter ";"-separated desktop-id lists and compare this program's id without regard to letter
 * case.
 */
#include "shell/TextAssociation.h"

#include "base/FileIo.h"
#include "base/ProfileIni.h"
#include "shell/MimeAppsList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>

namespace orlavo {

namespace {

const QString kDefaultGroup = QStringLiteral("Default Applications");
const QString kAddedGroup = QStringLiteral("Added Associations");
const QString kRemovedGroup = QStringLiteral("Removed Associations");
const QString kBackupSection = QStringLiteral("Reg_Backup");
const QString kCreatedGroupsKey = QStringLiteral("CreatedGroups");

QString envFolder(const char *name, const QString &fallback) {
  const QString value = qEnvironmentVariable(name);
  // The XDG base-directory rules allow only absolute paths; a relative one is ignored.
  return value.startsWith(u'/') ? value : fallback;
}

// Splits on ';', trims each part and skips blank parts: "a.desktop; ;b.desktop" gives
// ["a.desktop", "b.desktop"].
QStringList desktopIds(const QString &list) {
  QStringList ids;
  for (const QString &part : list.split(u';', Qt::SkipEmptyParts))
    if (!part.trimmed().isEmpty())
      ids << part.trimmed();
  return ids;
}

bool isOurs(const QString &id) {
  return id.compare(QLatin1String(kDesktopFileName), Qt::CaseInsensitive) == 0;
}

// The list without this program, in its order; "" when nothing is left.
QString withoutUs(const QString &list) {
  QStringList ids = desktopIds(list);
  ids.removeIf(isOurs);
  // The ids are rejoined with a trailing ';': "ORLAVO.desktop;gedit.desktop" gives
  // "gedit.desktop;", and "orlavo.desktop;" gives "".
  return ids.isEmpty() ? QString() : ids.join(u';') + u';';
}

bool namesUs(const QString &list) {
  const QStringList ids = desktopIds(list);
  return std::any_of(ids.begin(), ids.end(), isOurs);
}

// A backup of "" stands for an entry that was not there.
void restore(MimeAppsList &list, const QString &group, const QString &value) {
  // The entry is removed rather than written as "key=" with nothing after it, so an entry that was
  // missing is missing again.
  if (value.isEmpty())
    list.remove(group, QLatin1String(kTextMimeType));
  else
    list.setValue(group, QLatin1String(kTextMimeType), value);
}

QString mkpathFailure(const QString &folder) {
  return QStringLiteral("Cannot create the folder \"%1\".").arg(folder);
}

} // namespace

XdgFolders XdgFolders::fromEnvironment() {
  const QString home = QDir::homePath();
  XdgFolders f;
  f.configHome = envFolder("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
  f.dataHome = envFolder("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
  const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
  // Relative entries are dropped one by one. When none is left, the two default folders are used.
  for (const QString &d : dirs.split(u':', Qt::SkipEmptyParts))
    if (d.startsWith(u'/'))
      f.dataDirs << d;
  if (f.dataDirs.isEmpty())
    f.dataDirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
  return f;
}

QString firstDesktopId(const QString &list) {
  const QStringList ids = desktopIds(list);
  return ids.isEmpty() ? QString() : ids.first();
}

QString desktopExecLine(const QString &programFile) {
  if (programFile.contains(u'\n') || programFile.contains(u'\r'))
    return {};
  // Inside double quotes the Exec rules escape ", `, $ and \ with a backslash; "%" is
  // doubled as a field code. The whole line is then a string value, whose own escape
  // doubles every backslash again.
  QString quoted;
  // For /opt/o$x, quoted becomes /opt/o\$x and the line "/opt/o\$x" %f; the final doubling then
  // gives "/opt/o\\$x" %f. For 50%, quoted becomes 50%%.
  for (const QChar c : programFile) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
      quoted += u'\\';
    quoted += c;
    if (c == u'%')
      quoted += u'%';
  }
  QString line = u'"' + quoted + QStringLiteral("\" %f");
  line.replace(u'\\', QStringLiteral("\\\\"));
  return line;
}

QByteArray desktopFileContents(const QString &programFile) {
  const QString lines[] = {
      QStringLiteral("[Desktop Entry]"),
      QStringLiteral("Type=Application"),
      QStringLiteral("Name=Orlavo"),
      QStringLiteral("GenericName=Talking Text Editor"),
      QStringLiteral("Comment=Edit text documents and hear them read aloud"),
      QStringLiteral("Exec=") + desktopExecLine(programFile),
      QStringLiteral("Icon=orlavo"),
      QStringLiteral("Terminal=false"),
      QStringLiteral("MimeType=text/plain;"),
      QStringLiteral("Categories=Utility;TextEditor;Accessibility;"),
  };
  QByteArray out;
  // Every line ends in '\n', the last one too. The bytes depend only on programFile, which lets
  // unassociate recognise its own file by comparing them.
  for (const QString &l : lines)
    out += l.toUtf8() + '\n';
  return out;
}

TextAssociation::TextAssociation(XdgFolders folders, QString programFile, QString optionsFile)
    : m_folders(std::move(folders)), m_programFile(std::move(programFile)),
      m_optionsFile(std::move(optionsFile)) {}

Result<MimeAppsList> TextAssociation::readList() const {
  const QString file = m_folders.mimeAppsFile();
  // The size first: a huge file is refused before it is read into memory.
  if (const FileStamp stamp = fileStamp(file); stamp.exists && stamp.size > MimeAppsList::kMaxSize)
    return MimeAppsList::parse(QByteArray(MimeAppsList::kMaxSize + 1, ' '), file);
  Result<QByteArray> bytes = readWholeFile(file);
  if (!bytes)
    return bytes.error();
  return MimeAppsList::parse(bytes.value(), file);
}

Result<bool> TextAssociation::isAssociated() const {
  Result<MimeAppsList> list = readList();
  if (!list)
    return list.error();
  // A missing entry reads as "", whose first id is "", so the result is false rather than a
  // failure.
  const QString current = list.value().value(kDefaultGroup, QLatin1String(kTextMimeType)).value_or(QString());
  return isOurs(firstDesktopId(current));
}

std::optional<TextAssociation::Failure> TextAssociation::associate() {
  Result<MimeAppsList> read = readList();
  if (!read)
    return Failure{0, read.errorMessage()};
  MimeAppsList list = std::move(read).value();
  const QString type = QLatin1String(kTextMimeType);
  // These are read before any change. An absent entry is kept as "", which restore later turns
  // back into a removal.
  const QString oldDefault = list.value(kDefaultGroup, type).value_or(QString());
  const QString oldAdded = list.value(kAddedGroup, type).value_or(QString());
  const QString oldRemoved = list.value(kRemovedGroup, type).value_or(QString());
  // Groups this program adds go again when it gives the files back.
  QStringList created;
  // The missing groups are recorded before setValue creates them, so that unassociate can drop
  // them again when they are empty.
  for (const QString &group : {kDefaultGroup, kAddedGroup})
    if (!list.hasGroup(group))
      created << group;

  const QString desktopFile = m_folders.applicationsFolder() + u'/' + QLatin1String(kDesktopFileName);
  // This is checked before anything is written, so a path with a line break changes no file.
  if (desktopExecLine(m_programFile).isEmpty())
    return Failure{3, QStringLiteral("The program's path \"%1\" cannot be written into a desktop file.")
                          .arg(m_programFile)};
  if (!QDir().mkpath(m_folders.applicationsFolder()))
    return Failure{3, mkpathFailure(m_folders.applicationsFolder())};
  // The desktop file is written before the backup and the list, so the default never names a
  // desktop file that was not written.
  if (Status s = writeFileAtomically(desktopFile, desktopFileContents(m_programFile)); !s)
    return Failure{3, s.errorMessage()};

  // The values replaced are saved before they are replaced, so that they can return.
  TProfileIni options(m_optionsFile);
  options.WriteString(kBackupSection, QStringLiteral("B1"), oldDefault);
  options.WriteString(kBackupSection, QStringLiteral("B2"), oldAdded);
  options.WriteString(kBackupSection, QStringLiteral("B6"), oldRemoved);
  options.WriteString(kBackupSection, kCreatedGroupsKey, created.join(u';'));
  if (Status s = options.UpdateFile(); !s)
    return Failure{0, s.errorMessage()};

  // The default becomes this program alone, "orlavo.desktop;", whatever was there before.
  list.setValue(kDefaultGroup, type, QLatin1String(kDesktopFileName) + u';');
  // This program goes first and the others keep their order: "gedit.desktop;orlavo.desktop;"
  // becomes "orlavo.desktop;gedit.desktop;".
  list.setValue(kAddedGroup, type, QLatin1String(kDesktopFileName) + u';' + withoutUs(oldAdded));
  // Taken off the list by the user once: back on it, as the user now asks for it.
  if (namesUs(oldRemoved))
    restore(list, kRemovedGroup, withoutUs(oldRemoved));
  // The folder is made only now, after the backup. A failure here reports step 1 with the list
  // unchanged.
  if (!QDir().mkpath(m_folders.configHome))
    return Failure{1, mkpathFailure(m_folders.configHome)};
  if (Status s = writeFileAtomically(m_folders.mimeAppsFile(), list.bytes()); !s)
    return Failure{1, s.errorMessage()};
  return std::nullopt;
}

std::optional<TextAssociation::Failure> TextAssociation::unassociate() {
  Result<MimeAppsList> read = readList();
  if (!read)
    return Failure{0, read.errorMessage()};
  MimeAppsList list = std::move(read).value();
  const QString type = QLatin1String(kTextMimeType);
  // When another program is the default, the list and the desktop file are left alone and no
  // failure is reported.
  if (!isOurs(firstDesktopId(list.value(kDefaultGroup, type).value_or(QString()))))
    return std::nullopt;
  const TProfileIni options(m_optionsFile);
  // A missing backup key reads as "", so the matching entry is removed.
  const QString oldDefault = options.ReadString(kBackupSection, QStringLiteral("B1"), QString());
  const QString oldAdded = options.ReadString(kBackupSection, QStringLiteral("B2"), QString());
  const QString oldRemoved = options.ReadString(kBackupSection, QStringLiteral("B6"), QString());
  // A backup that names this program would keep the association: it goes.
  restore(list, kDefaultGroup, namesUs(oldDefault) ? withoutUs(oldDefault) : oldDefault);
  restore(list, kAddedGroup, namesUs(oldAdded) ? withoutUs(oldAdded) : oldAdded);
  restore(list, kRemovedGroup, oldRemoved);
  for (const QString &group :
       options.ReadString(kBackupSection, kCreatedGroupsKey, QString()).split(u';', Qt::SkipEmptyParts))
    list.removeGroupIfEmpty(group);
  // The list is written before the desktop file goes, so a failed removal still leaves the default
  // restored.
  if (Status s = writeFileAtomically(m_folders.mimeAppsFile(), list.bytes()); !s)
    return Failure{1, s.errorMessage()};

  // The desktop file goes only when it is the one this program wrote.
  const QString desktopFile = m_folders.applicationsFolder() + u'/' + QLatin1String(kDesktopFileName);
  // A failed read, or content made for a different program path, leaves the file where it is.
  if (Result<QByteArray> mine = readWholeFile(desktopFile);
      mine && mine.value() == desktopFileContents(m_programFile))
    if (!QFile::remove(desktopFile))
      return Failure{3, QStringLiteral("Cannot remove the file \"%1\".").arg(desktopFile)};
  return std::nullopt;
}

} // namespace orlavo
