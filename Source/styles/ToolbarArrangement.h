#pragma once

namespace orlavo {

// Which of the top toolbars show.
struct ToolbarVisibility {
  bool standard = true;
  bool format = true;
  bool speech = true;
};

// The top panel's arrangement, in pixels.
struct ToolbarArrangement {
  bool panelVisible = true;
  int panelHeight = 59;
  int standardTop = 0;
  int formatTop = 29;
  int barsLeft = 348; // left of the standard and format toolbars
};

constexpr int kBarsLeftBesideSpeech = 348;
constexpr int kBarsLeftAlone = 2;
constexpr int kTwoRows = 59;
constexpr int kOneRow = 30;

// AlignToolbars: the panel is shown when any of the three toolbars is; two rows high
// when the standard and format toolbars are both shown or both hidden, or when the
// speech toolbar shows; the format toolbar moves up when it is alone. Tops the rule
// does not touch keep their values from current.
ToolbarArrangement alignToolbars(const ToolbarVisibility &shown, ToolbarArrangement current);
// The left of the standard and format toolbars for the speech toolbar shown or hidden.
inline int barsLeftFor(bool speechShown) {
  return speechShown ? kBarsLeftBesideSpeech : kBarsLeftAlone;
}

// Which of its three pictures a skinned button shows.
enum class ButtonLook { Normal, Hot, Pressed };

// A toolbar button's pictures follow the pointer (hot while it is over the button,
// pressed while it is held down); a lasting state (an alignment held, a font style on)
// makes the pressed picture its look at rest.
class ButtonLookState {
public:
  // SetDownState / SetStyleButtonDownState: true when the look at rest changed.
  bool setLasting(bool on);
  bool lasting() const { return m_lasting; }
  void enter() { m_hovered = true; }
  void leave() { m_hovered = false; }
  void press() { m_down = true; }
  void release() { m_down = false; }
  bool hovered() const { return m_hovered; }
  ButtonLook look() const;

private:
  bool m_lasting = false;
  bool m_hovered = false;
  bool m_down = false;
};

} // namespace orlavo
