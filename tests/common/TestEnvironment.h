#pragma once

#include <QByteArray>
#include <QString>

namespace orlavo::test {

// Points HOME and the XDG folders at a fresh temporary folder so that no test
// touches the real user's files. Call before any QCoreApplication exists.
// Returns the new home folder; it is removed when the process ends.
QString isolateHome();

// Folder of the test fixtures (tests/data).
QString fixturePath(const QString &relative);

// Folder of the built executable, where the program data is copied.
QString runtimeDir();

// Writes the program's options file of the isolated home: `text`, as a returning user's
// (no first-start dialog), who is asked about the text-file association only when
// `checkAssociation`. False when the file cannot be written.
bool writeOptions(const QByteArray &text, bool checkAssociation = false);

} // namespace orlavo::test

// main() for QtTest widget tests: isolated home, offscreen platform.
#define ORLAVO_WIDGET_TEST_MAIN(TestObject)                                                                  \
  int main(int argc, char **argv) {                                                                          \
    orlavo::test::isolateHome();                                                                             \
    qputenv("QT_QPA_PLATFORM", "offscreen");                                                                 \
    QApplication app(argc, argv);                                                                            \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                                                 \
    TestObject tc;                                                                                           \
    QTEST_SET_MAIN_SOURCE_PATH                                                                               \
    return QTest::qExec(&tc, argc, argv);                                                                    \
  }
