// All that the map window knows of the main window: what the map shows, and
// what a double click, a Ctrl+click, Ctrl+T or Esc on it does there.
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
  // Turns the antenna to a course (Ctrl+click), or says that no rotator is set.
  virtual void TurnAntennaTowards(double course) = 0;
  // Turns the antenna to the pair's course, as Ctrl+T does in the main window.
  virtual void TurnAntenna() = 0;
  // Stops the antenna where it turns (Esc); false where it stands.
  virtual bool StopAntenna() = 0;
  // A hint in the main window's hint line.
  virtual void SetHintInTwoSteps(const QString& text) = 0;
  // The dialog that chooses the rotator.
  virtual void OpenRotatorDialog() = 0;
  // The window "Profil" of the pair.
  virtual void OpenProfile() = 0;
  virtual Platform& platform() const = 0;

 protected:
  ~MapOwner() = default;
};

}  // namespace zemlan
