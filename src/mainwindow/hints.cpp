// The hint line's explanations, moving the window by the big distance, and
// the diagnostic line.
#include "zemlany.h"

#include <QCloseEvent>
#include <QCoreApplication>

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

void TZemlany::vysledekMouseDown() {
  dragStarted_ = false;
  dragOffset_.reset();
}

void TZemlany::vysledekMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint pointer) {
  if (!(buttons & Qt::LeftButton)) return;
  // The window system moves the window as by its title bar; it is asked once
  // per press, since on X11 a request that arrives after the release starts a
  // move with no button held. Where it cannot, the window follows the pointer
  // itself until the button goes up.
  if (!dragStarted_) {
    dragStarted_ = true;
    if (platform_.StartSystemMove(this)) return;
    dragOffset_ = pointer - geometry().topLeft();
  }
  if (dragOffset_) setGeometry(QRect(pointer - *dragOffset_, size()));
}

void TZemlany::vysl5Click() {
  const WorkArea area = platform_.DesktopWorkArea();
  const qint64 expected = area.right != 0 ? static_cast<qint64>(width()) * area.bottom / area.right : 0;
  SetHint(QStringLiteral("DEBUG INFO : šířka plochy = ") + QString::number(area.right) +
          QStringLiteral(" x výška  plochy = ") + QString::number(area.bottom) + QStringLiteral(" šířka okna :") +
          QString::number(width()) + QStringLiteral(" vyška okna = ") + QString::number(height()) +
          QStringLiteral(" a měla by být =") + QString::number(expected));
}

void TZemlany::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Closing the main window ends the program, also while the dialog is open.
  if (event->isAccepted()) QCoreApplication::quit();
}

}  // namespace zemlan
