#include "widgets/FitText.h"

#include <QFontMetricsF>
#include <QLabel>

namespace orlavo {

namespace {
// What the last fitting showed and for which text, and the label's normal font size.
constexpr const char *kShown = "orlavoFitShown";
constexpr const char *kFull = "orlavoFitFull";
constexpr const char *kNormalSize = "orlavoFitNormalSize";
} // namespace

void fitLabelText(QLabel *label) {
  // Called again without a new text: fit the whole text, not the elided one.
  const bool unchanged = label->property(kShown).toString() == label->text();
  const QString text = unchanged ? label->property(kFull).toString() : label->text();
  QFont font = label->font();
  if (!label->property(kNormalSize).isValid())
    label->setProperty(kNormalSize, font.pointSizeF());
  const double normal = label->property(kNormalSize).toDouble();
  const double width = label->contentsRect().width();
  double size = normal;
  font.setPointSizeF(size);
  while (QFontMetricsF(font).horizontalAdvance(text) > width && size - 0.25 >= normal * 0.75) {
    size -= 0.25;
    font.setPointSizeF(size);
  }
  label->setFont(font);
  const bool fits = QFontMetricsF(font).horizontalAdvance(text) <= width;
  const QString shown = fits ? text : QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
  label->setText(shown);
  label->setToolTip(fits ? QString() : text);
  label->setProperty(kShown, shown);
  label->setProperty(kFull, text);
}

} // namespace orlavo
