/*
 * Weaves new fields into a copy of the log: AddDistances walks the contacts once, copies the bytes
 * up to each record end that gets a field, and carries the remainder over after the loop.
 */
#include "adif_distance.h"

#include "contest_rules.h"
#include "locator.h"

#include <optional>

namespace zemlan::contest {
namespace {

// The field to add to a contact's record, or empty where it gets none.
std::optional<std::string> DistanceField(const Contact& contact, std::string_view ownLocator) {
  if (!contact.unreadable.empty() || contact.hasDistance) return std::nullopt;
  const auto own = Subsquare(contact.ownLocator.empty() ? ownLocator : std::string_view(contact.ownLocator));
  const auto other = Subsquare(contact.locator);
  if (!own || !other) return std::nullopt;
  const std::string km = std::to_string(LocatorDistance(*own, *other));
  return "<DISTANCE:" + std::to_string(km.size()) + ">" + km + " ";
}

}  // namespace

WithDistances AddDistances(std::string_view bytes, const Log& log, std::string_view ownLocator) {
  WithDistances result;
  // Room for a distance of five digits: 10 bytes up to the colon, 1 for the length, 1 bracket, 5
  // digits and the blank make 18.
  result.bytes.reserve(bytes.size() + log.contacts.size() * 18);
  std::size_t copied = 0;
  for (const Contact& contact : log.contacts) {
    const std::optional<std::string> field = DistanceField(contact, ownLocator);
    if (!field) continue;
    // The record ends must ascend, or this unsigned length would wrap.
    result.bytes.append(bytes.substr(copied, contact.endOfRecord - copied));
    result.bytes.append(*field);
    copied = contact.endOfRecord;
    ++result.added;
  }
  result.bytes.append(bytes.substr(copied));
  return result;
}

}  // namespace zemlan::contest
