#pragma once

#include <thread>

namespace zemlan {

// Reads the system's font configuration on a second thread while the
// application connects to the display, so that the first font the window
// loads finds it ready instead of parsing it on the way to the first paint.
// Where no such configuration is read (Windows), it does nothing.
class FontPreload {
 public:
  FontPreload();
  ~FontPreload();
  FontPreload(const FontPreload&) = delete;
  FontPreload& operator=(const FontPreload&) = delete;

  // Waits for the reading to end; call before the first font is used.
  void Wait();

 private:
  std::thread reader_;
};

}  // namespace zemlan
