/*
 * Restyles the program's secondary dialogs through a table of rows, each holding a dialog's name,
 * the window objectName it is known by, when it applies and a routine that sets palettes and
 * pictures from a loaded style. StyleDialog finds a row by name, checks the restyle mark kept in
 * the dialog's HelpContext property, runs the routine and, for most kinds, clears the mark.
 * DialogStyler calls it for each top-level window with a row as it is shown, reading the current
 * style from its callback at that moment.
 */
#include "styles/ui/StyleDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>

namespace orlavo {

namespace {

// For WindowText, Text and ButtonText follow too, so labels, edits and buttons beneath agree; a
// null widget or an invalid colour changes nothing, so a style lacking a colour keeps the old one.
void setColor(QWidget *w, QPalette::ColorRole role, const QColor &color) {
  if (!w || !color.isValid())
    return;
  QPalette p = w->palette();
  p.setColor(role, color);
  if (role == QPalette::WindowText) {
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
  }
  w->setPalette(p);
}

// The window colour and text colour every styled dialog takes; its labels and frames
// follow the window's palette.
void styleWindow(QWidget *dialog, const QColor &window, const StyleValues &v) {
  setColor(dialog, QPalette::Window, window);
  dialog->setAutoFillBackground(true);
  for (QLabel *label : dialog->findChildren<QLabel *>())
    setColor(label, QPalette::WindowText, v.TextColor);
  // QLabel derives from QFrame, so a label named like Shape3 is matched here as well and ends with
  // the border colour.
  for (QFrame *frame : dialog->findChildren<QFrame *>(QRegularExpression(QStringLiteral("^Shape\\d+$"))))
    setColor(frame, QPalette::WindowText, v.BorderColor);
}

void styleNamed(QWidget *dialog, std::initializer_list<const char *> names, QPalette::ColorRole role,
                const QColor &color) {
  for (const char *name : names)
    setColor(dialog->findChild<QWidget *>(QString::fromLatin1(name)), role, color);
}

std::vector<DialogStyleRow> makeRows() {
  using R = DialogStyleRow;
  return {
      {"About", "frmAbout", R::Always,
       [](QWidget *d, const LoadedStyle &s) {
         styleNamed(d, {"FENWOLDLink", "ProductLink", "SupportLink"}, QPalette::WindowText,
                    s.values.LinkColor);
       }},
      {"Bookmarks", "frmBookmarks", R::WhenMarked,
       [](QWidget *d, const LoadedStyle &s) {
         styleWindow(d, s.values.BgColor, s.values);
         // When the style has a tile it replaces, as a repeating pixmap brush, the plain colour
         // styleWindow just set.
         const QImage tile = s.pictures.single.value(QStringLiteral("BackgroundTile"));
         QPalette p = d->palette();
         p.setBrush(QPalette::Window,
                    tile.isNull() ? QBrush(s.values.BgColor) : QBrush(QPixmap::fromImage(tile)));
         d->setPalette(p);
       }},
      {"VoiceInfo", "frmVoiceInfo", R::WhenMarked,
       [](QWidget *d, const LoadedStyle &s) {
         styleWindow(d, s.values.BgColor, s.values);
         if (auto *image = d->findChild<QLabel *>(QStringLiteral("WndImage"));
             image && !s.pictures.voiceInfo.isNull())
           image->setPixmap(QPixmap::fromImage(s.pictures.voiceInfo));
       }},
      {"SendBugReport", "frmBugReport", R::WhenMarked,
       [](QWidget *d, const LoadedStyle &s) {
         styleWindow(d, s.values.BgColor, s.values);
         styleNamed(d, {"Label8"}, QPalette::WindowText, s.values.FontStylesBtnsFontColor);
       }},
      {"Pref", "frmPref", R::Always,
       [](QWidget *d, const LoadedStyle &s) { styleWindow(d, s.values.BgColor, s.values); }},
      {"SAPI4Voice", "frmSAPI4Voice", R::AlwaysKeepMark,
       [](QWidget *d, const LoadedStyle &s) { styleWindow(d, s.values.MessageBottomEnd, s.values); }},
      {"LngInfo", "frmLngInfo", R::WhenMarked,
       [](QWidget *d, const LoadedStyle &s) { styleWindow(d, s.values.BgColor, s.values); }},
      {"Record", "frmRecord", R::WhenMarked,
       [](QWidget *d, const LoadedStyle &s) {
         styleWindow(d, s.values.BgColor, s.values);
         styleNamed(d, {"Link_MP3", "Link_WMA"}, QPalette::WindowText, s.values.LinkColor);
       }},
      {"Engines", "frmEngines", R::WhenMarked,
       [](QWidget *d, const LoadedStyle &s) {
         styleWindow(d, s.values.BgColor, s.values);
         for (QLabel *link :
              d->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^HyperLabel\\d+$"))))
           setColor(link, QPalette::WindowText, s.values.LinkColor);
       }},
  };
}

const DialogStyleRow *rowFor(const QString &name) {
  // Letter case is ignored and the first match wins: "bookmarks" finds the Bookmarks row.
  for (const DialogStyleRow &row : dialogStyleRows())
    if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
      return &row;
  return nullptr;
}

} // namespace

// A dialog never given the property counts as marked, so its first styling runs; once the mark is
// cleared it holds 0 and is skipped until set to 99 again.
bool restyleMarked(const QWidget *dialog) {
  const QVariant value = dialog->property("HelpContext");
  return !value.isValid() || value.toInt() == kRestyleMark;
}

void setRestyleMark(QWidget *dialog, bool on) {
  dialog->setProperty("HelpContext", on ? kRestyleMark : 0);
}

const std::vector<DialogStyleRow> &dialogStyleRows() {
  // Built once on first use and kept for the program's life, so the row pointers the lookups
  // return stay valid.
  static const std::vector<DialogStyleRow> rows = makeRows();
  return rows;
}

const DialogStyleRow *dialogStyleRowOf(const QWidget *window) {
  QString name = window->objectName();
  // Only the T of a Tfrm name is dropped, so "TfrmRecord" finds the frmRecord row; this match is
  // case-sensitive.
  if (name.startsWith(QLatin1String("Tfrm")))
    name.remove(0, 1);
  for (const DialogStyleRow &row : dialogStyleRows())
    if (name == QLatin1String(row.objectName))
      return &row;
  return nullptr;
}

bool StyleDialog(QWidget *dialog, const QString &name, const LoadedStyle &style) {
  const DialogStyleRow *row = rowFor(name);
  if (!row || !dialog)
    return false;
  // Always and AlwaysKeepMark rows run on every call, marked or not.
  if (row->when == DialogStyleRow::WhenMarked && !restyleMarked(dialog))
    return false;
  row->apply(dialog, style);
  // AlwaysKeepMark leaves the mark as it is; other rows set it to 0, so a Bookmarks dialog is
  // styled on its first show and skipped afterwards until marked again.
  if (row->when != DialogStyleRow::AlwaysKeepMark)
    setRestyleMark(dialog, false);
  return true;
}

void LoadStyleForEnginesForm(QWidget *dialog, const LoadedStyle &style) {
  // The result is dropped; as a WhenMarked row, an unmarked dialog is left unchanged.
  StyleDialog(dialog, QStringLiteral("Engines"), style);
}

MessageStyle messageStyleOf(const StyleValues &v) {
  MessageStyle m;
  m.topStart = v.MessageTopStart;
  m.topEnd = v.MessageTopEnd;
  m.bottomStart = v.MessageBottomStart;
  m.bottomEnd = v.MessageBottomEnd;
  m.border = v.BorderColor;
  m.showLine = v.ShowLineInDialogs;
  m.background = v.BgColor;
  m.text = v.MessagesTextColor;
  return m;
}

DialogStyler::DialogStyler(std::function<const LoadedStyle &()> current, QObject *parent)
    : QObject(parent), m_current(std::move(current)) {
  qApp->installEventFilter(this);
}

bool DialogStyler::eventFilter(QObject *watched, QEvent *event) {
  // The application-wide filter sees Show for every object; only top-level widgets with a row are
  // styled, and the event always goes on unconsumed.
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto *w = static_cast<QWidget *>(watched);
    if (w->isWindow())
      if (const DialogStyleRow *row = dialogStyleRowOf(w))
        StyleDialog(w, QString::fromLatin1(row->name), m_current());
  }
  return QObject::eventFilter(watched, event);
}

} // namespace orlavo
