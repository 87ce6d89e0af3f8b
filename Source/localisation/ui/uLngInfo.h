#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;
class QPushButton;

namespace orlavo {

// What a language file says about itself, shown before the user loads it.
struct LanguageInfo {
  QString name;
  QString programVersion; // OLVersion
  QString author;
  QString created;   // "Date, Time"
  QString imagePath; // empty or missing: the previous picture stays
};

// The language information dialog: name, program version, author, creation date and
// flag of a language file. A file made for an older program version blinks its
// version and shows a link to newer files.
class TfrmLngInfo : public QDialog {
  Q_OBJECT
public:
  explicit TfrmLngInfo(QWidget *parent = nullptr);

  // Fills the values and decides whether the version blinks; outdatedHint and
  // updateHint are message texts 50 and 51 of the current language.
  void fill(const LanguageInfo &info, const QString &programVersion, const QString &outdatedHint,
            const QString &updateHint);
  // Opens the languages page; set by the window.
  std::function<void()> openLanguagesPage;

  QLabel *Label1, *Label3, *Label4, *Label5, *Label2;
  QLabel *Lng_Name, *Lng_OLVersion, *Lng_Author, *Lng_CreationDate;
  QLabel *Lng_Image;
  QPushButton *UpdateIcon; // hidden unless the file is outdated
  QPushButton *Close_Button;
  QTimer VersionsTimer;

protected:
  void keyPressEvent(QKeyEvent *e) override;

private:
  void VersionsTimerTimer();
  int m_tag = 0; // which look comes next
};

} // namespace orlavo
