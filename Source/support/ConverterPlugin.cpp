/*
 * Downloads a converter bundle in two stages and installs it only when every file checks out.
 * start() prepares a hidden staging folder inside the data folder and fetches the sha256sum-style
 * manifest. For each transfer, received() caps the size, writes each piece and hashes it, and
 * fetched() checks that the download is complete. fetched() then either parses the manifest or
 * compares the file's hash and moves on through fetchNext(). Once the last entry passes,
 * putInPlace() renames the staged files into the data folder and undoes its own work on failure.
 * fail() is the single error exit, and m_ended turns later callbacks into no-ops so finished is
 * emitted once.
 */
#include "support/ConverterPlugin.h"

#include "base/Rounding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>

namespace orlavo {

namespace {

// A manifest name must stay inside the bundle folder: not empty, not "." or "..", no separator of
// either kind and no NUL, so data.filePath(name) cannot point outside the data folder.
bool plainFileName(const QString &name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
         !name.contains(QChar(0));
}

} // namespace

Result<QList<ManifestEntry>> parseManifest(const QByteArray &text) {
  // Group 1 is the 64 hex digits of a SHA-256. Then come one space and either a space or a '*',
  // the two forms sha256sum writes, then the name, which may itself hold spaces: "<64 hex>
  // *conv.so" gives the file "conv.so".
  static const QRegularExpression line(QStringLiteral("^([0-9A-Fa-f]{64}) [ *](.+)$"));
  QList<ManifestEntry> entries;
  QStringList seen;
  // Blank lines are counted too, so the number in an error is the line as it stands in the file.
  int number = 0;
  for (const QByteArray &raw : text.split('\n')) {
    ++number;
    // Dropping CR lets manifests written with CR LF line ends match the pattern.
    const QString l = QString::fromUtf8(raw).remove(u'\r');
    if (l.trimmed().isEmpty())
      continue;
    const QRegularExpressionMatch m = line.match(l);
    if (!m.hasMatch())
      return Error{QStringLiteral("The plug-in's list of files is damaged (line %1).").arg(number)};
    const QString file = m.captured(2);
    if (!plainFileName(file))
      return Error{QStringLiteral("The plug-in's list of files names \"%1\", which is not a file of its own "
                                  "folder; nothing was installed.")
                       .arg(file)};
    if (seen.contains(file))
      return Error{QStringLiteral("The plug-in's list of files names \"%1\" twice.").arg(file)};
    seen << file;
    // The hash is lower-cased so that it compares equal to the lower-case output of toHex() in
    // fetched(), whatever case the manifest used.
    entries.append({file, m.captured(1).toLower().toLatin1()});
  }
  // Every name in converterFiles() must appear, but the manifest may list more; those extra files
  // are fetched and installed as well.
  for (const QString &needed : converterFiles())
    if (!seen.contains(needed))
      return Error{QStringLiteral("The plug-in lacks the file \"%1\".").arg(needed)};
  return entries;
}

QUrl defaultPluginAddress(const QString &programFolder) {
  return QUrl::fromLocalFile(QDir(programFolder).filePath(QStringLiteral("Plugin")) + u'/');
}

QUrl pluginFileAddress(const QUrl &base, const QString &file) {
  QUrl folder = base;
  // Without the trailing '/', resolving would replace the last path segment, so ".../Plugin" with
  // "x" would give ".../x". The name is percent-encoded so that '#', '?' or spaces stay part of
  // the path.
  if (!folder.path().endsWith(u'/'))
    folder.setPath(folder.path() + u'/');
  return folder.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(file))));
}

namespace {

// The system's reason for the last failed call; QFile's own text is "Unknown error"
// when a buffered write fails at its flush.
QString writeFailure(const QFile &file) {
  // errno is read first, before anything can change it. Callers clear it just before write() or
  // flush(), so a nonzero value belongs to that call.
  const int error = errno;
  return QStringLiteral("Cannot write file \"%1\": %2")
      .arg(file.fileName(), error != 0 ? qt_error_string(error) : file.errorString());
}

qint64 kilobytes(qint64 bytes) {
  // 1536 bytes is 1.5 KiB and gives 2; 2560 bytes is 2.5 KiB and also gives 2.
  return roundHalfEvenRatio(bytes, 1024);
}

// Fills %d and %s in order; "%%" is a percent sign.
QString fillIn(const QString &pattern, const QStringList &values) {
  // A '%' followed by d or s takes the next value whatever its kind. Once the values run out,
  // further %d or %s are copied literally, as is a lone '%' at the end. "%d of %d" with {"2","5"}
  // gives "2 of 5".
  QString out;
  qsizetype next = 0;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size()) {
      const QChar c = pattern[i + 1];
      if (c == u'%') {
        out += u'%';
        ++i;
        continue;
      }
      if ((c == u'd' || c == u's') && next < values.size()) {
        out += values[next++];
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

} // namespace

QString pluginProgressText(const QString &pattern, const QString &sizePattern, int fileNumber, int fileCount,
                           qint64 written, qint64 total) {
  const QString size = fillIn(sizePattern, {QString::number(kilobytes(written))});
  // An unknown total, negative from contentLength(), is shown as 0. The percent is clamped because
  // written can pass a wrong total: 512 of 2048 gives 25.
  const QString all = fillIn(sizePattern, {QString::number(kilobytes(std::max<qint64>(total, 0)))});
  const qint64 percent = total > 0 ? std::clamp<qint64>(written * 100 / total, 0, 100) : 0;
  return fillIn(pattern, {QString::number(fileNumber), QString::number(fileCount), size, all,
                          QString::number(percent)});
}

ConverterPluginInstaller::ConverterPluginInstaller(QUrl address, QString dataFolder, QObject *parent)
    : QObject(parent), m_address(std::move(address)), m_dataFolder(std::move(dataFolder)) {}

ConverterPluginInstaller::~ConverterPluginInstaller() = default;

void ConverterPluginInstaller::start() {
  // A second start() while a transfer runs is ignored; m_current -1 marks the manifest stage.
  if (running())
    return;
  m_ended = false;
  m_entries.clear();
  m_current = -1;
  if (!QDir().mkpath(m_dataFolder)) {
    fail(QStringLiteral("Cannot create the folder \"%1\".").arg(m_dataFolder));
    return;
  }
  // Hidden, and in the data folder itself, so that putting the files in place is a rename.
  m_staging = std::make_unique<QTemporaryDir>(QDir(m_dataFolder).filePath(QStringLiteral(".plugin-XXXXXX")));
  if (!m_staging->isValid()) {
    fail(QStringLiteral("Cannot write in the folder \"%1\": %2").arg(m_dataFolder, m_staging->errorString()));
    return;
  }
  if (Status network = HttpClient::ensure(m_network); !network) {
    fail(network.errorMessage());
    return;
  }
  // The manifest goes into staging under its own name; because m_current is still -1, fetched()
  // hands it to manifestArrived().
  fetch(pluginFileAddress(m_address, QString::fromLatin1(kPluginManifest)),
        m_staging->filePath(QString::fromLatin1(kPluginManifest)));
}

void ConverterPluginInstaller::fetch(const QUrl &url, const QString &into) {
  // Each fetch truncates a fresh file and restarts the hash and the byte count, so the hash covers
  // this file alone.
  m_file = std::make_unique<QFile>(into);
  if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    fail(QStringLiteral("Cannot write file \"%1\": %2").arg(into, m_file->errorString()));
    return;
  }
  m_hash.reset();
  m_written = 0;
  HttpRequest request;
  request.url = url;
  HttpHandlers handlers;
  handlers.readyRead = [this] { received(); };
  handlers.finished = [this] { fetched(); };
  m_transfer = m_network->start(request, std::move(handlers));
}

void ConverterPluginInstaller::received() {
  if (!m_transfer || m_ended)
    return;
  const QByteArray piece = m_transfer->read();
  // The limit is checked before the piece is written, so an oversized file fails on the first
  // piece that crosses it.
  if (m_written + piece.size() > maxFileBytes) {
    fail(QStringLiteral("The file \"%1\" at %2 is larger than a plug-in file can be.")
             .arg(QFileInfo(m_file->fileName()).fileName(), m_transfer->url().toDisplayString()));
    return;
  }
  errno = 0;
  if (m_file->write(piece) != piece.size()) {
    fail(writeFailure(*m_file));
    return;
  }
  m_hash.addData(piece);
  m_written += piece.size();
  // The manifest reports no progress; the total may be unknown.
  if (m_current >= 0)
    Q_EMIT progress(m_current + 1, int(m_entries.size()), m_written, m_transfer->contentLength());
}

void ConverterPluginInstaller::fetched() {
  if (!m_transfer || m_ended)
    return;
  // Any data still unread is drained before completeness is judged. Draining can itself fail,
  // hence the second m_ended check.
  received();
  if (m_ended)
    return;
  // Moving the transfer out makes running() false from here on; it is destroyed when this function
  // returns.
  const std::unique_ptr<HttpTransfer> transfer = std::move(m_transfer);
  if (transfer->ending() != HttpTransfer::Ending::Complete) {
    fail(QStringLiteral("Cannot fetch %1: %2")
             .arg(transfer->url().toDisplayString(), transfer->errorString()));
    return;
  }
  const qint64 expected = transfer->contentLength();
  // This check applies only when the server gave a length. Otherwise only the hash check below
  // catches a short plug-in file, and the manifest has no hash.
  if (expected > 0 && m_written != expected) {
    fail(QStringLiteral("The download of %1 stopped after %2 of %3 bytes.")
             .arg(transfer->url().toDisplayString())
             .arg(m_written)
             .arg(expected));
    return;
  }
  errno = 0;
  // Flushing before close() makes buffered write errors come out here, where they can be reported.
  if (!m_file->flush()) {
    fail(writeFailure(*m_file));
    return;
  }
  m_file->close();
  if (m_current < 0) {
    manifestArrived();
    return;
  }
  const ManifestEntry &entry = m_entries[m_current];
  if (m_hash.result().toHex() != entry.sha256) {
    fail(QStringLiteral("The file \"%1\" does not match the plug-in's checksum; nothing was installed.")
             .arg(entry.file));
    return;
  }
  // The plug-in's files are programs and a library: readable and runnable by everyone.
  m_file->setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  fetchNext();
}

void ConverterPluginInstaller::manifestArrived() {
  QFile manifest(m_file->fileName());
  if (!manifest.open(QIODevice::ReadOnly)) {
    fail(QStringLiteral("Cannot read file \"%1\": %2").arg(manifest.fileName(), manifest.errorString()));
    return;
  }
  Result<QList<ManifestEntry>> entries = parseManifest(manifest.readAll());
  if (!entries) {
    fail(entries.errorMessage());
    return;
  }
  m_entries = std::move(entries).value();
  fetchNext();
}

void ConverterPluginInstaller::fetchNext() {
  // When m_current reaches the number of entries, every file has been fetched and checked.
  ++m_current;
  if (m_current < m_entries.size()) {
    const QString file = m_entries[m_current].file;
    Q_EMIT progress(m_current + 1, int(m_entries.size()), 0, 0);
    // The "new-" prefix keeps staged files apart from the "old-" copies of files moved aside and
    // from the manifest.
    fetch(pluginFileAddress(m_address, file), m_staging->filePath(QStringLiteral("new-") + file));
    return;
  }
  const Status placed = putInPlace();
  // Resetting staging deletes the "old-" copies once everything is placed. m_ended is set before
  // the signal so that no late callback acts.
  m_staging.reset();
  m_ended = true;
  Q_EMIT finished(placed.ok(), placed ? QString() : placed.errorMessage());
}

// Moves every checked file into the data folder. A file already there is moved aside
// first and put back when a later one cannot be placed, so that the data folder holds
// either the whole new plug-in or what it held before.
Status ConverterPluginInstaller::putInPlace() {
  const QDir data(m_dataFolder);
  QStringList placed;
  QStringList keptAside;
  // Placed files are removed before the moved-aside ones are renamed back, because each placed
  // file occupies the name its old copy must return to.
  auto undo = [&] {
    for (const QString &file : placed)
      QFile::remove(data.filePath(file));
    for (const QString &file : keptAside)
      QFile::rename(m_staging->filePath(QStringLiteral("old-") + file), data.filePath(file));
  };
  for (const ManifestEntry &entry : m_entries) {
    const QString target = data.filePath(entry.file);
    QFileInfo existing(target);
    // isSymLink() also catches a dangling link, for which exists() is false; the link itself is
    // moved aside, not its target.
    if (existing.exists() || existing.isSymLink()) {
      if (existing.isDir()) {
        undo();
        return Error{
            QStringLiteral("Cannot install \"%1\": a folder of that name is in the way.").arg(target)};
      }
      QFile old(target);
      if (!old.rename(m_staging->filePath(QStringLiteral("old-") + entry.file))) {
        undo();
        return Error{QStringLiteral("Cannot replace file \"%1\": %2").arg(target, old.errorString())};
      }
      keptAside << entry.file;
    }
    QFile fresh(m_staging->filePath(QStringLiteral("new-") + entry.file));
    if (!fresh.rename(target)) {
      undo();
      return Error{QStringLiteral("Cannot write file \"%1\": %2").arg(target, fresh.errorString())};
    }
    placed << entry.file;
  }
  return {};
}

// fail() acts only once: it drops the transfer, closes and drops the file, and deletes staging
// with all it holds. The data folder is untouched, since only putInPlace() writes there and it
// undoes itself.
void ConverterPluginInstaller::fail(const QString &message) {
  if (m_ended)
    return;
  m_ended = true;
  m_transfer.reset();
  if (m_file)
    m_file->close();
  m_file.reset();
  m_staging.reset();
  Q_EMIT finished(false, message);
}

} // namespace orlavo
