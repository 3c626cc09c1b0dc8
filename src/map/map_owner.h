// All that the map window knows of the main window: what the map shows, and
// what a double click or a Ctrl+click on it does there.
#pragma once

#include "map_scene.h"

#include <QString>

namespace zemlan {

class Platform;

class MapOwner {
 public:
  // The locators and the reference stations that the main window shows now.
  virtual map::MapInput MapContents() const = 0;
  // Types a locator into the other station's field, as the user would.
  virtual void TypeOtherLocator(const QString& locator) = 0;
  // Turns the antenna to a course, where a rotator is set (Ctrl+click).
  virtual void TurnAntennaTowards(double course) = 0;
  // The dialog that chooses the rotator.
  virtual void OpenRotatorDialog() = 0;
  // The window "Profil" of the pair.
  virtual void OpenProfile() = 0;
  virtual Platform& platform() const = 0;

 protected:
  ~MapOwner() = default;
};

}  // namespace zemlan
