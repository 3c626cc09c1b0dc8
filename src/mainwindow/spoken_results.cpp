/*
 * Nested actions share a depth count and one stored sentence, which the last to end says.
 */
#include "spoken_results.h"

#include <utility>

namespace zemlan {

SpokenResults::Action::Action(SpokenResults& results) : results_(results) { ++results_.depth_; }

SpokenResults::Action::~Action() {
  if (--results_.depth_ > 0) return;
  // Emptied before speaking, so the next action starts without this answer.
  const QString sentence = std::exchange(results_.sentence_, QString());
  if (!sentence.isEmpty()) results_.Say(sentence);
}

void SpokenResults::Say(const QString& sentence) {
  if (requested_ || configured_) platform_.Speak(sentence);
}

void SpokenResults::Answer(const QString& sentence) {
  if (depth_ > 0) sentence_ = sentence;
}

}  // namespace zemlan
