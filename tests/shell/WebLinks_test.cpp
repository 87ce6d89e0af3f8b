/*
 * Checks that web links are looked up by key and section in a URL table file and handed to the
 * desktop's URL handlers, and that with the key flag false the given text itself is opened as the
 * address. A fixture writes a small table into a temporary folder and installs a catcher for the
 * http, https, mailto and file schemes, so every open lands in a list instead of launching
 * anything. A last test reads the table shipped with the program and checks that each key it needs
 * holds an https or mailto address.
 */
#include "shell/WebLinks.h"

#include "TestEnvironment.h"
#include "base/FileIo.h"
#include "base/ProfileIni.h"

#include <QDesktopServices>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "OutcomeChecks.h"

using namespace orlavo;
using orlavo::test::succeeded;

namespace {

// Takes the place of the desktop's handlers so that nothing is launched.
class UrlCatcher : public QObject {
  Q_OBJECT
public:
  UrlCatcher() {
    // Registers this object's open slot by name for each scheme; the destructor unregisters them
    // again, so no handler points at a destroyed catcher.
    for (const char *scheme : kSchemes)
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
  }
  ~UrlCatcher() override {
    for (const char *scheme : kSchemes)
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  QList<QUrl> opened;

public Q_SLOTS:
  void open(const QUrl &url) { opened << url; }

private:
  static constexpr const char *kSchemes[] = {"http", "https", "mailto", "file"};
};

class WebLinksTest : public ::testing::Test {
protected:
  // Writes the table with CRLF line ends and two sections; the ProductPage value carries a query
  // with & so the test can show it reaches the handler intact.
  void SetUp() override {
    EXPECT_TRUE(succeeded(
        writeFileAtomically(dir.filePath("urls.olf"),
                            "[URLs]\r\nProductPage=https://example.org/orlavo?a=1&b=2\r\n"
                            "SupportEmail=mailto:help@example.org\r\n"
                            "[AdditionalVoices]\r\nAmerican English=https://example.org/voices/us\r\n")));
  }
  QTemporaryDir dir;
  // Members are built in declaration order: the folder exists before the table takes a path in it,
  // but the file itself is written only later, in SetUp.
  UrlTable table{dir.filePath("urls.olf")};
  UrlCatcher catcher;
};

TEST_F(WebLinksTest, LooksUpKeysAndOpensThem) {
  OpenWebLink(table, "ProductPage", true);
  // The fourth argument names the section; SupportEmail below is found without it, in [URLs].
  OpenWebLink(table, "American English", true, "AdditionalVoices");
  OpenWebLink(table, "SupportEmail", true);
  ASSERT_EQ(catcher.opened.size(), 3);
  EXPECT_EQ(catcher.opened[0].toString(), "https://example.org/orlavo?a=1&b=2");
  EXPECT_EQ(catcher.opened[1].toString(), "https://example.org/voices/us");
  EXPECT_EQ(catcher.opened[2].toString(), "mailto:help@example.org");
}

TEST_F(WebLinksTest, DocumentAddressesPassUnchanged) {
  // Each address holds characters that a shell or HTML would read specially; with the key flag
  // false they must reach the handler exactly as QUrl parses them.
  const QString addresses[] = {
      "https://example.org/a?x=1&y=2;touch /tmp/pwned|cat $(id)`ls`",
      "http://example.org/%22quoted%22&amp",
      "mailto:someone@example.org?subject=a&body=b",
  };
  for (const QString &a : addresses)
    OpenWebLink(table, a, false);
  ASSERT_EQ(catcher.opened.size(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(catcher.opened[i].toString(QUrl::FullyDecoded),
              QUrl(addresses[i]).toString(QUrl::FullyDecoded));
  // The decoded query still holds every shell character verbatim.
  EXPECT_EQ(catcher.opened[0].query(QUrl::FullyDecoded), "x=1&y=2;touch /tmp/pwned|cat $(id)`ls`");
}

TEST_F(WebLinksTest, MissingKeySectionOrFileGivesEmptyAddress) {
  EXPECT_EQ(resolveWebLink(table, "NoSuchKey", true), "");
  EXPECT_EQ(resolveWebLink(table, "ProductPage", true, "Nowhere"), "");
  // A table whose file does not exist answers empty, like an unknown key or section.
  EXPECT_EQ(resolveWebLink(UrlTable(dir.filePath("missing.olf")), "ProductPage", true), "");
  // An empty address opens nothing at all.
  OpenWebLink(table, "NoSuchKey", true);
  EXPECT_TRUE(catcher.opened.isEmpty());
}

// The shipped table holds every key the program reads, each a secure web or mail address.
TEST(ShippedUrlTable, HoldsEveryKey) {
  // fileIn builds the table's path from a folder that ends in a slash.
  const QString file = UrlTable::fileIn(orlavo::test::runtimeDir() + "/");
  ASSERT_TRUE(QFile::exists(file));
  const UrlTable shipped(file);
  for (const char *key : {"CompanyPage", "ProductPage", "VoicesPage", "CepstralVoicesPage", "LanguagesPage",
                          "MP3ConverterPage", "WMAConverterPage", "DocHtmlPdfPluginAuthor"})
    EXPECT_TRUE(shipped.address("URLs", QString::fromLatin1(key)).startsWith("https://")) << key;
  for (const char *key : {"SupportEmail", "ManagerEmail"})
    EXPECT_TRUE(shipped.address("URLs", QString::fromLatin1(key)).startsWith("mailto:")) << key;
  for (const char *language : {"American English", "British English", "French", "Spanish", "German",
                               "Italian", "Dutch", "Portuguese", "Japanese", "Korean", "Russian"})
    EXPECT_TRUE(shipped.address("AdditionalVoices", QString::fromLatin1(language)).startsWith("https://"))
        << language;
}

} // namespace

#include "WebLinks_test.moc"
