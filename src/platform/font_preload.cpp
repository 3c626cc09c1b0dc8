#include "font_preload.h"

#ifdef ZEMLAN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <system_error>

namespace zemlan {

FontPreload::FontPreload() {
#ifdef ZEMLAN_HAVE_FONTCONFIG
  // Fontconfig keeps the configuration it loads first; Qt's later call finds it.
  try {
    reader_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to spare: Qt reads the configuration itself when it needs it.
  }
#endif
}

FontPreload::~FontPreload() { Wait(); }

void FontPreload::Wait() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace zemlan
