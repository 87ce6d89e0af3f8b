#include "documents/DocumentSession.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

// Every setter signals a real change once, and a repeated value not at all, so that the
// caption and the save commands are redrawn exactly when something changed.
TEST(DocumentSession, SignalsOnlyRealChanges) {
  DocumentSession s;
  QSignalSpy name(&s, &DocumentSession::nameChanged);
  QSignalSpy modified(&s, &DocumentSession::modifiedChanged);
  QSignalSpy converted(&s, &DocumentSession::convertedChanged);
  QSignalSpy type(&s, &DocumentSession::openTypeChanged);

  s.setDocFileName(QStringLiteral("/home/u/a.txt"));
  s.setDocFileName(QStringLiteral("/home/u/a.txt"));
  s.setDocModified(true);
  s.setDocModified(true);
  s.setDocConverted(true);
  s.setDocConverted(true);
  s.setDocOpenExt(QStringLiteral("rtf"));
  s.setDocOpenExt(QStringLiteral("RTF")); // the same type in other letters
  s.setHtmlSourceMode(true);
  s.setHtmlSourceMode(true);

  ASSERT_EQ(name.count(), 1);
  EXPECT_EQ(name.at(0).at(0).toString(), QStringLiteral("/home/u/a.txt"));
  ASSERT_EQ(modified.count(), 1);
  EXPECT_TRUE(modified.at(0).at(0).toBool());
  EXPECT_EQ(converted.count(), 1);
  EXPECT_EQ(type.count(), 2);
  EXPECT_EQ(s.DocOpenExt(), QStringLiteral("RTF"));
}

TEST(DocumentSession, IdentityRestoredAfterAFailedOpening) {
  DocumentSession s;
  s.setDocFileName(QStringLiteral("/d/report.rtf"));
  s.setDocOpenExt(QStringLiteral("RTF"));
  s.setDocModified(true);
  const DocumentSession::Identity before = s.identity();

  // An opening sets the new name and type before it knows whether the file loads.
  s.setDocFileName(QStringLiteral("/d/broken.doc"));
  s.setDocOpenExt(QStringLiteral("DOC"));
  s.setDocConverted(true);
  s.setConvertedTextFile(QStringLiteral("/tmp/conv.txt"));

  QSignalSpy name(&s, &DocumentSession::nameChanged);
  QSignalSpy converted(&s, &DocumentSession::convertedChanged);
  s.restoreIdentity(before);
  EXPECT_EQ(s.identity(), before);
  EXPECT_TRUE(s.ConvertedTextFile().isEmpty());
  EXPECT_EQ(name.count(), 1);
  EXPECT_EQ(converted.count(), 1);
  // The unsaved changes are not part of what an opening replaces.
  EXPECT_TRUE(s.DocModified());
}

TEST(DocumentSession, ResetToUntitledForgetsTheFile) {
  DocumentSession s;
  s.setDocFileName(QStringLiteral("/d/page.html"));
  s.setDocOpenExt(QStringLiteral("HTML"));
  s.setHtmlSourceMode(true);
  s.setDocConverted(true);
  s.setConvertedTextFile(QStringLiteral("/tmp/conv.txt"));
  s.setDocModified(true);
  QSignalSpy modified(&s, &DocumentSession::modifiedChanged);

  s.resetToUntitled(QStringLiteral("Sans titre"));
  EXPECT_EQ(s.DocFileName(), QStringLiteral("Sans titre"));
  EXPECT_EQ(s.DocOpenExt(), QStringLiteral("TXT"));
  EXPECT_FALSE(s.HtmlSourceMode());
  EXPECT_FALSE(s.DocConverted());
  EXPECT_FALSE(s.DocModified());
  EXPECT_TRUE(s.ConvertedTextFile().isEmpty());
  ASSERT_EQ(modified.count(), 1);
  EXPECT_FALSE(modified.at(0).at(0).toBool());
}

} // namespace
} // namespace orlavo
