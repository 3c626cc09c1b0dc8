// All that the about dialog knows of the window it belongs to: what the
// dialog does to that window.
#pragma once

#include "ini_file.h"

#include <QRect>
#include <QString>

namespace zemlan {

class Platform;

class DialogOwner {
 public:
  // The services of the system, which the dialog uses too.
  virtual Platform& platform() const = 0;
  // Where the owner stands on the screen, with its frame.
  virtual QRect OuterGeometry() const = 0;
  // Writes a text into the owner's hint line.
  virtual void SetHintInTwoSteps(const QString& text) = 0;
  // After "O K": at its next clock tick the owner runs its start-up again,
  // which reloads the settings the dialog wrote and shows the dialog again
  // unless it closes itself at start.
  virtual void RestartOnNextTick() = 0;
  // Adds what the owner stores at its end: "O K" stores it with the options
  // in one save, so that the start-up that follows reloads what the owner
  // shows instead of what it held at the last end of the program.
  virtual void AddOwnSettings(IniChanges& changes) = 0;

 protected:
  ~DialogOwner() = default;
};

}  // namespace zemlan
