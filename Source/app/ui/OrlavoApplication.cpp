#include "app/ui/OrlavoApplication.h"

#include "widgets/AppStyle.h"

#include <QDebug>

#include <exception>

namespace orlavo {

OrlavoApplication::OrlavoApplication(int &argc, char **argv) : QApplication(argc, argv) {
  AppStyle::install();
}

bool OrlavoApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception &e) {
    reportError(QString::fromUtf8(e.what()));
  }
  return false;
}

void OrlavoApplication::reportError(const QString &message) {
  // An error raised while its own box is up is logged to standard error only.
  if (m_reporting || !m_handler) {
    qWarning().noquote() << message;
    return;
  }
  m_reporting = true;
  m_handler(message);
  m_reporting = false;
}

} // namespace orlavo
