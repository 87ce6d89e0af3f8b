// Draws every picture file of the visual styles that ship with the program, from the
// vector drawings below, and writes each style's style.ini beside them.
//
//   make_style_pictures <data/Styles folder>
//
// A style is a Theme (its colours); every glyph is drawn on a 24×24 grid and scaled for
// the 48-pixel speech buttons and the 16-pixel menu pictures. The picture files follow
// the layouts the program cuts them with.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>

namespace {

struct Theme {
  QString name;
  QColor bar;     // toolbar background
  QColor barEdge; // toolbar border line
  QColor glyph;   // outlines and dark parts of the pictures
  QColor paper;   // pages
  QColor accent;  // the style's own colour
  // Colours in order: go, stop, mark, folder, hover fill and edge, pressed fill and edge.
  QColor go, stop, mark, folder, hotFill, hotEdge, downFill, downEdge;
  // Slider thumb, its edge, and the ruler groove in elements_1.bmp.
  QColor thumb, thumbEdge, groove;
  // Written to style.ini in $BBGGRR form by colorValue.
  std::map<QString, std::map<QString, QColor>> ini; // section -> key -> colour
  // Written to style.ini as plain numbers; a flag with the same section and key as a colour
  // overrides it in writeIni.
  std::map<QString, std::map<QString, int>> flags;  // section -> key -> integer
};

// The three button states each strip draws one column for.
enum class Look { Normal, Hot, Pressed };

// Linear blend per channel: t 0 gives a, t 1 gives b, and t 0.25 of black toward white gives a
// quarter grey. The result is always opaque.
QColor mix(const QColor &a, const QColor &b, double t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                          float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// ---- Glyphs, on a 24×24 grid.

QPen line(const QColor &c, double w = 1.4) {
  // Round joins and caps keep line ends soft once scaled. The width is in grid units: 1.4 is about
  // 0.93 px on a 16 px menu cell and about 2.3 px on a 40 px button glyph.
  QPen pen(c, w);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// A sheet with its top-right corner cut: fold is 35% of the width, so a 14-wide page folds 4.9.
void page(QPainter &p, const Theme &t, QRectF r) {
  QPainterPath path;
  const double fold = r.width() * 0.35;
  path.moveTo(r.topLeft());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.bottomRight());
  path.lineTo(r.bottomLeft());
  path.closeSubpath();
  p.setPen(line(t.glyph, 1.2));
  p.setBrush(t.paper);
  p.drawPath(path);
  // The fold's inner edge is drawn as a separate polyline over the filled sheet.
  p.drawPolyline(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                            QPointF(r.right(), r.top() + fold)}));
}

void textLines(QPainter &p, const Theme &t, QRectF r, int n) {
  p.setPen(line(mix(t.glyph, t.paper, 0.45), 1.0));
  for (int i = 0; i < n; ++i) {
    // Lines spread from top to bottom edge with height/(n-1) between them; max(1, …) keeps n = 1
    // from dividing by zero. With n = 3 and height 6, y is top, top+3 and top+6.
    const double y = r.top() + i * r.height() / std::max(1, n - 1);
    // Every odd-indexed line is 30% of the width shorter, so the lines look like ragged text.
    p.drawLine(QPointF(r.left(), y), QPointF(r.right() - (i % 2) * r.width() * 0.3, y));
  }
}

void magnifier(QPainter &p, const Theme &t, QPointF c, double radius) {
  p.setPen(line(t.glyph, 2.2));
  // The handle runs from 0.7 to 1.9 radii along the diagonal and is drawn first, so the filled
  // lens covers its inner end.
  p.drawLine(c + QPointF(radius * 0.7, radius * 0.7), c + QPointF(radius * 1.9, radius * 1.9));
  p.setPen(line(t.glyph, 1.5));
  p.setBrush(mix(t.paper, t.accent, 0.25));
  p.drawEllipse(c, radius, radius);
}

void ribbon(QPainter &p, const Theme &t, QRectF r) {
  QPainterPath path;
  path.moveTo(r.topLeft());
  path.lineTo(r.topRight());
  path.lineTo(r.bottomRight());
  // The notch point sits at the centre, 28% of the height above the bottom.
  path.lineTo(r.center().x(), r.bottom() - r.height() * 0.28);
  path.lineTo(r.bottomLeft());
  path.closeSubpath();
  p.setPen(line(t.mark.darker(140), 1.0));
  p.setBrush(t.mark);
  p.drawPath(path);
}

void triangle(QPainter &p, const QColor &fill, QPointF a, QPointF b, QPointF c) {
  // The outline is the fill darkened to 150%, so each triangle takes one colour.
  p.setPen(line(fill.darker(150), 1.0));
  p.setBrush(fill);
  p.drawPolygon(QPolygonF({a, b, c}));
}

void soundWaves(QPainter &p, const Theme &t, QPointF at, double size) {
  p.setPen(line(t.accent, 1.4));
  p.setBrush(Qt::NoBrush);
  for (int i = 1; i <= 3; ++i) {
    // Three arcs with radii size/3, 2·size/3 and size, so size 9 gives 3, 6 and 9. Each spans 90°
    // around three o'clock; Qt angles are sixteenths of a degree.
    const double r = size * i / 3.0;
    p.drawArc(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
  }
}

void keyboard(QPainter &p, const Theme &t, QRectF r, bool on) {
  p.setPen(line(t.glyph, 1.2));
  // The on state is tinted toward the accent; off is tinted slightly toward the glyph colour.
  p.setBrush(on ? mix(t.paper, t.accent, 0.3) : mix(t.paper, t.glyph, 0.1));
  p.drawRoundedRect(r, 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(t.glyph);
  // k is a seventh of the width. Two rows of five keys 0.6k wide, the second row moved 0.4k right,
  // and a space bar 3.4k wide.
  const double k = r.width() / 7.0;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 5; ++i)
      p.drawRect(QRectF(r.left() + k * (1 + i) - k * 0.3 + row * k * 0.4,
                        r.top() + r.height() * (0.22 + row * 0.28), k * 0.6, r.height() * 0.16));
  p.drawRect(QRectF(r.left() + k * 1.8, r.top() + r.height() * 0.72, k * 3.4, r.height() * 0.14));
}

void clipboard(QPainter &p, const Theme &t, QRectF r) {
  p.setPen(line(t.glyph, 1.2));
  p.setBrush(t.folder.darker(130));
  p.drawRoundedRect(r, 1.5, 1.5);
  p.setBrush(t.paper);
  p.drawRect(r.adjusted(2.5, 3, -2.5, -2));
  p.setBrush(t.glyph);
  // The clip is drawn last and starts one unit above the board, so it overlaps the top edge.
  p.drawRoundedRect(QRectF(r.center().x() - r.width() * 0.22, r.top() - 1, r.width() * 0.44, 3), 1, 1);
}

using Glyph = std::function<void(QPainter &, const Theme &)>;

const std::map<QString, Glyph> &glyphs() {
  // Built once on first use. The names are the keys the strips, menu and icons ask for; a name not
  // in the map makes drawGlyph's at() throw.
  static const std::map<QString, Glyph> g = {
      {"new",
       [](QPainter &p, const Theme &t) {
         page(p, t, QRectF(5, 2.5, 14, 19));
         p.setPen(line(t.accent, 1.6));
         p.drawLine(QPointF(9, 14), QPointF(15, 14));
         p.drawLine(QPointF(12, 11), QPointF(12, 17));
       }},
      {"open",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 1.2));
         p.setBrush(t.folder.darker(115));
         p.drawPolygon(QPolygonF({{2.5, 5}, {9, 5}, {11, 7.5}, {20, 7.5}, {20, 19.5}, {2.5, 19.5}}));
         p.setBrush(t.folder);
         p.drawPolygon(QPolygonF({{5.5, 10.5}, {22, 10.5}, {19.5, 19.5}, {2.5, 19.5}}));
       }},
      {"save",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 1.2));
         p.setBrush(t.accent);
         p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 1.5, 1.5);
         p.setBrush(t.paper);
         p.drawRect(QRectF(6.5, 3.5, 11, 7));
         p.setBrush(t.glyph);
         p.drawRect(QRectF(7.5, 14, 9, 6.5));
         p.setBrush(t.paper);
         p.drawRect(QRectF(13, 15.5, 2, 3.5));
       }},
      {"cut",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 1.6));
         p.drawLine(QPointF(8, 3), QPointF(15, 15));
         p.drawLine(QPointF(16, 3), QPointF(9, 15));
         p.setBrush(Qt::NoBrush);
         p.setPen(line(t.stop, 1.6));
         p.drawEllipse(QPointF(7.5, 17.5), 3.2, 3.2);
         p.drawEllipse(QPointF(16.5, 17.5), 3.2, 3.2);
       }},
      {"copy",
       [](QPainter &p, const Theme &t) {
         page(p, t, QRectF(3, 2.5, 11, 14));
         page(p, t, QRectF(9.5, 7.5, 11, 14));
         textLines(p, t, QRectF(12, 13, 6, 5), 3);
       }},
      {"paste",
       [](QPainter &p, const Theme &t) {
         clipboard(p, t, QRectF(3, 4, 14, 17));
         page(p, t, QRectF(11, 10, 10, 12));
       }},
      {"delete",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.stop, 2.6));
         p.drawLine(QPointF(6, 6), QPointF(18, 18));
         p.drawLine(QPointF(18, 6), QPointF(6, 18));
       }},
      {"print",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 1.2));
         p.setBrush(t.paper);
         p.drawRect(QRectF(6.5, 2.5, 11, 8));
         p.setBrush(mix(t.glyph, t.paper, 0.55));
         p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
         p.setBrush(t.paper);
         p.drawRect(QRectF(6.5, 14.5, 11, 7));
         textLines(p, t, QRectF(8.5, 17, 7, 2.5), 2);
         p.setPen(Qt::NoPen);
         p.setBrush(t.go);
         p.drawEllipse(QPointF(18.5, 12), 1, 1);
       }},
      {"find", [](QPainter &p, const Theme &t) { magnifier(p, t, QPointF(10, 10), 5.5); }},
      {"replace",
       [](QPainter &p, const Theme &t) {
         magnifier(p, t, QPointF(8, 8), 4.2);
         p.setPen(line(t.accent, 1.6));
         p.setBrush(Qt::NoBrush);
         p.drawArc(QRectF(10, 10, 10, 10), 90 * 16, -180 * 16);
         triangle(p, t.accent, {13.5, 21.5}, {16.5, 18}, {16.5, 22.5});
       }},
      {"speller",
       [](QPainter &p, const Theme &t) {
         page(p, t, QRectF(4, 2.5, 15, 19));
         textLines(p, t, QRectF(6.5, 6, 8, 6), 3);
         p.setPen(line(t.go.darker(110), 2.4));
         p.drawPolyline(QPolygonF({{8, 16}, {11, 19.5}, {20, 10}}));
       }},
      {"jumpquick",
       [](QPainter &p, const Theme &t) {
         ribbon(p, t, QRectF(3.5, 3, 8, 15));
         p.setPen(line(t.accent, 2.0));
         p.drawLine(QPointF(12, 15), QPointF(19, 15));
         triangle(p, t.accent, {17, 11}, {21.5, 15}, {17, 19});
       }},
      {"insertquick",
       [](QPainter &p, const Theme &t) {
         ribbon(p, t, QRectF(5, 3, 9, 17));
         p.setPen(line(t.go.darker(110), 2.0));
         p.drawLine(QPointF(18, 12), QPointF(18, 20));
         p.drawLine(QPointF(14, 16), QPointF(22, 16));
       }},
      {"insertnamed",
       [](QPainter &p, const Theme &t) {
         page(p, t, QRectF(3, 3, 14, 18));
         ribbon(p, t, QRectF(12, 2, 7, 12));
         textLines(p, t, QRectF(5.5, 12, 7, 6), 3);
       }},
      {"namedarrow",
       [](QPainter &p, const Theme &t) {
         ribbon(p, t, QRectF(3, 4, 8, 15));
         triangle(p, t.glyph, {14, 10}, {21, 10}, {17.5, 14.5});
       }},
      {"left",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 1.6));
         // Line lengths per row; the right glyph mirrors these same lengths against x = 20.
         const double w[] = {16, 11, 16, 8, 14};
         for (int i = 0; i < 5; ++i)
           p.drawLine(QPointF(4, 5 + i * 3.5), QPointF(4 + w[i], 5 + i * 3.5));
       }},
      {"center",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 1.6));
         // Each line is centred on x = 12, so its ends sit at 12 ∓ w/2.
         const double w[] = {16, 10, 14, 8, 16};
         for (int i = 0; i < 5; ++i)
           p.drawLine(QPointF(12 - w[i] / 2, 5 + i * 3.5), QPointF(12 + w[i] / 2, 5 + i * 3.5));
       }},
      {"right",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 1.6));
         const double w[] = {16, 11, 16, 8, 14};
         for (int i = 0; i < 5; ++i)
           p.drawLine(QPointF(20 - w[i], 5 + i * 3.5), QPointF(20, 5 + i * 3.5));
       }},
      {"textcolor",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 2.0));
         p.drawPolyline(QPolygonF({{6, 16}, {12, 3}, {18, 16}}));
         p.drawLine(QPointF(8.5, 11), QPointF(15.5, 11));
         p.setPen(Qt::NoPen);
         p.setBrush(t.stop);
         p.drawRect(QRectF(4, 18, 16, 3.5));
       }},
      {"backcolor",
       [](QPainter &p, const Theme &t) {
         // The tilted square is drawn in a rotated frame, and restore brings back the unrotated
         // grid for the fill and the bar.
         p.save();
         p.translate(11, 9);
         p.rotate(-35);
         p.setPen(line(t.glyph, 1.3));
         p.setBrush(t.paper);
         p.drawRect(QRectF(-5, -5, 10, 10));
         p.restore();
         p.setPen(Qt::NoPen);
         p.setBrush(t.accent);
         p.drawEllipse(QPointF(18.5, 12.5), 1.8, 2.3);
         p.setBrush(t.folder);
         p.drawRect(QRectF(4, 18, 16, 3.5));
       }},
      {"undo",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.accent, 2.2));
         p.setBrush(Qt::NoBrush);
         p.drawArc(QRectF(6, 6, 13, 12), 90 * 16, -220 * 16);
         triangle(p, t.accent, {3, 8}, {10, 3}, {10, 12.5});
       }},
      {"exit",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 1.3));
         p.setBrush(mix(t.paper, t.glyph, 0.15));
         p.drawRect(QRectF(3.5, 3.5, 10, 17));
         p.setPen(line(t.stop, 2.0));
         p.drawLine(QPointF(9, 12), QPointF(19, 12));
         triangle(p, t.stop, {17, 8}, {21.5, 12}, {17, 16});
       }},
      {"help",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 1.2));
         p.setBrush(t.accent);
         p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
         p.setPen(line(t.paper, 2.2));
         p.setBrush(Qt::NoBrush);
         // A 250° clockwise arc from 160° forms the hook of the question mark; the stem and dot
         // finish it.
         p.drawArc(QRectF(8.5, 5.5, 7, 7), 160 * 16, -250 * 16);
         p.drawLine(QPointF(12, 12.5), QPointF(12, 14));
         p.setPen(Qt::NoPen);
         p.setBrush(t.paper);
         p.drawEllipse(QPointF(12, 17.5), 1.4, 1.4);
       }},
      {"read",
       [](QPainter &p, const Theme &t) {
         triangle(p, t.go, {6.5, 3.5}, {20.5, 12}, {6.5, 20.5});
       }},
      {"stop",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.stop.darker(150), 1.0));
         p.setBrush(t.stop);
         p.drawRoundedRect(QRectF(5, 5, 14, 14), 2, 2);
       }},
      {"readbegin",
       [](QPainter &p, const Theme &t) {
         p.setPen(Qt::NoPen);
         p.setBrush(t.go.darker(120));
         p.drawRect(QRectF(3.5, 4.5, 3, 15));
         triangle(p, t.go, {8.5, 12}, {20.5, 4.5}, {20.5, 19.5});
       }},
      {"readclipboard",
       [](QPainter &p, const Theme &t) {
         clipboard(p, t, QRectF(2.5, 4, 12, 17));
         soundWaves(p, t, QPointF(13, 12.5), 9);
       }},
      {"readtofile",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 1.2));
         p.setBrush(t.paper);
         p.drawRoundedRect(QRectF(3, 6, 18, 12), 2, 2);
         p.setPen(line(t.accent, 1.4));
         const double h[] = {2, 5, 3, 7, 4, 6, 2, 4, 1.5};
         for (int i = 0; i < 9; ++i)
           p.drawLine(QPointF(5.5 + i * 1.6, 12 - h[i] / 2), QPointF(5.5 + i * 1.6, 12 + h[i] / 2));
         p.setPen(line(t.stop.darker(140), 1.0));
         p.setBrush(t.stop);
         p.drawEllipse(QPointF(18.5, 17.5), 3.5, 3.5);
       }},
      {"typeandread",
       [](QPainter &p, const Theme &t) {
         keyboard(p, t, QRectF(2.5, 10, 15, 10), true);
         soundWaves(p, t, QPointF(15, 8), 8);
       }},
      {"typeandread_off", [](QPainter &p, const Theme &t) { keyboard(p, t, QRectF(3, 7, 18, 12), false); }},
      {"typeandread_on",
       [](QPainter &p, const Theme &t) {
         keyboard(p, t, QRectF(2, 9, 16, 11), true);
         soundWaves(p, t, QPointF(15, 7), 8);
       }},
      {"voiceinfo",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 1.2));
         p.setBrush(mix(t.paper, t.accent, 0.35));
         p.drawEllipse(QPointF(9.5, 8.5), 4.5, 5);
         p.drawChord(QRectF(2, 13, 15, 14), 0, 180 * 16);
         soundWaves(p, t, QPointF(14, 9), 8);
       }},
      {"prev",
       [](QPainter &p, const Theme &t) {
         triangle(p, t.accent, {16, 6}, {16, 18}, {8, 12});
       }},
      {"next",
       [](QPainter &p, const Theme &t) {
         triangle(p, t.accent, {8, 6}, {8, 18}, {16, 12});
       }},
      {"check",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.glyph, 2.4));
         p.drawPolyline(QPolygonF({{6, 12.5}, {10, 17}, {18.5, 7}}));
       }},
      {"check_selected",
       [](QPainter &p, const Theme &t) {
         p.setPen(line(t.accent.darker(130), 2.6));
         p.drawPolyline(QPolygonF({{6, 12.5}, {10, 17}, {18.5, 7}}));
       }},
      {"blank", [](QPainter &, const Theme &) {}},
  };
  // "blank" draws nothing, leaving just the button face, which toolbar3 then reframes.
  return g;
}

// The 24-unit grid is scaled to the cell, so a non-square cell stretches the glyph. save and
// restore leave the caller's painter untouched.
void drawGlyph(QPainter &p, const QString &name, const Theme &t, QRectF cell) {
  p.save();
  p.translate(cell.topLeft());
  p.scale(cell.width() / 24.0, cell.height() / 24.0);
  glyphs().at(name)(p, t);
  p.restore();
}

// ---- Button cells.

void buttonFace(QPainter &p, const Theme &t, QRectF cell, Look look, bool framedAtRest = false) {
  // The whole cell is first filled with the bar colour, which also erases anything drawn there
  // before.
  p.fillRect(cell, t.bar);
  // Insetting by half a pixel puts the 1-px pen on pixel centres, so edges stay sharp.
  const QRectF face = cell.adjusted(0.5, 0.5, -0.5, -0.5);
  // Cells taller than 30 px (the 48-px speech buttons) get radius 5; the 24-px toolbar cells get
  // 3.
  const double radius = cell.height() > 30 ? 5 : 3;
  // Hot is lighter at the top and pressed darker at the top, so the two read as raised and sunken.
  if (look == Look::Hot) {
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, t.hotFill.lighter(104));
    g.setColorAt(1, t.hotFill);
    p.setPen(QPen(t.hotEdge, 1));
    p.setBrush(g);
    p.drawRoundedRect(face, radius, radius);
  } else if (look == Look::Pressed) {
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, t.downFill.darker(106));
    g.setColorAt(1, t.downFill);
    p.setPen(QPen(t.downEdge, 1));
    p.setBrush(g);
    p.drawRoundedRect(face, radius, radius);
  } else if (framedAtRest) {
    p.setPen(QPen(mix(t.bar, t.barEdge, 0.8), 1));
    p.setBrush(mix(t.bar, t.paper, 0.25));
    p.drawRoundedRect(face, radius, radius);
  }
}

void button(QPainter &p, const Theme &t, QRectF cell, Look look, const QString &glyph, double inset) {
  buttonFace(p, t, cell, look);
  QRectF g = cell.adjusted(inset, inset, -inset, -inset);
  // A pressed glyph moves one pixel right and down, so it looks pushed in.
  if (look == Look::Pressed)
    g.translate(1, 1);
  drawGlyph(p, glyph, t, g);
}

// RGB32 has no alpha, which suits the BMP files; transparent areas are shown by colour instead.
QImage canvas(int w, int h, const QColor &fill) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

void begin(QPainter &p, QImage &img) {
  p.begin(&img);
  p.setRenderHint(QPainter::Antialiasing);
}

// A failure is printed with the writer's reason and returned, and the caller goes on with the
// other files.
bool save(const QImage &img, const QString &path, const char *format) {
  QImageWriter writer(path, format);
  if (!writer.write(img)) {
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
  }
  return true;
}

// Rows are buttons; columns pressed, normal, hot (bookmarks: hot, normal, pressed).
QImage buttonStrip(const Theme &t, const QStringList &rows, int size, double inset,
                   const Look (&columns)[3]) {
  // Three columns of size pixels and one row per glyph: toolbar_1's six 24-px rows make 72×144.
  QImage img = canvas(size * 3, size * int(rows.size()), t.bar);
  QPainter p;
  begin(p, img);
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 3; ++c)
      button(p, t, QRectF(c * size, r * size, size, size), columns[c], rows[r], inset);
  p.end();
  return img;
}

// Column order for the strips: pressed, normal, hot.
constexpr Look kStates[3] = {Look::Pressed, Look::Normal, Look::Hot};

QImage toolbar3(const Theme &t) {
  // Its sixth row, "blank" at y = 120, is painted over below.
  QImage img = buttonStrip(t, {"left", "center", "right", "textcolor", "backcolor", "blank"}, 24, 2, kStates);
  QPainter p;
  begin(p, img);
  // The font-style buttons' background: a frame at rest too, so the letter reads as a button.
  for (int c = 0; c < 3; ++c)
    buttonFace(p, t, QRectF(c * 24, 120, 24, 24), kStates[c], true);
  // The loop above reframes only the y = 120 row; buttonFace's fill wipes the blank button first.
  p.end();
  return img;
}

QImage bookmarks(const Theme &t) {
  // The bookmark strip runs the other way: hot, normal, pressed.
  const Look order[3] = {Look::Hot, Look::Normal, Look::Pressed};
  QImage img = canvas(96, 24, t.bar);
  QPainter p;
  begin(p, img);
  for (int c = 0; c < 3; ++c)
    button(p, t, QRectF(c * 24, 0, 24, 24), order[c], "insertquick", 2);
  // The fourth cell, x = 72, holds a single normal-state arrow button.
  button(p, t, QRectF(72, 0, 24, 24), Look::Normal, "namedarrow", 2);
  p.end();
  return img;
}

QImage tipsButtons(const Theme &t) {
  // 137 = 24 + 89 + 24: previous button, a framed middle field, next button, with one 24-px row
  // per state in kStates order.
  QImage img = canvas(137, 72, t.bar);
  QPainter p;
  begin(p, img);
  for (int r = 0; r < 3; ++r) {
    const Look look = kStates[r];
    button(p, t, QRectF(0, r * 24, 24, 24), look, "prev", 3);
    // The middle field is framed even at rest.
    buttonFace(p, t, QRectF(24, r * 24, 89, 24), look, true);
    button(p, t, QRectF(113, r * 24, 24, 24), look, "next", 3);
  }
  p.end();
  return img;
}

QImage typeAndRead(const Theme &t) {
  QImage img = canvas(96, 48, t.bar);
  QPainter p;
  begin(p, img);
  // Two 40-px pictures, each centred in its 48-px half with a 4-px margin, with no button faces.
  drawGlyph(p, "typeandread_off", t, QRectF(4, 4, 40, 40));
  drawGlyph(p, "typeandread_on", t, QRectF(52, 4, 40, 40));
  p.end();
  return img;
}

QImage elements(const Theme &t) {
  QImage img = canvas(193, 46, t.bar);
  QPainter p;
  begin(p, img);
  // The background tile (1,1)-(32,32): the toolbar colour with a faint lighter top edge
  // every 31 pixels would show as stripes, so it is even.
  p.fillRect(QRect(1, 1, 31, 31), t.bar);
  // Slider thumb (34,1), four 13×9 states: normal, hot, pressed, disabled.
  const QColor fills[4] = {t.thumb, t.thumb.lighter(115), t.thumb.darker(115), mix(t.thumb, t.bar, 0.6)};
  // The four thumbs stand side by side every 13 pixels; the disabled one also fades its edge
  // toward the bar.
  for (int i = 0; i < 4; ++i) {
    p.setPen(QPen(i == 3 ? mix(t.thumbEdge, t.bar, 0.6) : t.thumbEdge, 1));
    p.setBrush(fills[i]);
    p.drawRoundedRect(QRectF(34.5 + i * 13, 1.5, 12, 8), 2.5, 2.5);
  }
  // Document states (34,11) changed and (50,11) not changed, 15×15.
  p.fillRect(QRect(34, 11, 31, 15), t.bar);
  // The changed mark is a filled circle at (37.5, 14.5); the not-changed mark is a tick near x =
  // 53–62.
  p.setPen(QPen(t.stop.darker(130), 1));
  p.setBrush(t.stop.lighter(120));
  p.drawEllipse(QRectF(37.5, 14.5, 8, 8));
  p.setPen(line(t.go.darker(115), 1.8));
  p.drawPolyline(QPolygonF({{53, 18.5}, {56, 21.5}, {62, 14.5}}));
  // Ruler (1,34)-(192,45): a groove with ticks.
  p.fillRect(QRect(1, 34, 191, 11), t.bar);
  p.setPen(QPen(t.groove.darker(120), 1));
  p.setBrush(t.groove);
  p.drawRoundedRect(QRectF(1.5, 37.5, 190, 4), 2, 2);
  p.setPen(QPen(mix(t.glyph, t.bar, 0.5), 1));
  // Ticks every 9 pixels from x = 4 give 21 ticks (4 to 184); the +0.5 puts each 1-px line on
  // pixel centres.
  for (int x = 4; x < 190; x += 9)
    p.drawLine(QPointF(x + 0.5, 43), QPointF(x + 0.5, 44.5));
  p.end();
  return img;
}

// Menu pictures on a 17-pixel grid, magenta where the menu shows through. Edges are
// drawn solid, because a blended edge pixel would keep a tint of the transparent colour.
QImage menuImages(const Theme &t) {
  // The same colour is the theme's Menu ImgTransparentColor, so the program's key and the picture
  // agree.
  const QColor key(255, 0, 255);
  // 68×85 is four columns by five rows of 17-px cells, which leaves a one-pixel key-colour gap
  // beside each 16-px picture.
  QImage img = canvas(68, 85, key);
  const std::pair<QString, QPoint> cells[] = {
      {"new", {0, 0}},       {"open", {17, 0}},         {"save", {34, 0}},       {"cut", {34, 17}},
      {"copy", {51, 17}},    {"paste", {0, 34}},        {"delete", {17, 34}},    {"help", {34, 68}},
      {"undo", {17, 17}},    {"exit", {0, 17}},         {"print", {51, 0}},      {"find", {34, 34}},
      {"replace", {51, 34}}, {"insertquick", {17, 51}}, {"jumpquick", {34, 51}}, {"insertnamed", {51, 51}},
      {"read", {0, 68}},     {"readbegin", {17, 68}},   {"speller", {0, 51}},    {"voiceinfo", {51, 68}}};
  // Each glyph is drawn antialiased on its own transparent 16×16 image, so its edges can be judged
  // pixel by pixel.
  for (const auto &[glyph, at] : cells) {
    QImage cell(16, 16, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    QPainter p;
    begin(p, cell);
    drawGlyph(p, glyph, t, QRectF(0, 0, 16, 16));
    p.end();
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const QColor c = cell.pixelColor(x, y);
        // Pixels with alpha of at least 110 are copied fully opaque; fainter ones stay key colour.
        // A pixel at alpha 80 stays key colour, while one at 200 becomes solid.
        if (c.alpha() >= 110)
          img.setPixelColor(at.x() + x, at.y() + y, QColor(c.red(), c.green(), c.blue()));
      }
  }
  return img;
}

// A transparent square of the given size, drawn by the callback over the whole area.
QImage icon(const Theme &t, int size, const std::function<void(QPainter &, QRectF)> &draw) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p;
  begin(p, img);
  draw(p, QRectF(0, 0, size, size));
  p.end();
  // The theme takes no part here; callers capture it in their callbacks instead.
  Q_UNUSED(t);
  return img;
}

void symbolCircle(QPainter &p, QRectF r, const QColor &fill,
                  const std::function<void(QPainter &, QRectF)> &mark) {
  const QRectF c = r.adjusted(1.5, 1.5, -1.5, -1.5);
  // The highlight centre sits up and left of the middle by 20% of the width and 25% of the height,
  // and the gradient reaches 80% of the width.
  QRadialGradient g(c.center() - QPointF(c.width() * 0.2, c.height() * 0.25), c.width() * 0.8);
  g.setColorAt(0, fill.lighter(135));
  g.setColorAt(1, fill);
  p.setPen(QPen(fill.darker(140), 1.2));
  p.setBrush(g);
  p.drawEllipse(c);
  // The mark gets the circle's own rectangle, 1.5 px inside the icon.
  mark(p, c);
}

// The message dialog's four icons, 32×32.
std::map<QString, QImage> messageIcons(const Theme &t) {
  std::map<QString, QImage> icons;
  // The marks are sized from s = 32, matching the size all four dialog icons are drawn at.
  const double s = 32;
  // Keys are file names; the map sorts them, so writeStyle saves them in name order.
  icons["info_icon.ico"] = icon(t, 32, [&](QPainter &p, QRectF r) {
    symbolCircle(p, r, QColor(0x2F, 0x6F, 0xC8), [&](QPainter &q, QRectF c) {
      q.setPen(Qt::NoPen);
      q.setBrush(Qt::white);
      q.drawEllipse(QPointF(c.center().x(), c.top() + s * 0.24), s * 0.06, s * 0.06);
      q.drawRoundedRect(QRectF(c.center().x() - s * 0.055, c.top() + s * 0.37, s * 0.11, s * 0.38), 1, 1);
    });
  });
  icons["question_icon.ico"] = icon(t, 32, [&](QPainter &p, QRectF r) {
    symbolCircle(p, r, QColor(0x2F, 0x8F, 0x6F), [&](QPainter &q, QRectF c) {
      q.setPen(line(Qt::white, s * 0.1));
      q.setBrush(Qt::NoBrush);
      q.drawArc(QRectF(c.center().x() - s * 0.15, c.top() + s * 0.16, s * 0.3, s * 0.28), 160 * 16,
                -250 * 16);
      q.drawLine(QPointF(c.center().x(), c.top() + s * 0.46), QPointF(c.center().x(), c.top() + s * 0.55));
      q.setPen(Qt::NoPen);
      q.setBrush(Qt::white);
      q.drawEllipse(QPointF(c.center().x(), c.top() + s * 0.7), s * 0.06, s * 0.06);
    });
  });
  icons["warning_icon.ico"] = icon(t, 32, [&](QPainter &p, QRectF r) {
    // The triangle's apex is at y = 2.5, and its base corners are 1.5 px in from the sides and 3.5
    // px up from the bottom.
    const QPolygonF tri(
        {{r.center().x(), 2.5}, {r.right() - 1.5, r.bottom() - 3.5}, {1.5, r.bottom() - 3.5}});
    p.setPen(line(QColor(0xA8, 0x74, 0x00), 1.4));
    p.setBrush(QColor(0xF5, 0xB8, 0x1C));
    p.drawPolygon(tri);
    p.setPen(line(QColor(0x30, 0x24, 0x00), s * 0.1));
    p.drawLine(QPointF(r.center().x(), s * 0.36), QPointF(r.center().x(), s * 0.62));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x24, 0x00));
    p.drawEllipse(QPointF(r.center().x(), s * 0.76), s * 0.055, s * 0.055);
  });
  icons["error_icon.ico"] = icon(t, 32, [&](QPainter &p, QRectF r) {
    symbolCircle(p, r, QColor(0xC8, 0x2A, 0x2A), [&](QPainter &q, QRectF c) {
      q.setPen(line(Qt::white, s * 0.11));
      const double d = s * 0.17;
      q.drawLine(c.center() + QPointF(-d, -d), c.center() + QPointF(d, d));
      q.drawLine(c.center() + QPointF(d, -d), c.center() + QPointF(-d, d));
    });
  });
  // The last three reuse theme glyphs: voice info at 48 px, and the two menu checks at 16 px.
  icons["voice_info.ico"] = icon(t, 48, [&](QPainter &p, QRectF r) { drawGlyph(p, "voiceinfo", t, r); });
  icons["menu_check_n.ico"] = icon(t, 16, [&](QPainter &p, QRectF r) { drawGlyph(p, "check", t, r); });
  icons["menu_check_o.ico"] =
      icon(t, 16, [&](QPainter &p, QRectF r) { drawGlyph(p, "check_selected", t, r); });
  return icons;
}

// Example: QColor(0x12, 0x34, 0x56) gives 0x563412 and "$563412". Padding keeps six digits, and
// toUpper makes the hex digits capitals.
QString colorValue(const QColor &c) {
  // Red in the low byte, as style.ini keeps colours.
  return QStringLiteral("$%1")
      .arg(c.red() | (c.green() << 8) | (c.blue() << 16), 6, 16, QLatin1Char('0'))
      .toUpper();
}

bool writeIni(const Theme &t, const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    return false;
  QTextStream out(&file);
  out << "; Visual style \"" << t.name << "\": colours as $BBGGRR (red in the low byte).\n";
  out << "; Drawn by tools/stylepics/make_style_pictures; change the theme there and draw again.\n";
  // Colours and numbers merge into one sorted map, so sections and keys come out alphabetically,
  // whichever map they came from.
  std::map<QString, std::map<QString, QString>> sections;
  for (const auto &[section, keys] : t.ini)
    for (const auto &[key, color] : keys)
      sections[section][key] = colorValue(color);
  // Flags are merged after colours, so a matching key ends up with the number.
  for (const auto &[section, keys] : t.flags)
    for (const auto &[key, value] : keys)
      sections[section][key] = QString::number(value);
  // Each section starts with a blank line and its name in brackets, followed by key=value lines.
  for (const auto &[section, keys] : sections) {
    out << "\n[" << section << "]\n";
    for (const auto &[key, value] : keys)
      out << key << '=' << value << '\n';
  }
  return true;
}

bool writeStyle(const Theme &t, const QString &root) {
  // Every style gets its own folder under root, named after the theme, e.g. <root>/Gray/.
  const QString dir = root + u'/' + t.name + u'/';
  if (!QDir().mkpath(dir))
    return false;
  // ok &= runs every save even after a failure, so one bad file does not stop the rest; the result
  // is false if any one failed.
  bool ok = writeIni(t, dir + QStringLiteral("style.ini"));
  // Three 48-px speech buttons per strip, with a 4-px inset leaving 40-px glyphs.
  ok &= save(buttonStrip(t, {"read", "stop", "readbegin"}, 48, 4, kStates), dir + "buttons_1.bmp", "bmp");
  ok &= save(buttonStrip(t, {"readclipboard", "readtofile", "typeandread"}, 48, 4, kStates),
             dir + "buttons_2.bmp", "bmp");
  ok &= save(bookmarks(t), dir + "bookmarks.bmp", "bmp");
  ok &= save(menuImages(t), dir + "menu_images.bmp", "bmp");
  ok &= save(buttonStrip(t, {"new", "open", "save", "cut", "copy", "paste"}, 24, 2, kStates),
             dir + "toolbar_1.bmp", "bmp");
  ok &= save(buttonStrip(t, {"print", "find", "replace", "speller", "jumpquick"}, 24, 2, kStates),
             dir + "toolbar_2.bmp", "bmp");
  ok &= save(toolbar3(t), dir + "toolbar_3.bmp", "bmp");
  ok &= save(tipsButtons(t), dir + "tips_buttons.bmp", "bmp");
  ok &= save(typeAndRead(t), dir + "type_and_read.bmp", "bmp");
  ok &= save(elements(t), dir + "elements_1.bmp", "bmp");
  // The message and menu icons are saved as .ico under their map keys.
  for (const auto &[file, image] : messageIcons(t))
    ok &= save(image, dir + file, "ico");
  return ok;
}

// Reads 0xRRGGBB: rgb(0x3F7CC9) is red 0x3F, green 0x7C and blue 0xC9, which colorValue writes
// back as "$C97C3F".
QColor rgb(unsigned v) {
  return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// The base theme; ocean and graphite start from a copy of it.
Theme gray() {
  Theme t;
  t.name = QStringLiteral("Gray");
  t.bar = rgb(0xEDEEF0);
  t.barEdge = rgb(0xC3C7CD);
  t.glyph = rgb(0x3C4047);
  t.paper = rgb(0xFFFFFF);
  t.accent = rgb(0x3F7CC9);
  t.go = rgb(0x3FA34D);
  t.stop = rgb(0xD04A3C);
  t.mark = rgb(0xE0503A);
  t.folder = rgb(0xE8B94A);
  t.hotFill = rgb(0xFAFBFC);
  t.hotEdge = rgb(0xA9B3C1);
  t.downFill = rgb(0xD6DBE2);
  t.downEdge = rgb(0x8C97A6);
  t.thumb = rgb(0xF7F8FA);
  t.thumbEdge = rgb(0x7D8794);
  t.groove = rgb(0xD3D7DD);
  // Operator= replaces the whole Colors section at once.
  t.ini["Colors"] = {{"BorderColor", rgb(0xC3C7CD)},
                     {"BgColor", rgb(0xF3F4F6)},
                     {"FontStylesBtnsFontColor", rgb(0x2F5F9E)},
                     {"MessageTopStart", rgb(0xFFFFFF)},
                     {"MessageTopEnd", rgb(0xECEEF1)},
                     {"MessageBottomStart", rgb(0xE4E7EB)},
                     {"MessageBottomEnd", rgb(0xF6F7F8)},
                     {"DisabledControlColor", rgb(0xE9EBEE)},
                     {"TextColor", rgb(0x1F2329)},
                     {"MessagesTextColor", rgb(0x1F2329)},
                     {"LinkColor", rgb(0x3569A8)},
                     {"LinkOverColor", rgb(0x5B93D6)},
                     {"ReadTipButtonFontColor", rgb(0x1F2329)},
                     {"PrefFormNavBtnsColor", rgb(0xE9EBEE)},
                     {"PrefFormNavBtnsActive", rgb(0xD3D8DF)},
                     {"ReadingProgressStart", rgb(0x9DBFE8)},
                     {"ReadingProgressEnd", rgb(0x3F7CC9)},
                     {"ReadingProgressBackground", rgb(0xF3F4F6)},
                     {"HintsStartColor", rgb(0xE4E7EB)},
                     {"HintsEndColor", rgb(0xFFFFFF)}};
  t.ini["Menu"] = {{"ShortcutsColor", rgb(0x6B7380)},     {"MenuColor", rgb(0xF7F8F9)},
                   {"BottomLines", rgb(0xF7F8F9)},        {"Separator", rgb(0xCDD1D7)},
                   {"GradientStart", rgb(0xC9D8EC)},      {"GradientEnd", rgb(0xF1F5FA)},
                   {"Disabled", rgb(0x9AA0A8)},           {"RightLineColor", rgb(0xDDE3EA)},
                   {"UnderlineColor", rgb(0x8FAFD8)},     {"TextColor", rgb(0x1F2329)},
                   {"ImgTransparentColor", rgb(0xFF00FF)}};
  // Integer settings that go into style.ini next to the colours.
  t.flags["Other"] = {{"ShowLineInDialogs", 1}};
  t.flags["Menu"] = {{"DrawUnderlines", 0}};
  return t;
}

Theme ocean() {
  // Starts from gray, so paper, stop, mark, folder, ImgTransparentColor and ShowLineInDialogs all
  // carry over unchanged.
  Theme t = gray();
  t.name = QStringLiteral("Ocean");
  t.bar = rgb(0xE3EEF8);
  t.barEdge = rgb(0x9DBDDC);
  t.glyph = rgb(0x1E3A57);
  t.accent = rgb(0x1C7FC4);
  t.go = rgb(0x219E8B);
  t.hotFill = rgb(0xF5FAFF);
  t.hotEdge = rgb(0x79A8D6);
  t.downFill = rgb(0xC4DBF1);
  t.downEdge = rgb(0x5D8EBF);
  t.thumb = rgb(0xF5FAFF);
  t.thumbEdge = rgb(0x4E7FAF);
  t.groove = rgb(0xBFD6EC);
  t.ini["Colors"]["BorderColor"] = rgb(0x9DBDDC);
  t.ini["Colors"]["BgColor"] = rgb(0xEEF5FC);
  t.ini["Colors"]["FontStylesBtnsFontColor"] = rgb(0x0F5DA3);
  t.ini["Colors"]["MessageTopStart"] = rgb(0xF5FAFF);
  t.ini["Colors"]["MessageTopEnd"] = rgb(0xCFE2F4);
  t.ini["Colors"]["MessageBottomStart"] = rgb(0xCFE2F4);
  t.ini["Colors"]["MessageBottomEnd"] = rgb(0xF0F7FF);
  t.ini["Colors"]["DisabledControlColor"] = rgb(0xDCEAF7);
  t.ini["Colors"]["TextColor"] = rgb(0x12263A);
  t.ini["Colors"]["MessagesTextColor"] = rgb(0x12263A);
  t.ini["Colors"]["LinkColor"] = rgb(0x1467A8);
  t.ini["Colors"]["LinkOverColor"] = rgb(0x3C98DE);
  t.ini["Colors"]["ReadTipButtonFontColor"] = rgb(0x12263A);
  t.ini["Colors"]["PrefFormNavBtnsColor"] = rgb(0xDCEAF7);
  t.ini["Colors"]["PrefFormNavBtnsActive"] = rgb(0xBCD6EF);
  t.ini["Colors"]["ReadingProgressStart"] = rgb(0x8EC3EE);
  t.ini["Colors"]["ReadingProgressEnd"] = rgb(0x1C7FC4);
  t.ini["Colors"]["ReadingProgressBackground"] = rgb(0xEEF5FC);
  t.ini["Colors"]["HintsStartColor"] = rgb(0xCFE2F4);
  t.ini["Colors"]["HintsEndColor"] = rgb(0xF5FAFF);
  t.ini["Menu"]["ShortcutsColor"] = rgb(0x3D6F9E);
  t.ini["Menu"]["MenuColor"] = rgb(0xF3F8FD);
  t.ini["Menu"]["BottomLines"] = rgb(0xF3F8FD);
  t.ini["Menu"]["Separator"] = rgb(0xB7CFE6);
  t.ini["Menu"]["GradientStart"] = rgb(0xA9CDEE);
  t.ini["Menu"]["GradientEnd"] = rgb(0xEAF3FC);
  t.ini["Menu"]["Disabled"] = rgb(0x8CA3B8);
  t.ini["Menu"]["RightLineColor"] = rgb(0xC9DDF0);
  t.ini["Menu"]["UnderlineColor"] = rgb(0x5C9AD6);
  t.ini["Menu"]["TextColor"] = rgb(0x12263A);
  // The only flag ocean changes; the rest are inherited from gray.
  t.flags["Menu"]["DrawUnderlines"] = 1;
  return t;
}

Theme graphite() {
  Theme t = gray();
  t.name = QStringLiteral("Graphite");
  t.bar = rgb(0x2D3036);
  t.barEdge = rgb(0x464B54);
  t.glyph = rgb(0xE4E6EA);
  t.paper = rgb(0x5A616C);
  t.accent = rgb(0x6FA8F2);
  t.go = rgb(0x5CC46E);
  t.stop = rgb(0xEE6A5A);
  t.mark = rgb(0xF07A5A);
  t.folder = rgb(0xD9AE4C);
  t.hotFill = rgb(0x3B4048);
  t.hotEdge = rgb(0x5D6673);
  t.downFill = rgb(0x1F2226);
  t.downEdge = rgb(0x6FA8F2);
  t.thumb = rgb(0x9AA3AF);
  t.thumbEdge = rgb(0xD5DAE1);
  t.groove = rgb(0x1D2024);
  // Whole maps are replaced here, unlike ocean's key-by-key changes, so no colour of gray's
  // sections survives.
  t.ini["Colors"] = {{"BorderColor", rgb(0x464B54)},
                     {"BgColor", rgb(0x33373D)},
                     {"FontStylesBtnsFontColor", rgb(0x8EBCF7)},
                     {"MessageTopStart", rgb(0x41464F)},
                     {"MessageTopEnd", rgb(0x33373D)},
                     {"MessageBottomStart", rgb(0x2A2D32)},
                     {"MessageBottomEnd", rgb(0x33373D)},
                     {"DisabledControlColor", rgb(0xD8DCE2)},
                     {"TextColor", rgb(0xE4E6EA)},
                     {"MessagesTextColor", rgb(0xE9EBEE)},
                     {"LinkColor", rgb(0x8EBCF7)},
                     {"LinkOverColor", rgb(0xC2DCFB)},
                     {"ReadTipButtonFontColor", rgb(0xE4E6EA)},
                     {"PrefFormNavBtnsColor", rgb(0x3B4048)},
                     {"PrefFormNavBtnsActive", rgb(0x4A515B)},
                     {"ReadingProgressStart", rgb(0x4F86CF)},
                     {"ReadingProgressEnd", rgb(0x6FA8F2)},
                     {"ReadingProgressBackground", rgb(0x26292E)},
                     {"HintsStartColor", rgb(0x2A2D32)},
                     {"HintsEndColor", rgb(0x41464F)}};
  t.ini["Menu"] = {{"ShortcutsColor", rgb(0x9BB6D8)},     {"MenuColor", rgb(0x2B2E33)},
                   {"BottomLines", rgb(0x2B2E33)},        {"Separator", rgb(0x4A4F58)},
                   {"GradientStart", rgb(0x3E5F8C)},      {"GradientEnd", rgb(0x30343A)},
                   {"Disabled", rgb(0x737A85)},           {"RightLineColor", rgb(0x3A3F47)},
                   {"UnderlineColor", rgb(0x6FA8F2)},     {"TextColor", rgb(0xE8EAED)},
                   {"ImgTransparentColor", rgb(0xFF00FF)}};
  // The flags were not reassigned, so graphite keeps gray's ShowLineInDialogs 1 and DrawUnderlines
  // 0.
  return t;
}

} // namespace

// Exit 2 for a wrong argument count, 1 if any file of any style failed, else 0.
int main(int argc, char **argv) {
  // The application object is created before the argument check, so it exists for all the painting
  // that follows.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_style_pictures <Styles folder>\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  bool ok = true;
  // Every theme is written even after an earlier one failed.
  for (const Theme &t : {gray(), ocean(), graphite()})
    ok &= writeStyle(t, root);
  return ok ? 0 : 1;
}
