#pragma once

#include <QString>
#include <QStringList>

namespace orlavo {

class TextAssociation;

// The last "-REG" or "-UNREG" among the arguments decides; a-z are compared as A-Z.
enum class AssociationSwitch { None, Register, Unregister };
AssociationSwitch associationSwitch(const QStringList &args);

// What the association check asks of the program around it.
class AssociationHost {
public:
  virtual ~AssociationHost() = default;
  // A Yes/No question with the question icon and the caption "Orlavo": the message
  // text of the given number, in the current language. Returns the button pressed.
  virtual int askQuestion(int messageNumber) = 0;
  virtual void writeLog(const QString &line) = 0;
  // A change the user asked for failed: the reason, in words the user can act on.
  virtual void reportFailure(const QString &message) = 0;
  // The association changed: whatever caches file types may look again.
  virtual void associationChanged() = 0;
};

// The start-up check of the text-file association and the "-REG"/"-UNREG" switches.
// The check flag lives in the options file, [Miscellaneous] Check_TXT_Extension.
class AssociationFlow {
public:
  AssociationFlow(TextAssociation &association, QString optionsFile, AssociationHost &host, QStringList args);

  // The start-up check: asks whether to associate (unless a switch is given or the
  // ask-first flag is clear) and whether to keep checking, and associates.
  void Associate();
  // Gives text files back to the program that had them before.
  void UnAssociate();
  void Reg(bool associate);
  // Handles a switch; false when it did (the program ends then).
  bool StartReg();

  bool checkFlag() const { return m_check; }
  bool askFirst() const { return m_askFirst; }
  // A change the user or an installer asked for failed.
  bool failed() const { return m_failed; }

private:
  void fail(const QString &logLine, const QString &message);

  TextAssociation &m_association;
  QString m_optionsFile;
  AssociationHost &m_host;
  QStringList m_args;
  bool m_check = true;
  bool m_askFirst = true;
  bool m_failed = false;
  QString m_reported; // the last failure the user was told of
};

} // namespace orlavo
