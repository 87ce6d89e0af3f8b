#pragma once

#include <QLatin1String>
#include <QString>

namespace orlavo {

// Gives a new control the name the language files, styles and tests find it by, and
// hands it back, so that it can be named where it is made.
template <class W> W *named(W *w, const QString &name) {
  w->setObjectName(name);
  return w;
}

template <class W> W *named(W *w, const char *name) {
  return named(w, QString(QLatin1String(name)));
}

} // namespace orlavo
