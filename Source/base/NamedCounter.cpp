/*
 * Passes counter operations through to the converter protocol, turning the folder and name into
 * local-encoded std::strings at each call. Nothing is cached: each count is read from the
 * converter's files afresh.
 */
#include "base/NamedCounter.h"

#include "base/ConverterProtocol.h"

#include <QFile>

namespace orlavo {

namespace {

std::string local(const QString &s) {
  return QFile::encodeName(s).toStdString();
}

} // namespace

NamedCounter::NamedCounter(QString name, QString folder)
    : m_name(std::move(name)), m_folder(std::move(folder)) {
  // An empty folder is replaced once, here, so every later call uses the same folder.
  if (m_folder.isEmpty())
    m_folder = defaultFolder();
}

QString NamedCounter::defaultFolder() {
  return QFile::decodeName(QByteArray::fromStdString(converter::counterFolder()));
}

bool NamedCounter::add() {
  return converter::addToCounter(local(m_folder), local(m_name));
}

bool NamedCounter::remove() {
  return converter::removeFromCounter(local(m_folder), local(m_name));
}

int NamedCounter::count() const {
  return converter::counterValue(local(m_folder), local(m_name));
}

// The handle goes over as UTF-8, and finalizedCounterName() builds the name from it.
QString converterFinalizedAtom(const QString &handle) {
  return QString::fromStdString(converter::finalizedCounterName(handle.toStdString()));
}

} // namespace orlavo
