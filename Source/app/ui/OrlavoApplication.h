#pragma once

#include <QApplication>

#include <functional>

namespace orlavo {

// The application object. An exception that escapes any handler ends here and goes to
// the general error handler instead of ending the program.
class OrlavoApplication : public QApplication {
public:
  OrlavoApplication(int &argc, char **argv);
  bool notify(QObject *receiver, QEvent *event) override;

  void setErrorHandler(std::function<void(const QString &)> handler) { m_handler = std::move(handler); }
  // Runs the handler (or prints to standard error when none is set).
  void reportError(const QString &message);

private:
  std::function<void(const QString &)> m_handler;
  bool m_reporting = false;
};

} // namespace orlavo
