// The dialog "Rotátor": which of Hamlib's rotators turns the antenna, on
// which port, and the beam's width; "Vyzkoušet" reads the rotator's position
// and says what it found.
#pragma once

#include "rotator_address.h"
#include "rotator_link.h"

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace zemlan {

class RotatorDialog : public QDialog {
  Q_OBJECT
 public:
  // Shows the rotator chosen so far, or Hamlib's rotctld on localhost:4533.
  RotatorDialog(QWidget* parent, const std::optional<rotator::RotatorAddress>& address, int beamWidth);
  ~RotatorDialog() override;

  // What the dialog shows: the rotator, or the Czech reason it names none.
  std::optional<rotator::RotatorAddress> ShownRotator(QString* problem) const;
  int BeamWidth() const;

  void accept() override;

 private:
  void CreateControls();
  void FillModels(int chosenModel);
  void ShowSpeed(int speed);
  void Filter(const QString& text);
  void ModelChosen();
  void Try();

  QLineEdit* filtr;
  QListWidget* modely;
  QLineEdit* port;
  QComboBox* rychlost;
  QSpinBox* sirka;
  QPushButton* vyzkouset;
  QLabel* zkouska;
  QDialogButtonBox* tlacitka;
  std::unique_ptr<rotator::RotatorLink> trial_;
  std::optional<int> chosenModel_;  // the model chosen before the filter hid it
};

}  // namespace zemlan
