// The main window's side of the window "Profil": Ctrl+P or the course
// label's menu opens it, and it follows the pair. It is made at its first
// opening, so a user who never opens it has no [Profil] section in zemlan.ini.
#include "profile_window.h"
#include "zemlany.h"

#include <QShortcut>

namespace zemlan {

void TZemlany::ConnectProfile() {
  auto* openProfile = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  openProfile->setObjectName(QStringLiteral("profilZkratka"));
  connect(openProfile, &QShortcut::activated, this, &TZemlany::OpenProfile);
  for (TEdit* edit : {lok1, lok2}) {
    connect(edit, &QLineEdit::textChanged, this, [this] {
      if (profile_) profile_->FollowOwner();
    });
  }
}

void TZemlany::OpenProfile() {
  if (!profile_) {
    profile_ = std::make_unique<ProfileWindow>(*this);
    // The map draws where the ground blocks the path.
    connect(profile_.get(), &ProfileWindow::Changed, this, &TZemlany::ShowOnMap);
  }
  profile_->Open();
}

std::pair<QString, QString> TZemlany::PairLocators() const { return {lok1->text(), lok2->text()}; }

}  // namespace zemlan
