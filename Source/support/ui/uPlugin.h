#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orlavo {

class ClickLabel;
class ConverterPluginInstaller;
class PluginWindowApi;

// Offers the document converter and installs it: the user chooses, Next fetches the
// bundle with its progress shown, and the waiting document opens afterwards.
class TfrmPlugin : public QDialog {
  Q_OBJECT
public:
  TfrmPlugin(PluginWindowApi &window, QWidget *parent = nullptr);
  ~TfrmPlugin() override;

  // Before every showing, after the language has been applied: the choice starts again.
  void FormShow();

  QLabel *Label1; // what the plug-in is for
  QRadioButton *RadioButton1, *RadioButton2;
  QPushButton *btnNext;
  ClickLabel *Label4; // the plug-in's support page
  QProgressBar *pbDownload;
  QLabel *Label2; // what is happening
  QLabel *Label3; // the progress line
  // How long the finished state stays readable before the next step, in ms (the
  // tests shorten it).
  int settleMs = 1000;

  bool installing() const;
  // Closing, also during the download, which then stops and installs nothing.
  void reject() override;

protected:
  void closeEvent(QCloseEvent *e) override;

private:
  void createControls();
  void RadioButton1Click();
  void btnNextClick();
  void Label4Click();
  void showProgress(int fileNumber, int fileCount, qint64 written, qint64 total);
  void installFinished(bool installed, const QString &error);
  void nameControls();

  PluginWindowApi &m_window;
  std::unique_ptr<ConverterPluginInstaller> m_installer;
};

} // namespace orlavo
