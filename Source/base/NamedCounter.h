#pragma once

#include <QString>

namespace orlavo {

// A counter shared between processes under a name: a file holding the count in a folder
// of the user's runtime folder, changed under a file lock (base/ConverterProtocol.h, which
// the converter uses without Qt). The converter raises the counter when it has finished;
// the program reads it and takes the references back.
class NamedCounter {
public:
  // folder: where the counters live; empty: defaultFolder().
  explicit NamedCounter(QString name, QString folder = {});

  // Adds one reference; false when the counter file could not be written.
  bool add();
  // Takes one reference back; false when there was none.
  bool remove();
  int count() const;
  bool exists() const { return count() > 0; }

  // $ORLAVO_ATOM_FOLDER when set, else the runtime folder's "orlavo-atoms".
  static QString defaultFolder();

private:
  QString m_name;
  QString m_folder;
};

// The name of the counter the converter raises when it has finished.
inline constexpr char kConverterFinalizedAtom[] = "ORLAVO_CONVERTER_FINALIZED";

// The completion counter of one conversion: the common name followed by "." and the
// handle the converter was given, so that conversions running at once, in one program
// or in two, never read each other's. Only the handle's ASCII letters, digits, "-" and
// "_" are kept.
QString converterFinalizedAtom(const QString &handle);

} // namespace orlavo
