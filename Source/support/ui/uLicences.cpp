/*
 * Shows the libraries listed in the licence table under the program folder, with the licence text
 * of the selected one. FormShow reads the table again and fills the list, and each change of the
 * current row loads that library's text through Libraries_ListChange.
 */
#include "support/ui/uLicences.h"

#include "localisation/TextNumbers.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ObjectNames.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orlavo {

TfrmLicences::TfrmLicences(QString programFolder, QWidget *parent)
    : QDialog(parent), m_programFolder(std::move(programFolder)) {
  setObjectName(QStringLiteral("frmLicences"));
  setWindowTitle(QStringLiteral("Licences"));
  Intro_Label =
      named(new QLabel(QStringLiteral("Orlavo is built with these libraries:"), this), "Intro_Label");
  Intro_Label->setWordWrap(true);
  Libraries_Label = named(new QLabel(QStringLiteral("&Libraries:"), this), "Libraries_Label");
  Libraries_List = named(new QListWidget(this), "Libraries_List");
  Licence_Text = named(new QPlainTextEdit(this), "Licence_Text");
  Licence_Text->setReadOnly(true);
  // A fixed-width font with no wrapping keeps licence texts laid out as written.
  Licence_Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Licence_Text->setLineWrapMode(QPlainTextEdit::NoWrap);
  Close_Button = named(new QPushButton(QStringLiteral("&Close"), this), "Close_Button");
  Close_Button->setDefault(true);
  auto *grid = new QGridLayout(this);
  grid->addWidget(Intro_Label, 0, 0, 1, 2);
  grid->addWidget(Libraries_Label, 1, 0);
  grid->addWidget(Libraries_List, 2, 0);
  grid->addWidget(Licence_Text, 1, 1, 2, 1);
  grid->addWidget(Close_Button, 3, 1, Qt::AlignRight);
  grid->setColumnStretch(1, 1);
  Libraries_List->setMaximumWidth(170);
  resize(720, 480);
  connect(Libraries_List, &QListWidget::currentRowChanged, this, &TfrmLicences::Libraries_ListChange);
  connect(Close_Button, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmLicences::FormShow() {
  accessible::nameAfterLabel(Libraries_List, Libraries_Label);
  Licence_Text->setAccessibleName(windowTitle());
  m_libraries = readLicenceTable(m_programFolder);
  // Clearing the list sends row −1, which clears the text. setCurrentRow(0) then loads the first
  // library, or does nothing on an empty table.
  Libraries_List->clear();
  for (const LibraryLicence &l : std::as_const(m_libraries))
    Libraries_List->addItem(l.name);
  Libraries_List->setCurrentRow(0);
  Libraries_List->setFocus(Qt::OtherFocusReason);
}

void TfrmLicences::Libraries_ListChange() {
  const int row = Libraries_List->currentRow();
  // Covers −1 (no selection) and rows beyond the table.
  if (row < 0 || row >= m_libraries.size()) {
    Licence_Text->clear();
    return;
  }
  const Result<QString> text = licenceText(m_programFolder, m_libraries.at(row));
  // A failed read shows the missing-file text with the error in its %1. When lng is not set, only
  // the error is shown.
  Licence_Text->setPlainText(
      text ? text.value() : (lng ? lng(kLngLicenceMissing) : QStringLiteral("%1")).arg(text.errorMessage()));
}

} // namespace orlavo
