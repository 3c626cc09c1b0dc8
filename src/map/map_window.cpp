#include "map_window.h"

#include "fonts.h"
#include "ini_file.h"
#include "map_export.h"
#include "map_view.h"
#include "placement.h"
#include "platform.h"
#include "settings_table.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zemlan {
namespace {

// Room for the frame that the window system adds: more than the usual window
// managers' side borders and title bar.
constexpr QMargins kFrameRoom{8, 40, 8, 8};

QLabel* NewLine(QWidget* parent, const QString& name, int pixels, bool bold) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  QFont font;
  font.setFamilies(fonts::kArial);
  font.setPixelSize(pixels);
  font.setBold(bold);
  label->setFont(font);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setAccessibleDescription(name);
  return label;
}

// The centre while the own locator has never been whole: the program's default one.
SpherePoint DefaultCentre() { return *LocatorCentre(std::string(settings::kOwnLocator.fallback)); }

}  // namespace

MapWindow::MapWindow(MapOwner& owner)
    : owner_(owner),
      view_(new map::MapView(this)),
      readout_(NewLine(this, QStringLiteral("mapaOdecet"), 26, true)),
      status_(NewLine(this, QStringLiteral("mapaStav"), 12, false)) {
  setObjectName(QStringLiteral("Mapa"));
  setWindowTitle(QStringLiteral("Mapa"));
  setWindowFlag(Qt::Window);
  // The program ends with its main window, whether or not the map is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setAccessibleName(QStringLiteral("Mapa"));
  setAccessibleDescription(objectName());
  readout_->setMinimumHeight(readout_->fontMetrics().height());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(view_, 1);
  layout->addWidget(readout_);
  layout->addWidget(status_);

  connect(view_, &map::MapView::Pointed, this, &MapWindow::ShowPointer);
  connect(view_, &map::MapView::Chosen, this, [this](const QString& locator) { owner_.TypeOtherLocator(locator); });
  connect(view_, &map::MapView::TurnTowards, this, [this](double course) { owner_.TurnAntennaTowards(course); });
  auto* save = new QShortcut(QKeySequence::Save, this);
  connect(save, &QShortcut::activated, this, &MapWindow::SavePictureAs);
  PlaceFromSettings();
  FollowOwner();
}

MapWindow::~MapWindow() = default;

void MapWindow::Open() {
  followed_.reset();
  FollowOwner();
  show();
  raise();
  activateWindow();
  view_->setFocus();
}

void MapWindow::FollowOwner() {
  if (!isVisible() && followed_) return;
  map::MapInput input = owner_.MapContents();
  if (followed_ && input == followed_) return;
  const map::MapScene scene = map::SceneOf(input);
  if (scene.own) lastCentre_ = LocatorCentre(*scene.own);
  status_->setText(scene.own ? QString()
                             : QStringLiteral("Vlastní lokátor není úplný: mapa zůstává na dřívějším středu."));
  view_->SetScene(scene, lastCentre_.value_or(DefaultCentre()));
  followed_ = std::move(input);
}

void MapWindow::ShowPointer(const QString& readout) { readout_->setText(readout); }

void MapWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      view_->Zoom(1);
      return;
    case Qt::Key_Minus:
      view_->Zoom(-1);
      return;
    case Qt::Key_Home:
      view_->SetRadiusKm(map::kWorldRadiusKm);
      return;
    case Qt::Key_Escape:
      close();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void MapWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("mapaNabidka"));
  menu.addAction(QStringLiteral("Uložit obrázek mapy…"), QKeySequence::Save, this, &MapWindow::SavePictureAs);
  menu.addAction(QStringLiteral("Celý svět"), QKeySequence(Qt::Key_Home), this,
                 [this] { view_->SetRadiusKm(map::kWorldRadiusKm); });
  menu.addAction(QStringLiteral("Rotátor…"), this, [this] { owner_.OpenRotatorDialog(); });
  menu.exec(event->globalPos());
}

void MapWindow::SavePictureAs() {
  const QString path =
      QFileDialog::getSaveFileName(this, QStringLiteral("Uložit obrázek mapy"), QStringLiteral("mapa.png"),
                                   QStringLiteral("Obrázek PNG (*.png);;Kresba SVG (*.svg);;Dokument PDF (*.pdf)"));
  if (path.isEmpty()) return;
  if (const std::optional<QString> problem =
          map::SavePicture(path, view_->Centre(), view_->RadiusKm(), view_->Scene())) {
    owner_.platform().ShowError(*problem);
  }
}

void MapWindow::PlaceFromSettings() {
  const IniFile ini(owner_.platform().SettingsFile());
  // The stored place is kept where the title bar can be taken by, as the main
  // window's is. The numbers are brought within any screen's reach first: a
  // rectangle's edges are sums that saturated values would overflow.
  constexpr int kFarthest = 1 << 20;
  const auto reachable = [&](const IniSetting<std::int32_t>& setting) {
    return std::clamp(ini.Read(setting), -kFarthest, kFarthest);
  };
  QRect wanted(reachable(settings::kMapLeft), reachable(settings::kMapTop), reachable(settings::kMapWidth),
               reachable(settings::kMapHeight));
  const QScreen* screen = QGuiApplication::screenAt(wanted.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    // Room for the frame, which the window system adds only once the window is shown.
    const QRect area = screen->availableGeometry().marginsRemoved(kFrameRoom);
    wanted.setWidth(std::clamp(wanted.width(), minimumSizeHint().width(), std::max(area.width(), 1)));
    wanted.setHeight(std::clamp(wanted.height(), minimumSizeHint().height(), std::max(area.height(), 1)));
  }
  move(ReachablePlace({wanted.left(), wanted.top(), qint64{wanted.width()} + kFrameRoom.left() + kFrameRoom.right(),
                       qint64{wanted.height()} + kFrameRoom.top() + kFrameRoom.bottom(), kFrameRoom.top()}));
  resize(wanted.size());
  view_->SetRadiusKm(ini.Read(settings::kMapRadius));
}

void MapWindow::StoreSettings(IniChanges& changes) const {
  changes.Set(settings::kMapLeft, x());
  changes.Set(settings::kMapTop, y());
  changes.Set(settings::kMapWidth, width());
  changes.Set(settings::kMapHeight, height());
  changes.Set(settings::kMapRadius, static_cast<std::int32_t>(std::lround(view_->RadiusKm())));
}

}  // namespace zemlan
