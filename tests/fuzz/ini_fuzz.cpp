// libFuzzer target for the INI reader and writer: any file content, any value.
// Written keys must read back, and no other key may change.
#include "ini_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// What a value reads back as: line breaks become blanks, and blanks around it go.
std::string Expected(std::string_view value) {
  std::string text(value);
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first line is the value to write, the rest the file.
  const auto split = input.find('\n');
  const std::string_view value = split == std::string_view::npos ? input : input.substr(0, split);
  const std::string_view content = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  (void)zemlan::ParseIniInteger(content.substr(0, 16));

  const auto otherBefore = zemlan::IniFind(content, "Locator", "Loc2");
  const auto startBefore = zemlan::IniFind(content, "Language", "Start");
  // One save: a key that may be there, and one in a section that may not.
  const std::string written =
      zemlan::IniWithKeys(content, {{"Locator", "Loc1", std::string(value)}, {"Main", "top", "-30"}});
  Check(zemlan::IniFind(written, "Locator", "loc1") == Expected(value));
  Check(zemlan::IniFind(written, "MAIN", "top") == "-30");
  Check(zemlan::IniFind(written, "Locator", "Loc2") == otherBefore);
  Check(zemlan::IniFind(written, "Language", "Start") == startBefore);
  return 0;
}
