/*
 * Holds the tips list and the shown tip number, and computes the tip row's geometry for a given
 * panel height.
 */
#include "localisation/TipsPanel.h"

#include "localisation/LanguageText.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace orlavo {

TipsState::TipsState(Random random) : m_random(std::move(random)) {
  if (!m_random)
    m_random = [](int bound) { return static_cast<int>(QRandomGenerator::global()->bounded(bound)); };
}

QString TipsState::reload(const QString &tipsFile, const QString &missingText) {
  if (!m_tips)
    m_tips.emplace();
  QString error;
  QStringList lines;
  // A file that does not exist gives no error, only the missingText line. A read failure shows
  // that line too and returns the message.
  if (QFileInfo::exists(tipsFile)) {
    Result<QStringList> read = readLanguageLines(tipsFile);
    if (read)
      lines = std::move(read).value();
    else
      error = read.errorMessage();
  }
  // An empty file has no line to pick; it counts as no tips at all.
  if (lines.isEmpty()) {
    *m_tips = QStringList{missingText};
    m_number = 0;
    return error;
  }
  *m_tips = std::move(lines);
  // The random pick covers all lines but is stored in one byte, so with 300 lines a pick of 280
  // becomes 24.
  m_number = static_cast<quint8>(m_random(static_cast<int>(m_tips->size())));
  return error;
}

void TipsState::previous() {
  if (m_number > 0)
    --m_number;
}

void TipsState::next() {
  if (m_number < count() - 1)
    ++m_number; // one byte: past 255 it wraps to the first tip
}

QString TipsState::currentTip() const {
  if (!m_tips || m_number >= m_tips->size())
    return {};
  return m_tips->at(m_number);
}

std::optional<InfoPanelLayout::TipArea> InfoPanelLayout::resized(int clientHeight, int buttonHeight,
                                                                 int frameTop) {
  if (clientHeight < kMinResizeHeight)
    return std::nullopt;
  TipArea a;
  // For example, with clientHeight 400, buttonHeight 25 and frameTop 100, the buttons go to 367,
  // the frame is 259 high and the text is 257 high.
  a.buttonsTop = clientHeight - buttonHeight - kMargin;
  a.frameHeight = a.buttonsTop - frameTop - kMargin;
  a.textHeight = a.frameHeight - 2;
  return a;
}

} // namespace orlavo
