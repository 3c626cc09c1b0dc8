// The window "Profil": the ground between the two stations, whether the path
// is free, and at what angle to point the antennas. It follows the main
// window's pair; a place of 8 or 10 characters may be typed for either end.
//
// Its names (object names and accessible descriptions): Profil the window;
// profilVlastni, profilProtistanice the two ends; profilVyska1, profilVyska2
// the antennas' heights; profilKmitocet the frequency; profilK the factor k;
// profilData the button that chooses the folder, profilSlozka the folder;
// profilGraf the chart, profilUkazatel the readout under the pointer,
// profilVerdikt the verdict; profilUlozit Ctrl+S.
#pragma once

#include "locator.h"
#include "profile_calculator.h"
#include "profile_owner.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zemlan {

class IniChanges;

namespace profile {
class ProfileCalculator;
struct ProfileAnswer;
class ProfileView;
}  // namespace profile

class ProfileWindow : public QWidget {
  Q_OBJECT
 public:
  // Reads the window's place, size, fields and folder from zemlan.ini.
  explicit ProfileWindow(ProfileOwner& owner);
  ~ProfileWindow() override;

  // Shows the window in front, with the pair the main window holds now.
  void Open();
  // The main window's pair changed: both ends follow it.
  void FollowOwner();
  // The window's place, size, fields and folder, for the [Profil] section.
  void StoreSettings(IniChanges& changes) const;
  // Where the ground blocks the line of sight on the profile shown (radians);
  // none while the window is closed or shows no profile.
  std::vector<std::vector<SpherePoint>> BlockedStretches() const;

 signals:
  // A profile was drawn anew, or the window closed.
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void CreateFields();
  void PlaceFromSettings();
  void ChooseFolder();
  void SetFolder(const QString& folder);
  // Draws the profile anew a moment later, so that a key typed in the main
  // window is shown first.
  void RecalculateSoon();
  // The job the fields ask for, or why they ask for none.
  std::variant<profile::ProfileJob, QString> FieldsJob() const;
  void Recalculate();
  void Recheck();
  void ShowProblem(const QString& problem);
  void ShowAnswer(const profile::ProfileAnswer& answer);
  void ShowCalculating();
  void SavePictureAs();

  ProfileOwner& owner_;
  QLineEdit* own_;
  QLineEdit* other_;
  QLineEdit* ownHeight_;
  QLineEdit* otherHeight_;
  QLineEdit* frequency_;
  QLineEdit* k_;
  QPushButton* folderButton_;
  QLabel* folderLabel_;
  profile::ProfileView* view_;
  QLabel* readout_;
  QLabel* verdict_;
  QString folder_;
  std::unique_ptr<profile::ProfileCalculator> calculator_;
  QTimer* calculating_;
  QTimer* recheck_;
  bool awaiting_ = false;  // an answer to the fields as they are
  bool recalculationQueued_ = false;
};

}  // namespace zemlan
