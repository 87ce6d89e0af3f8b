#include "widgets/FontFamilyBox.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QListView>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringListModel>

#include <algorithm>
#include <optional>

namespace orlavo {

namespace {

// Draws a family's name in its own face, a little larger than the list's text, after the
// toolkit's mark of a scalable or a bitmap font. A face without Latin letters cannot show
// its name: the name is drawn in the list's face, followed by a sample of the face's
// writing system.
class FamilyDelegate : public QAbstractItemDelegate {
public:
  using QAbstractItemDelegate::QAbstractItemDelegate;

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    const QString family = index.data(Qt::DisplayRole).toString();
    const QFont listFont = enlarged(option.font);
    QFont own = listFont;
    own.setFamilies({family});
    QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    systems.removeAll(QFontDatabase::Vietnamese); // Latin with more marks
    const bool latin = systems.removeAll(QFontDatabase::Latin) > 0;

    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
      painter->fillRect(option.rect, option.palette.highlight());
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                             : option.palette.color(QPalette::Text));
    QRect r = option.rect;
    const QIcon &mark = QFontDatabase::isSmoothlyScalable(family) ? icon(m_scalable, "fonttruetype-16.png")
                                                                  : icon(m_bitmap, "fontbitmap-16.png");
    const QSize markSize = mark.actualSize(r.size());
    mark.paint(painter, QStyle::alignedRect(option.direction, option.displayAlignment, markSize, r),
               Qt::AlignLeft | Qt::AlignVCenter);
    const int indent = markSize.width() + 4;
    if (option.direction == Qt::RightToLeft)
      r.setRight(r.right() - indent);
    else
      r.setLeft(r.left() + indent);
    const int flags = int(QStyle::visualAlignment(option.direction, option.displayAlignment)) |
                      Qt::AlignVCenter | Qt::TextSingleLine;
    painter->setFont(latin ? own : listFont);
    painter->drawText(r, flags, family);
    if (!latin && !systems.isEmpty()) {
      const int after = QFontMetrics(listFont).horizontalAdvance(family + QStringLiteral("  "));
      if (option.direction == Qt::RightToLeft)
        r.setRight(r.right() - after);
      else
        r.setLeft(r.left() + after);
      painter->setFont(own);
      painter->drawText(r, flags, QFontDatabase::writingSystemSample(systems.constLast()));
    }
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    const QFontMetrics metrics(enlarged(option.font));
    return {metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()), metrics.height()};
  }

private:
  static QFont enlarged(QFont font) {
    font.setPointSizeF(QFontInfo(font).pointSizeF() * 3 / 2);
    return font;
  }
  // The toolkit's own marks, read when the list is first drawn.
  static const QIcon &icon(std::optional<QIcon> &slot, const char *file) {
    if (!slot)
      slot = QIcon(QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + QLatin1String(file));
    return *slot;
  }
  mutable std::optional<QIcon> m_scalable, m_bitmap;
};

} // namespace

FontFamilyBox::FontFamilyBox(QWidget *parent) : QComboBox(parent), m_currentFont(font()) {
  setEditable(true);
  m_model = new QStringListModel(this);
  setModel(m_model);
  setItemDelegate(new FamilyDelegate(this));
  if (auto *list = qobject_cast<QListView *>(view()))
    list->setUniformItemSizes(true);
  updateModel();
  connect(this, &QComboBox::currentTextChanged, this, &FontFamilyBox::followText);
  connect(qApp, &QGuiApplication::fontDatabaseChanged, this, &FontFamilyBox::updateModel);
}

void FontFamilyBox::setCurrentFont(const QFont &font) {
  if (font == m_currentFont)
    return;
  m_currentFont = font;
  updateModel();
  // An empty list has reported the default font already.
  if (m_currentFont == font)
    Q_EMIT currentFontChanged(m_currentFont);
}

void FontFamilyBox::fillFamilies() {
  if (m_listed)
    return;
  m_listed = true;
  updateModel();
}

// The list: every family a program may show (or only the one the current font resolves
// to, until the list is wanted), the current font's selected.
void FontFamilyBox::updateModel() {
  if (QCoreApplication::closingDown())
    return;
  const QString current = QFontInfo(m_currentFont).family();
  QStringList families;
  int selected = 0;
  if (m_listed) {
    const QString withFoundry = current + QStringLiteral(" [");
    for (const QString &family : QFontDatabase::families()) {
      if (QFontDatabase::isPrivateFamily(family))
        continue;
      families.append(family);
      if (family == current || family.startsWith(withFoundry))
        selected = int(families.size()) - 1;
    }
  } else if (!current.isEmpty()) {
    families.append(current);
  }
  {
    // The current row is set just below: the reset must not move it first.
    const QSignalBlocker quiet(m_model);
    m_model->setStringList(families);
  }
  if (!families.isEmpty()) {
    setCurrentIndex(selected);
  } else if (m_currentFont != QFont()) {
    m_currentFont = QFont();
    Q_EMIT currentFontChanged(m_currentFont);
  }
}

void FontFamilyBox::followText(const QString &text) {
  const QStringList families = m_currentFont.families();
  if (!families.isEmpty() && families.constFirst() == text)
    return;
  m_currentFont.setFamilies({text});
  Q_EMIT currentFontChanged(m_currentFont);
}

void FontFamilyBox::showPopup() {
  fillFamilies();
  QComboBox::showPopup();
}

QSize FontFamilyBox::sizeHint() const {
  // As wide as fourteen "m": the width does not follow the longest name.
  QSize size = QComboBox::sizeHint();
  size.setWidth(fontMetrics().horizontalAdvance(u'm') * 14);
  return size;
}

void FontFamilyBox::focusInEvent(QFocusEvent *event) {
  // A name typed in is completed from the whole list.
  fillFamilies();
  QComboBox::focusInEvent(event);
}

void FontFamilyBox::wheelEvent(QWheelEvent *event) {
  fillFamilies();
  QComboBox::wheelEvent(event);
}

void FontFamilyBox::resizeEvent(QResizeEvent *event) {
  // The drop-down is wider than the box, so that long names and their samples show, as
  // the toolkit's own font box does.
  const int widest = screen() ? screen()->availableGeometry().width() : width() * 5 / 3;
  view()->window()->setFixedWidth(std::min(width() * 5 / 3, widest));
  QComboBox::resizeEvent(event);
}

} // namespace orlavo
