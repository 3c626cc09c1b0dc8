/*
 * Turns typed text into places, numbers, factors and pairs of heights, with an empty optional for
 * text that does not fit. ReadFactor and ReadHeights only split their text and leave each part to
 * ReadNumber, so a decimal comma or point works in all of them.
 */
#include "profile_input.h"

#include "grid.h"

#include <QStringEncoder>
#include <QStringList>

#include <cmath>

namespace zemlan::profile {

std::optional<NamedPlace> ReadPlace(const QString& text) {
  // Windows-1250, as the engine reads the window's locators.
  QStringEncoder encoder("windows-1250");
  const QByteArray bytes = encoder.encode(text.trimmed());
  if (encoder.hasError()) return std::nullopt;
  std::string name = NormalizeLocator(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  const std::optional<SpherePoint> place = LocatorPlace(name);
  if (!place) return std::nullopt;
  // Only a ten-character locator has anything from index 8 on; its last pair goes from capitals to
  // small letters, as in JO70GQ35KX to JO70GQ35kx.
  for (std::size_t i = 8; i < name.size(); ++i) name[i] = static_cast<char>(name[i] - 'A' + 'a');
  return NamedPlace{name, *place};
}

QString NotAPlaceMessage(const QString& text) {
  return QStringLiteral(
             "„%1“ není lokátor: zadej 4, 6, 8 nebo 10 znaků čtverců (AA–RR, 00–99, AA–XX, 00–99, aa–xx), "
             "například JO70GQ nebo JO70GQ35kx.")
      .arg(text);
}

std::optional<double> ReadNumber(const QString& text) {
  bool number = false;
  const double value = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
  if (!number || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> ReadFactor(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('/'));
  if (parts.size() == 1) return ReadNumber(text);
  if (parts.size() != 2) return std::nullopt;
  const std::optional<double> numerator = ReadNumber(parts[0]);
  const std::optional<double> denominator = ReadNumber(parts[1]);
  // A fraction is a ratio of two positive numbers: -4/-3 is no k.
  if (!numerator || !denominator || !(*numerator > 0) || !(*denominator > 0)) return std::nullopt;
  return *numerator / *denominator;
}

std::optional<std::pair<double, double>> ReadHeights(const QString& text) {
  QStringList parts = text.split(QLatin1Char(';'));
  if (parts.size() == 1) {
    // Without a semicolon the commas decide: "10,20" is 10 and 20, and "10,5,20,5" is 10.5 and
    // 20.5. Three pieces, as in "10,5,20", could be split two ways, so they stay unsplit and are
    // refused below.
    const QStringList commas = text.split(QLatin1Char(','));
    if (commas.size() == 2) parts = commas;
    if (commas.size() == 4) parts = {commas[0] + u',' + commas[1], commas[2] + u',' + commas[3]};
  }
  if (parts.size() != 2) return std::nullopt;
  const std::optional<double> own = ReadNumber(parts[0]);
  const std::optional<double> other = ReadNumber(parts[1]);
  if (!own || !other) return std::nullopt;
  return std::pair{*own, *other};
}

}  // namespace zemlan::profile
