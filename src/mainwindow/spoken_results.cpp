#include "spoken_results.h"

#include <utility>

namespace zemlan {
namespace {

// The unit for a whole number by the Czech plural rules that localisation
// uses (CLDR): one for 1, few for 2 to 4, other for the rest.
QString Counted(std::int32_t n, const QString& one, const QString& few, const QString& other) {
  const QString unit = n == 1 ? one : (n >= 2 && n <= 4 ? few : other);
  return QString::number(n) + u' ' + unit;
}

}  // namespace

QString DistanceSentence(std::int32_t kilometres, std::optional<std::int32_t> degrees) {
  QString sentence =
      Counted(kilometres, QStringLiteral("kilometr"), QStringLiteral("kilometry"), QStringLiteral("kilometrů"));
  if (degrees) {
    sentence += QStringLiteral(", azimut ") +
                Counted(*degrees, QStringLiteral("stupeň"), QStringLiteral("stupně"), QStringLiteral("stupňů"));
  }
  return sentence;
}

SpokenResults::Action::Action(SpokenResults& results) : results_(results) { ++results_.depth_; }

SpokenResults::Action::~Action() {
  if (--results_.depth_ > 0) return;
  const QString sentence = std::exchange(results_.sentence_, QString());
  if (!sentence.isEmpty() && (results_.requested || results_.configured)) results_.platform_.Speak(sentence);
}

void SpokenResults::Answer(const QString& sentence) {
  if (depth_ > 0) sentence_ = sentence;
}

}  // namespace zemlan
