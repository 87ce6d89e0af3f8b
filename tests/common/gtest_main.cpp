#include "TestEnvironment.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// Logic tests run with a QGuiApplication (event loop, timers) and an isolated home.
int main(int argc, char **argv) {
  orlavo::test::isolateHome();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
