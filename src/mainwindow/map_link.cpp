// The main window's side of the map window: what the map is shown, and how
// it is opened. The map is made at its first opening, so a user who never
// opens it has no [Mapa] section in zemlan.ini.
#include "antenna.h"
#include "codepage.h"
#include "zemlany.h"

#include <QShortcut>

namespace zemlan {

TZemlany::~TZemlany() = default;

void TZemlany::ConnectMap() {
  connect(azimut, &TLabel::Click, this, &TZemlany::OpenMap);
  auto* openMap = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this);
  openMap->setObjectName(QStringLiteral("mapaZkratka"));
  connect(openMap, &QShortcut::activated, this, &TZemlany::OpenMap);
  // Whatever the map shows is typed into these edits.
  for (TEdit* edit : {lok1, lok2, lokat3, lokat4, lokat5, volacka3, volacka4, volacka5}) {
    connect(edit, &QLineEdit::textChanged, this, &TZemlany::ShowOnMap);
  }
}

void TZemlany::ShowOnMap() {
  if (map_) map_->FollowOwner();
}

void TZemlany::OpenMap() {
  if (!map_) map_ = std::make_unique<MapWindow>(*this);
  map_->Open();
}

map::MapInput TZemlany::MapContents() const {
  map::MapInput input{ToCp1250(lok1->text()), ToCp1250(lok2->text()), {}};
  const ShownStations shown = StationsFor(ResultCount);
  for (std::size_t i = 0; i < kReferenceStations; ++i) {
    if (!shown.Shows(i)) continue;
    input.references.push_back({ToCp1250(ReferenceLocators()[i]->text()), ToCp1250(ReferenceCallsigns()[i]->text())});
  }
  if (profile_) {
    for (const std::vector<SpherePoint>& stretch : profile_->BlockedStretches()) {
      auto& points = input.blocked.emplace_back();
      for (const SpherePoint& point : stretch) points.push_back({point.latitude, point.longitude});
    }
  }
  if (antenna_->address() && antenna_->heading())
    input.antenna = map::Beam{*antenna_->heading(), antenna_->beamWidth()};
  return input;
}

void TZemlany::TypeOtherLocator(const QString& locator) {
  lok2->setFocus();
  lok2->SetText(locator);
}

}  // namespace zemlan
