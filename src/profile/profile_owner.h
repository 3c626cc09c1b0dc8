// All that the window "Profil" knows of the main window: the pair it follows.
#pragma once

#include <QString>

#include <utility>

namespace zemlan {

class Platform;

class ProfileOwner {
 public:
  // The own and the other station's locators as the main window holds them.
  virtual std::pair<QString, QString> PairLocators() const = 0;
  virtual Platform& platform() const = 0;

 protected:
  ~ProfileOwner() = default;
};

}  // namespace zemlan
