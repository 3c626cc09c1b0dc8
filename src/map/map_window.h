// The map window "Mapa": where the other station lies, seen from the own
// locator. All the main window knows of the map.
#pragma once

#include "map_owner.h"
#include "rule_table.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

class QLabel;

namespace zemlan {

class IniChanges;

namespace map {
class MapView;
struct LogLayer;
}  // namespace map

class MapWindow : public QWidget {
  Q_OBJECT
 public:
  // Reads the window's place, size and radius from zemlan.ini.
  explicit MapWindow(MapOwner& owner);
  ~MapWindow() override;

  // Shows the window in front, with what the main window holds now.
  void Open();
  // The window's place, size and radius, for the [Mapa] section.
  void StoreSettings(IniChanges& changes) const;
  // The owner's locators, callsigns or layout changed: the map shows what
  // the owner holds now, and nothing where that is what it shows already.
  void FollowOwner();
  // Draws the contest logs over the map (at most map::kMaxLogs), read only,
  // once they are read, which the status line tells meanwhile; those that
  // cannot be read are named in the status line.
  void ShowLogs(const QStringList& files);
  void HideLog();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void ShowPointer(const QString& readout);
  void SavePictureAs();
  void OpenLogs();
  void PlaceFromSettings();
  void ShowStatus(const QString& pairStatus);
  void ShowLoaded(int load, const QStringList& files, std::shared_ptr<const map::LogLayer> layer,
                  const QStringList& problems);
  void TurnTowards(double course);

  MapOwner& owner_;
  map::MapView* view_;
  QLabel* readout_;
  QLabel* status_;
  // What the main window held when the map last looked.
  std::optional<map::MapInput> followed_;
  // The own locator's centre when it was last whole.
  std::optional<SpherePoint> lastCentre_;
  // Where the logs were last opened from, and what the status line says of them.
  QString logFolder_;
  QString logStatus_;
  contest::Rules rules_ = contest::kRuleTable.front().rules;
  QStringList logFiles_;  // the logs last shown, checked again when the rule changes
  // The loads of logs under way, each on a thread of its own, and the last one asked for.
  std::vector<std::pair<int, std::thread>> loaders_;
  int lastLoad_ = 0;
};

}  // namespace zemlan
