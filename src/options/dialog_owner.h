// All that the about dialog knows of the window it belongs to: what the
// dialog does to that window.
#pragma once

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

 protected:
  ~DialogOwner() = default;
};

}  // namespace zemlan
