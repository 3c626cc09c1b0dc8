// The rotators Hamlib knows, for the operator to choose from.
#pragma once

#include <string>
#include <vector>

namespace zemlan::rotator {

struct RotatorModel {
  int model = 0;
  std::string maker;
  std::string name;
  bool serial = false;  // it is driven through a serial port
};

// Every model of every backend, by maker and name.
std::vector<RotatorModel> RotatorModels();

}  // namespace zemlan::rotator
