#pragma once

#include "base/Result.h"
#include "documents/ConversionJob.h"
#include "platform/HttpClient.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QFile;
class QTemporaryDir;

namespace orlavo {

// The manifest every bundle of the converter carries, in the format of sha256sum.
inline constexpr char kPluginManifest[] = "SHA256SUMS";

struct ManifestEntry {
  QString file;
  QByteArray sha256; // lower-case hexadecimal
};
// The entries of a manifest: "HASH  NAME" or "HASH *NAME" a line. Refused: a malformed
// line, a name that is not a plain file name (a folder, "..", an absolute path), a name
// twice, and a manifest that leaves out one of the converter files.
Result<QList<ManifestEntry>> parseManifest(const QByteArray &text);

// Where the bundle is fetched from when the options name no address: the "Plugin"
// folder beside the program, as a file: address.
QUrl defaultPluginAddress(const QString &programFolder);
// The address of one file of the bundle at base (with or without a trailing "/").
QUrl pluginFileAddress(const QUrl &base, const QString &file);

// The progress line: pattern (with %d and %s in the order number, count, written size,
// total size, percent) filled in; the sizes in kilobytes through sizePattern (one %d),
// rounded half to even. An unknown total gives 0 percent.
QString pluginProgressText(const QString &pattern, const QString &sizePattern, int fileNumber, int fileCount,
                           qint64 written, qint64 total);

// Fetches the bundle's manifest and then each file it lists, checks each file against
// its hash and puts them into the data folder only when all of them arrived whole: a
// failure at any point leaves the data folder as it was. The files arrive in a hidden
// folder inside the data folder, so that putting them in place is a rename.
class ConverterPluginInstaller : public QObject {
  Q_OBJECT
public:
  ConverterPluginInstaller(QUrl address, QString dataFolder, QObject *parent = nullptr);
  ~ConverterPluginInstaller() override;

  void start();
  bool running() const { return m_transfer != nullptr; }
  // Larger files are refused as they arrive.
  qint64 maxFileBytes = 64LL * 1024 * 1024;

Q_SIGNALS:
  // fileNumber counts from 1 over the files of the manifest.
  void progress(int fileNumber, int fileCount, qint64 written, qint64 total);
  // Once, at the end; error (empty on success) names the file and the reason.
  void finished(bool installed, const QString &error);

private:
  void fetch(const QUrl &url, const QString &into);
  void received();
  void fetched();
  void manifestArrived();
  void fetchNext();
  Status putInPlace();
  void fail(const QString &message);

  QUrl m_address;
  QString m_dataFolder;
  std::unique_ptr<HttpClient> m_network; // made at the first start
  std::unique_ptr<QTemporaryDir> m_staging;
  std::unique_ptr<QFile> m_file;
  std::unique_ptr<HttpTransfer> m_transfer;
  QCryptographicHash m_hash{QCryptographicHash::Sha256};
  QList<ManifestEntry> m_entries;
  int m_current = -1; // the entry being fetched; -1: the manifest
  qint64 m_written = 0;
  bool m_ended = false;
};

} // namespace orlavo
