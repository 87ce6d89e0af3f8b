/*
 * Runs the start-up check of the plain-text association and the -REG/-UNREG switches on top of
 * TextAssociation, with every question, log line and notice going through AssociationHost.
 * Associate reads the check flag from the options file, asks whether the program is already the
 * default, may ask the user, associates, then stores the flag again. UnAssociate hands the files
 * back. StartReg is the entry for a switch: it clears the ask-first flag before dispatching
 * through Reg. Each failure passes through fail, which sets the failed flag and tells the user of
 * a message only when it differs from the last one reported.
 */
#include "shell/AssociationFlow.h"

#include "base/MessageDialogApi.h"
#include "base/ProfileIni.h"
#include "localisation/TextNumbers.h"
#include "shell/TextAssociation.h"

namespace orlavo {

namespace {

const QString kMiscellaneous = QStringLiteral("Miscellaneous");
const QString kCheckKey = QStringLiteral("Check_TXT_Extension");

// Only a-z are raised, so "-reg" matches "-REG" while non-ASCII letters stay as they are.
QString asciiUpper(const QString &s) {
  QString u = s;
  for (QChar &c : u)
    if (c >= u'a' && c <= u'z')
      c = QChar(c.unicode() - 'a' + 'A');
  return u;
}

} // namespace

AssociationSwitch associationSwitch(const QStringList &args) {
  AssociationSwitch found = AssociationSwitch::None;
  for (const QString &a : args) {
    const QString upper = asciiUpper(a);
    // There is no break, so a later switch overrides an earlier one: {"-reg", "-UnReg"} gives
    // Unregister.
    if (upper == QStringLiteral("-REG"))
      found = AssociationSwitch::Register;
    else if (upper == QStringLiteral("-UNREG"))
      found = AssociationSwitch::Unregister;
  }
  return found;
}

AssociationFlow::AssociationFlow(TextAssociation &association, QString optionsFile, AssociationHost &host,
                                 QStringList args)
    : m_association(association), m_optionsFile(std::move(optionsFile)), m_host(host),
      m_args(std::move(args)) {}

void AssociationFlow::fail(const QString &logLine, const QString &message) {
  m_failed = true;
  m_host.writeLog(logLine);
  m_host.writeLog(message);
  // The start-up check and a switch may meet the same fault: the user hears of it once.
  if (message != m_reported)
    m_host.reportFailure(message);
  m_reported = message;
}

void AssociationFlow::Associate() {
  TProfileIni options(m_optionsFile);
  // A missing key counts as true, so a new options file means the check runs.
  m_check = options.ReadBool(kMiscellaneous, kCheckKey, true);
  if (!m_check)
    return;
  const bool switchGiven = associationSwitch(m_args) != AssociationSwitch::None;
  const Result<bool> associated = m_association.isAssociated();
  if (!associated) {
    // Nothing was asked for yet: the start-up check only notes why it could not look.
    m_host.writeLog(associated.errorMessage());
    // The read error becomes a reported failure only when a switch asked for a change.
    if (switchGiven)
      fail(QStringLiteral("TNotepad.Associate - Registry write error - 1"), associated.errorMessage());
    return;
  }
  if (associated.value())
    return;

  bool wanted = true;
  if (m_askFirst && !switchGiven)
    wanted = m_host.askQuestion(kMsgAskAssociateTxt) == message_result::Yes;
  bool made = false;
  if (wanted) {
    if (const auto failure = m_association.associate())
      fail(QStringLiteral("TNotepad.Associate - Registry write error - %1").arg(qMax(failure->step, 1)),
           failure->message);
    else
      made = true;
  }
  if (!switchGiven)
    m_check = m_host.askQuestion(kMsgAskCheckOnStartup) != message_result::No;
  // The flag is written even when the user declined or the association failed.
  options.WriteBool(kMiscellaneous, kCheckKey, m_check);
  logIgnoredSettingsFailure(options.UpdateFile());
  if (made)
    m_host.associationChanged();
}

void AssociationFlow::UnAssociate() {
  if (const auto failure = m_association.unassociate()) {
    // Step 3 (the desktop file) is logged as 2, and every other step as 1.
    fail(QStringLiteral("TNotepad.UnAssociate - Registry write error - %1").arg(failure->step == 3 ? 2 : 1),
         failure->message);
    return;
  }
  m_host.associationChanged();
}

void AssociationFlow::Reg(bool associate) {
  if (associate) {
    m_askFirst = false;
    Associate();
  } else {
    UnAssociate();
  }
}

bool AssociationFlow::StartReg() {
  const AssociationSwitch sw = associationSwitch(m_args);
  if (sw == AssociationSwitch::None)
    return true;
  m_askFirst = false;
  m_check = false;
  Reg(sw == AssociationSwitch::Register);
  return false;
}

} // namespace orlavo
