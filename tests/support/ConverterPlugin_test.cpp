/*
 * Tests the converter plugin installer and the helpers around it: parsing a manifest in sha256sum
 * format, the progress text, the check that a converter is installed, and full installations from
 * a local folder, from a small HTTP server and from the bundle the build ships. Each installation
 * test writes a bundle and its SHA256SUMS manifest into the temporary source folder, or serves
 * them over HTTP. It then runs ConverterPluginInstaller through install() until finished, and
 * inspects the data folder under the temporary home. Failure cases check two things: that the
 * message names the offending file or path, and that the data folder is left exactly as it was.
 */
#include "support/ConverterPlugin.h"

#include "FileFaults.h"
#include "FileFixtures.h"
#include "documents/ConversionJob.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

// Returns the lowercase hex digest, 64 characters for SHA-256, which is the form a manifest line
// carries.
QByteArray sha256(const QByteArray &bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The files of a bundle, by name.
using Bundle = QList<std::pair<QString, QByteArray>>;

// Three files of fixed sizes (3000, 5000 and 2000 bytes, 10000 in all), each filled with a single
// repeated byte.
Bundle fakeBundle() {
  return {{QStringLiteral("doc2txt"), QByteArray(3000, 'd')},
          {QStringLiteral("libconvf.so"), QByteArray(5000, 'l')},
          {QStringLiteral("conv_f"), QByteArray(2000, 'c')}};
}

// Builds sha256sum's text layout: digest, two spaces, name, newline, one line per file in bundle
// order. Given an altered copy of a bundle, it lists hashes that the real files will not match.
QByteArray manifestOf(const Bundle &files) {
  QByteArray m;
  for (const auto &[name, bytes] : files)
    m += sha256(bytes) + "  " + name.toUtf8() + '\n';
  return m;
}

// A web server on 127.0.0.1 that serves fixed answers by path: the status, the body,
// and how much of the body is sent before the connection is dropped (-1: all of it).
class TinyHttpServer {
public:
  // With sendOnly at 0 or more, Content-Length still announces the whole body, so the client sees
  // the connection close before the body is complete.
  struct Answer {
    int status = 200;
    QByteArray body;
    qsizetype sendOnly = -1;
  };
  TinyHttpServer() {
    EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    // The socket is the context object of its readyRead handler, so the handler goes away with the
    // socket.
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
      while (QTcpSocket *s = m_server.nextPendingConnection())
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
    });
  }
  // The base ends in "/plugin/" so file names resolve beneath it, and keys in answers must
  // therefore begin with "/plugin/".
  QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/plugin/").arg(m_server.serverPort())); }
  QHash<QString, Answer> answers;

private:
  // Collects bytes per socket until the blank line that ends the headers, then takes the second
  // space-separated word of the request line as the path; request bodies are ignored. Unknown
  // paths get 404 "not here", and any status other than 200 is labelled "Not Found". The socket is
  // closed after the reply and deleted once it has disconnected.
  void answer(QTcpSocket *s) {
    m_request[s] += s->readAll();
    if (!m_request[s].contains("\r\n\r\n"))
      return;
    const QString path = QString::fromLatin1(m_request.take(s).split(' ').value(1));
    const Answer a = answers.value(path, Answer{404, "not here"});
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Not Found") +
                       "\r\nContent-Length: " + QByteArray::number(a.body.size()) +
                       "\r\nConnection: close\r\n\r\n";
    reply += a.sendOnly < 0 ? a.body : a.body.left(a.sendOnly);
    s->write(reply);
    s->disconnectFromHost();
    QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
  }
  QTcpServer m_server;
  QHash<QTcpSocket *, QByteArray> m_request;
};

// m_home holds the data folder and m_source the bundle folder; both temporary folders are removed
// when the test ends.
class ConverterPluginTest : public ::testing::Test {
protected:
  // The trailing slash lets tests append names directly, as in m_data + name.
  void SetUp() override { m_data = m_home.filePath(QStringLiteral("data/")); }

  // Writes the files and the manifest into m_source/Plugin/ and returns what defaultPluginAddress
  // gives for the source folder. Calling it again overwrites the same files, which the per-case
  // loop below relies on.
  QUrl writeBundle(const Bundle &files, const QByteArray &manifest) {
    QDir().mkpath(m_source.filePath(QStringLiteral("Plugin")));
    for (const auto &[name, bytes] : files)
      test::writeFile(m_source.filePath(QStringLiteral("Plugin/") + name), bytes);
    test::writeFile(m_source.filePath(QStringLiteral("Plugin/SHA256SUMS")), manifest);
    return defaultPluginAddress(m_source.path());
  }

  // Runs an installation to its end: the error, empty when it installed.
  QString install(const QUrl &address, std::optional<int> *progressCalls = nullptr) {
    // The spies are attached before start(), so a finished emitted during start() is caught as
    // well, and the isEmpty() check then skips the wait. A run that has not ended after 20000 ms
    // returns "did not end", which fails the comparisons instead of hanging.
    ConverterPluginInstaller installer(address, m_data);
    QSignalSpy done(&installer, &ConverterPluginInstaller::finished);
    QSignalSpy progress(&installer, &ConverterPluginInstaller::progress);
    installer.start();
    if (done.isEmpty() && !done.wait(20000))
      return QStringLiteral("did not end");
    if (progressCalls)
      *progressCalls = int(progress.count());
    EXPECT_EQ(done.count(), 1);
    // finished's first argument is read as success and its second as the message, so success maps
    // to an empty string and tests compare against QString().
    return done.first().at(0).toBool() ? QString() : done.first().at(1).toString();
  }

  // What the data folder holds, hidden entries included.
  QStringList dataEntries() const {
    // Sorted by name, so expected lists are alphabetical; with Hidden, leftover dot files would
    // also show up.
    return QDir(m_data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }

  QTemporaryDir m_home;
  QTemporaryDir m_source;
  QString m_data;
};

// The accepted text mixes the two-space and " *" separators, LF and CRLF line ends, a blank line
// and an uppercase digest. That digest comes back lowercase, and the extra README line still
// counts, giving 4 entries.
TEST(ConverterPluginManifest, AcceptsTheFormatOfSha256sumAndRefusesAnythingElse) {
  const QByteArray h(64, 'a');
  const QByteArray all = h + "  doc2txt\n" + h + " *libconvf.so\r\n" + h + "  conv_f\n";
  const Result<QList<ManifestEntry>> ok = parseManifest(all + "\n" + QByteArray(64, 'B') + "  README\n");
  ASSERT_TRUE(ok) << ok.errorMessage().toStdString();
  ASSERT_EQ(ok.value().size(), 4);
  EXPECT_EQ(ok.value()[1].file, QStringLiteral("libconvf.so"));
  EXPECT_EQ(ok.value()[3].sha256, QByteArray(64, 'b'));

  struct Case {
    QByteArray manifest;
    const char *named; // what the message must name
  };
  const Case refused[] = {
      {all + h + "  ../x\n", "../x"},     {all + h + "  /etc/x\n", "/etc/x"},
      {all + h + "  sub/x\n", "sub/x"},   {all + h + "  ..\n", ".."},
      {all + h + "  conv_f\n", "conv_f"}, {h + "  doc2txt\n" + h + "  conv_f\n", "libconvf.so"},
      {all + "1234  short\n", "line 4"},  {all + h + "conv_g\n", "line 4"},
  };
  for (const Case &c : refused) {
    const Result<QList<ManifestEntry>> r = parseManifest(c.manifest);
    ASSERT_FALSE(r) << c.manifest.toStdString();
    EXPECT_TRUE(r.errorMessage().contains(QString::fromUtf8(c.named))) << r.errorMessage().toStdString();
  }
}

// The sizes go through the "%d KB" pattern before being placed in the outer pattern: 100 KB of 200
// KB gives 50%.
TEST(ConverterPluginProgress, TellsFileCountSizesAndPercent) {
  const QString pattern = QStringLiteral("File %d of %d: %s of %s (%d%%)");
  EXPECT_EQ(pluginProgressText(pattern, QStringLiteral("%d KB"), 2, 3, 100 * 1024, 200 * 1024),
            QStringLiteral("File 2 of 3: 100 KB of 200 KB (50%)"));
  // Kilobytes round half to even; an unknown total gives no percentage.
  EXPECT_EQ(pluginProgressText(pattern, QStringLiteral("%d KB"), 1, 3, 1536, 2560),
            QStringLiteral("File 1 of 3: 2 KB of 2 KB (60%)"));
  // A total of -1 is shown as 0 KB with 0%.
  EXPECT_EQ(pluginProgressText(pattern, QStringLiteral("%d KB"), 3, 3, 4096, -1),
            QStringLiteral("File 3 of 3: 4 KB of 0 KB (0%)"));
}

// The check runs before each write, so the converter counts as installed only once the last of
// converterFiles() exists. The file contents do not matter.
TEST(ConverterPluginFiles, InstalledOnlyWhenEveryFileIsThere) {
  QTemporaryDir data;
  for (const QString &file : converterFiles()) {
    EXPECT_FALSE(IsConverterInstalled(data.path()));
    test::writeFile(data.filePath(file), "x");
  }
  EXPECT_TRUE(IsConverterInstalled(data.path()));
}

// NOTICE is listed and must be installed. "unlisted" sits in the source folder but not in the
// manifest, and must not be copied. Four files give at least 4 progress signals, and every
// installed file, NOTICE included, must be executable.
TEST_F(ConverterPluginTest, InstallsExactlyTheListedFilesRunnable) {
  Bundle files = fakeBundle();
  files.append({QStringLiteral("NOTICE"), "made here"});
  const QUrl address = writeBundle(files, manifestOf(files));
  test::writeFile(m_source.filePath(QStringLiteral("Plugin/unlisted")), "not in the manifest");
  std::optional<int> progressCalls;
  ASSERT_EQ(install(address, &progressCalls), QString());
  EXPECT_GE(progressCalls.value_or(0), 4);
  EXPECT_EQ(dataEntries(), (QStringList{QStringLiteral("NOTICE"), QStringLiteral("conv_f"),
                                        QStringLiteral("doc2txt"), QStringLiteral("libconvf.so")}));
  for (const auto &[name, bytes] : files) {
    EXPECT_EQ(test::readFile(m_data + name), bytes) << name.toStdString();
    EXPECT_TRUE(QFileInfo(m_data + name).isExecutable()) << name.toStdString();
  }
  EXPECT_TRUE(IsConverterInstalled(m_data));
}

// Whatever goes wrong, the data folder keeps what it held: here an older converter.
TEST_F(ConverterPluginTest, BadInputLeavesTheDataFolderAsItWas) {
  // The older conv_f must survive every failing case below unchanged.
  QDir().mkpath(m_data);
  test::writeFile(m_data + QStringLiteral("conv_f"), "older converter");
  const Bundle files = fakeBundle();
  struct Case {
    const char *what;
    QByteArray manifest;
    const char *message; // a part of the message
  };
  // One byte of libconvf.so is changed in a copy used only to write the manifest, so the real file
  // fails its check.
  Bundle wrong = files;
  wrong[1].second[10] = 'X';
  // sha256("x") only gives the extra lines a well-formed digest. In the last case "gone" is listed
  // but never written to the source folder.
  const Case cases[] = {
      {"hash mismatch", manifestOf(wrong), "\"libconvf.so\" does not match"},
      {"path outside the folder", manifestOf(files) + sha256("x") + "  ../x\n", "\"../x\""},
      {"absolute path", manifestOf(files) + sha256("x") + "  /etc/x\n", "\"/etc/x\""},
      {"a listed file missing", manifestOf(files) + sha256("x") + "  gone\n", "gone"},
  };
  for (const Case &c : cases) {
    const QUrl address = writeBundle(files, c.manifest);
    const QString error = install(address);
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << c.what << ": " << error.toStdString();
    EXPECT_EQ(dataEntries(), QStringList{QStringLiteral("conv_f")}) << c.what;
    EXPECT_EQ(test::readFile(m_data + QStringLiteral("conv_f")), QByteArray("older converter")) << c.what;
    // The data folder is m_home/data/, so "../x" taken from it would land at m_home/x.
    EXPECT_FALSE(QFile::exists(m_home.filePath(QStringLiteral("x")))) << c.what;
  }
  // A source folder that does not exist fails on its first fetch, the manifest, so the message
  // names SHA256SUMS.
  const QString missing = install(defaultPluginAddress(m_home.filePath(QStringLiteral("nowhere"))));
  EXPECT_TRUE(missing.contains(QStringLiteral("SHA256SUMS"))) << missing.toStdString();
  EXPECT_EQ(dataEntries(), QStringList{QStringLiteral("conv_f")});
}

TEST_F(ConverterPluginTest, AFolderThatCannotBeWrittenGivesItsReason) {
  const Bundle files = fakeBundle();
  const QUrl address = writeBundle(files, manifestOf(files));
  QDir().mkpath(m_data);
  {
    test::PermissionsBind asUser;
    // Owner read and execute only, so no file can be created in the folder. Write permission is
    // restored before the checks so the temporary folder can be removed.
    QFile::setPermissions(m_data, QFile::ReadOwner | QFile::ExeOwner);
    const QString error = install(address);
    QFile::setPermissions(m_data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // chopped(1) drops the trailing slash, so the folder matches as the message writes it.
    EXPECT_TRUE(error.contains(QStringLiteral("Cannot write")) && error.contains(m_data.chopped(1)))
        << error.toStdString();
  }
  EXPECT_TRUE(dataEntries().isEmpty());
  {
    // A 1024-byte limit is below the size of every bundle file (the smallest is 2000 bytes), so
    // each write fails with a "large" reason.
    test::FileSizeLimit full(1024);
    ASSERT_TRUE(full.active());
    const QString error = install(address);
    EXPECT_TRUE(error.contains(QStringLiteral("Cannot write file")) &&
                error.contains(QStringLiteral("large")))
        << error.toStdString();
  }
  EXPECT_TRUE(dataEntries().isEmpty());
}

// The downloads go through the network module, loaded when an installation starts: one
// that cannot be loaded ends the installation with the module's name and changes nothing;
// the next installation tries again.
TEST_F(ConverterPluginTest, AMissingNetworkModuleIsNamedAndInstallsNothing) {
  const Bundle files = fakeBundle();
  const QUrl address = writeBundle(files, manifestOf(files));
  // The variable points at a module file that does not exist under m_home. It is unset right
  // after, so the second install loads the usual module.
  const QString missing = m_home.filePath(QStringLiteral("orlavo_network.so"));
  qputenv("ORLAVO_NETWORK_MODULE", QFile::encodeName(missing));
  const QString error = install(address);
  qunsetenv("ORLAVO_NETWORK_MODULE");
  EXPECT_TRUE(error.contains(missing)) << error.toStdString();
  EXPECT_FALSE(IsConverterInstalled(m_data));
  EXPECT_TRUE(dataEntries().isEmpty());

  EXPECT_EQ(install(address), QString());
  EXPECT_TRUE(IsConverterInstalled(m_data));
}

// From a web server: a wrong checksum is refused, a server that answers 404 or stops
// half-way installs nothing, and the right bundle installs.
TEST_F(ConverterPluginTest, FromAWebServer) {
  TinyHttpServer server;
  const Bundle files = fakeBundle();
  // Each call replaces every answer, so one case's changes do not leak into the next.
  auto serve = [&](const Bundle &bundle, const QByteArray &manifest) {
    server.answers.clear();
    server.answers.insert(QStringLiteral("/plugin/SHA256SUMS"), {200, manifest, -1});
    for (const auto &[name, bytes] : bundle)
      server.answers.insert(QStringLiteral("/plugin/") + name, {200, bytes, -1});
  };
  Bundle tampered = files;
  // conv_f's content changes while the manifest still lists the original.
  tampered[2].second = "something else";
  serve(tampered, manifestOf(files));
  EXPECT_TRUE(install(server.base()).contains(QStringLiteral("\"conv_f\" does not match")));
  EXPECT_TRUE(dataEntries().isEmpty());

  serve(files, manifestOf(files));
  // Without its answer, libconvf.so gets the server's 404.
  server.answers.remove(QStringLiteral("/plugin/libconvf.so"));
  const QString notFound = install(server.base());
  EXPECT_TRUE(notFound.contains(QStringLiteral("libconvf.so"))) << notFound.toStdString();
  EXPECT_TRUE(dataEntries().isEmpty());

  serve(files, manifestOf(files));
  // doc2txt stops after 1000 of its 3000 bytes; any error message is accepted here.
  server.answers[QStringLiteral("/plugin/doc2txt")].sendOnly = 1000;
  EXPECT_FALSE(install(server.base()).isEmpty());
  EXPECT_TRUE(dataEntries().isEmpty());

  serve(files, manifestOf(files));
  EXPECT_EQ(install(server.base()), QString());
  EXPECT_TRUE(IsConverterInstalled(m_data));
}

// The bundle the build puts beside the program installs, and the converter it gives
// converts.
TEST_F(ConverterPluginTest, TheShippedBundleInstalls) {
  // ORLAVO_RUNTIME_DIR is a compile-time definition holding the folder the build fills.
  ASSERT_EQ(install(defaultPluginAddress(QString::fromUtf8(ORLAVO_RUNTIME_DIR))), QString());
  ASSERT_TRUE(IsConverterInstalled(m_data));
  const QString html = m_home.filePath(QStringLiteral("a.html"));
  test::writeFile(html, "<p>Installed and working</p>");
  QTemporaryDir atoms;
  // Set only for the length of the job and unset once it ends.
  qputenv("ORLAVO_ATOM_FOLDER", atoms.path().toLocal8Bit());
  // Runs the installed program, kConverterProgram under the data folder, on a one-paragraph HTML
  // file; the trimmed text output must be the paragraph's text.
  ConversionJob job(m_data + QString::fromLatin1(kConverterProgram), html,
                    m_home.filePath(QStringLiteral("a.txt")));
  QSignalSpy end(&job, &ConversionJob::finished);
  ASSERT_TRUE(job.start());
  ASSERT_TRUE(end.wait(20000));
  qunsetenv("ORLAVO_ATOM_FOLDER");
  EXPECT_EQ(job.outcome(), ConversionJob::Reported);
  EXPECT_EQ(test::readFile(m_home.filePath(QStringLiteral("a.txt"))).trimmed(),
            QByteArray("Installed and working"));
}

} // namespace
} // namespace orlavo
