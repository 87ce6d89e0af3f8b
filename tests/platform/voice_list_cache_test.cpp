#include "platform/VoiceListCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace orlavo {
namespace {

SpVoiceToken voice(const QString &id, const QString &language) {
  SpVoiceToken token;
  token.id = id;
  token.description = id.toUpper();
  token.attributes = {{QStringLiteral("Name"), token.description}, {QStringLiteral("Language"), language}};
  return token;
}

// A voice folder whose time is an hour back, so that a change made just after the list
// is kept shows whatever the file system's clock tick.
class VoiceListCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("voices/en")));
    for (const char *folder : {"voices", "voices/en"}) {
      timespec times[2];
      times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - 3600;
      times[0].tv_nsec = times[1].tv_nsec = 0;
      ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path(folder)).constData(), times, 0), 0);
    }
  }
  QString path(const char *relative) const { return dir.filePath(QString::fromLatin1(relative)); }
  VoiceListCache::Saved listed() const {
    return {{voice(QStringLiteral("en"), QStringLiteral("en")),
             voice(QStringLiteral("de"), QStringLiteral("de"))},
            FolderTreeStamp::of({path("voices")})};
  }
  QByteArray fileBytes() const {
    QFile f(cacheFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void writeFile(const QByteArray &bytes) const {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cacheFile).absolutePath()));
    QFile f(cacheFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  QTemporaryDir dir;
  QString cacheFile = dir.filePath(QStringLiteral("cache/orlavo/voices-test.cache"));
  const QString engine = QStringLiteral("Engine 1.0 /data");
};

TEST_F(VoiceListCacheTest, TheListKeptIsTheListTakenWhileNothingChanged) {
  const VoiceListCache cache(cacheFile);
  EXPECT_FALSE(cache.load(engine)) << "nothing kept yet";
  ASSERT_TRUE(cache.save(engine, listed())) << "the folder is made";
  const std::optional<VoiceListCache::Saved> loaded = cache.load(engine);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->voices, listed().voices);
  EXPECT_TRUE(loaded->stamp.stillCurrent());

  EXPECT_FALSE(cache.load(QStringLiteral("Engine 1.1 /data"))) << "another version of the engine";
  // A voice installed since: the folders changed, the list kept is stale.
  QFile added(path("voices/en/en-gb"));
  ASSERT_TRUE(added.open(QIODevice::WriteOnly));
  added.close();
  EXPECT_FALSE(cache.load(engine));
}

TEST_F(VoiceListCacheTest, AFileThatIsNotAKeptListIsIgnored) {
  const VoiceListCache cache(cacheFile);
  ASSERT_TRUE(cache.save(engine, listed()));
  const QByteArray good = fileBytes();
  ASSERT_FALSE(good.isEmpty());
  // The voice count follows the header (two numbers), the engine's name (UTF-16 with its
  // length) and the stamp (bytes with their length): there, far more voices than the file
  // holds.
  const qsizetype countAt = 8 + 4 + 2 * engine.size() + 4 + listed().stamp.toBytes().size();
  ASSERT_EQ(good.mid(countAt, 4), QByteArray("\0\0\0\2", 4));
  QByteArray huge = good;
  huge.replace(countAt, 4, QByteArray("\x7f\xff\xff\xff", 4));
  const std::pair<const char *, QByteArray> broken[] = {
      {"empty", QByteArray()},
      {"cut short", good.left(good.size() - 5)},
      {"cut in the header", good.left(6)},
      {"something after the list", good + "x"},
      {"another file's start", QByteArray("ID3") + good.mid(3)},
      {"a count beyond the file", huge},
  };
  for (const auto &[what, bytes] : broken) {
    SCOPED_TRACE(what);
    writeFile(bytes);
    EXPECT_FALSE(cache.load(engine));
  }
  // A good list written over a broken file is taken again.
  ASSERT_TRUE(cache.save(engine, listed()));
  EXPECT_TRUE(cache.load(engine));
}

TEST_F(VoiceListCacheTest, WhereNoFileCanBeSavingIsRefusedAndLeavesNothing) {
  // The cache folder's place taken by a file.
  writeFile("x");
  EXPECT_FALSE(VoiceListCache(cacheFile + QStringLiteral("/inside")).save(engine, listed()));
  // The file's place taken by a folder: nothing is written beside it.
  const QString folder = QFileInfo(cacheFile).absolutePath();
  ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("taken.cache")));
  EXPECT_FALSE(VoiceListCache(folder + QStringLiteral("/taken.cache")).save(engine, listed()));
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({QStringLiteral("taken.cache"), QStringLiteral("voices-test.cache")}));
  EXPECT_FALSE(VoiceListCache(QString()).save(engine, listed())) << "no cache folder at all";
}

} // namespace
} // namespace orlavo
