#include "czech_text.h"

namespace zemlan {

CzechPluralForm CzechPluralOf(std::uint64_t count) {
  if (count == 1) return CzechPluralForm::One;
  return count >= 2 && count <= 4 ? CzechPluralForm::Few : CzechPluralForm::Many;
}

std::string_view CzechPlural(std::uint64_t count, std::string_view one, std::string_view few, std::string_view many) {
  switch (CzechPluralOf(count)) {
    case CzechPluralForm::One:
      return one;
    case CzechPluralForm::Few:
      return few;
    case CzechPluralForm::Many:
      break;
  }
  return many;
}

std::string CzechNumber(std::int64_t number) {
  const std::string digits = std::to_string(number);
  const std::size_t sign = number < 0 ? 1 : 0;
  std::string grouped = digits.substr(0, sign);
  for (std::size_t i = sign; i < digits.size(); ++i) {
    if (i > sign && (digits.size() - i) % 3 == 0) grouped.push_back(' ');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

}  // namespace zemlan
