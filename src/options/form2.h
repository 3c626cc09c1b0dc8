// The about dialog with the program's three options: the spelling alphabet,
// whether the dialog closes itself at start, and how many results to show.
#pragma once

#include "controls.h"
#include "dialog_owner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>

#include <array>

namespace zemlan {

// The link that opens a new mail message to `address` with the subject
// ZEMLANY; any address, '#', '?' and '%' in it too, is encoded (RFC 6068).
QUrl MailLink(const QString& address);

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  // A dialog window over `parent`, which `owner` speaks for.
  TForm2(QWidget* parent, DialogOwner& owner);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool OptionsLoaded = false;  // the options are loaded once, at the first tick

  // The handlers, named after the control and the event they answer.
  void Timer1Timer();
  void Button1Click();
  // The design's name; a single click on the club's name runs it.
  void Label1DblClick();
  void Label2Click();
  void Label1MouseEnter();
  void Label1MouseLeave();

  // Controls, by their design names; tests and the accessibility bus find
  // them by these names (objectName and accessible description).
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  QGroupBox* GroupBox1;
  QRadioButton* RB1;
  QRadioButton* RB2;
  QGroupBox* GroupBox2;
  QRadioButton* v1;
  QRadioButton* v2;
  QRadioButton* v3;
  QRadioButton* v4;
  QCheckBox* CBSTART;
  QPushButton* Button1;
  QTimer* Timer1;

  void CreateControls();
  // The result-count buttons, for counts 1 to 4.
  std::array<QRadioButton*, 4> CountButtons() const { return {v1, v2, v3, v4}; }
  void PlaceOverMainWindow();

  DialogOwner& owner_;
  bool placed_ = false;
};

}  // namespace zemlan
