// Texts from files shown where a control character would act instead of
// being seen: a terminal (an escape sequence recolours or clears it) and
// XML (which forbids most of them).
#pragma once

#include <string>
#include <string_view>

namespace zemlan {

// The UTF-8 text with each control character but tab and line end (C0, DEL,
// C1) and each byte that is no UTF-8 shown as U+FFFD.
std::string VisibleText(std::string_view utf8);

}  // namespace zemlan
