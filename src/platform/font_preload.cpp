#include "font_preload.h"

#ifdef ZEMLAN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace zemlan {

FontPreload::FontPreload() {
#ifdef ZEMLAN_HAVE_FONTCONFIG
  // Fontconfig keeps the configuration it loads first; Qt's later call finds it.
  reader_ = std::thread([] { FcInit(); });
#endif
}

FontPreload::~FontPreload() { Wait(); }

void FontPreload::Wait() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace zemlan
