#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRectF>
#include <QString>
#include <QStyle>

#include <functional>

class QPainter;

namespace orlavo {

// The icon of the desktop's theme, or the style's standard picture where the theme has
// none, so toolbars are never blank. Visual styles replace these pictures later.
QIcon themedIcon(const char *themeName, QStyle::StandardPixmap fallback);
// The icon of the desktop's theme, or a small picture of the given text.
QIcon themedIcon(const char *themeName, const QString &fallbackText);
// An icon made by `make` the first time it is drawn or measured.
QIcon deferredIcon(std::function<QIcon()> make);
// A loudspeaker drawn in the interface's text colour: no picture file is read for it.
QIcon speakerIcon();
// A small picture of the given text (letter buttons such as B, I, U).
QIcon textIcon(const QString &text, const QFont &font);
// The font of the B, I, U buttons' letters: bold, in the interface's own family, whose
// regular face is read at start anyway; drawLetters draws them from that face.
QFont fontStyleLetterFont(bool italic, bool underline);
// Draws a few letters centred in the rectangle in the font's regular face, made bold,
// slanted and underlined by drawing where the font asks for it: the bold and italic faces
// are then never read from their files, which cost the window's first paint some ms.
void drawLetters(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                 const QColor &colour);

} // namespace orlavo
