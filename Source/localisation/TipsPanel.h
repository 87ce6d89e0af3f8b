#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orlavo {

// The tips of the information panel: the lines of the current language's tips file and
// the number of the tip shown. The number is one byte wide, so only the first 256 lines
// can be reached.
class TipsState {
public:
  // Gives a number from 0 to bound - 1.
  using Random = std::function<int(int bound)>;

  explicit TipsState(Random random = {});

  // Loads the tips file and shows a random line of it. A missing, unreadable or empty
  // file gives the one line missingText instead. Returns the read error, if any.
  QString reload(const QString &tipsFile, const QString &missingText);

  void previous();
  void next();

  bool created() const { return m_tips.has_value(); }
  int count() const { return m_tips ? static_cast<int>(m_tips->size()) : 0; }
  quint8 number() const { return m_number; }
  QString currentTip() const;

private:
  Random m_random;
  std::optional<QStringList> m_tips;
  quint8 m_number = 0;
};

// Sizes of the information panel.
struct InfoPanelLayout {
  static constexpr int kOpenWidth = 169;
  static constexpr int kClosedWidth = 6;
  // Below this client height nothing moves on resize.
  static constexpr int kMinResizeHeight = 324;
  static constexpr int kMargin = 8;

  // The open/close command: a closed panel opens, anything else closes.
  static int toggledWidth(int width) { return width == kClosedWidth ? kOpenWidth : kClosedWidth; }

  struct TipArea {
    int buttonsTop;  // top of the three tip buttons
    int frameHeight; // the frame around the tip text
    int textHeight;  // the tip text inside the frame
  };
  // The tip area for a new client height; nothing when the panel is too low.
  static std::optional<TipArea> resized(int clientHeight, int buttonHeight, int frameTop);
};

} // namespace orlavo
