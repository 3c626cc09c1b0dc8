// The hint line's explanations and the diagnostic line.
#include "zemlany.h"

namespace zemlan {

void TZemlany::SetHint(const QString& text) {
  if (stat1->currentMessage() == text) return;
  stat1->showMessage(text);
}

void TZemlany::SetHintInTwoSteps(const QString& text) {
  SetHint(QString());
  SetHint(text);
}

QString TZemlany::Hint() const { return stat1->currentMessage(); }

void TZemlany::vysledekMouseEnter() {
  SetHintInTwoSteps(QStringLiteral("  Při stisknutém tlačítku myši můžeš přemísťovat celé okno"));
}

void TZemlany::vysledekMouseLeave() { SetHintInTwoSteps(ByLine()); }

void TZemlany::casMouseEnter() { SetHintInTwoSteps(QStringLiteral("  Dvojklikni na hodiny ...")); }

void TZemlany::casMouseLeave() { SetHintInTwoSteps(ByLine()); }

void TZemlany::azimutMouseEnter() {
  SetHintInTwoSteps(
      QStringLiteral("  Azimut: směr k protistanici ve stupních od severu ... Klikni pro mapu (Ctrl+M)."));
}

void TZemlany::azimutMouseLeave() { SetHintInTwoSteps(ByLine()); }

void TZemlany::expedEnter() {
  SetHint(QStringLiteral(
      "  Sem si můžeš vložit základní info o expedici, aby sis ho nemusel pamatovat - stačí je přečíst :-)"));
}

// The height it expects is the desktop's proportion of the width alone,
// without the status bar that FormResize adds: the line has always said so.
void TZemlany::vysl5Click() {
  const WorkArea area = platform_.DesktopWorkArea();
  const qint64 expected = area.right != 0 ? static_cast<qint64>(width()) * area.bottom / area.right : 0;
  SetHint(QStringLiteral("DEBUG INFO : šířka plochy = ") + QString::number(area.right) +
          QStringLiteral(" x výška  plochy = ") + QString::number(area.bottom) + QStringLiteral(" šířka okna :") +
          QString::number(width()) + QStringLiteral(" vyška okna = ") + QString::number(height()) +
          QStringLiteral(" a měla by být =") + QString::number(expected));
}

}  // namespace zemlan
