// All that the map window knows of the main window: what the map shows, and
// what a double click on it does there.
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
  virtual Platform& platform() const = 0;

 protected:
  ~MapOwner() = default;
};

}  // namespace zemlan
