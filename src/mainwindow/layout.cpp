// The window's layouts by the result count, its proportions on the desktop,
// and the reference stations' locator edits.
#include "codepage.h"
#include "locator.h"
#include "zemlany.h"

#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

namespace zemlan {
namespace {

constexpr int kSmallestClientWidth = 580;
constexpr int kStatusBarAllowance = 19;
constexpr int kWordBandHeight = 56;
constexpr int kReferenceBandHeight = 89;

}  // namespace

// ---- the outer window -----------------------------------------------------

int TZemlany::Left() const { return geometry().x() - kWindowFrame.left(); }
int TZemlany::Top() const { return geometry().y() - kWindowFrame.top(); }
int TZemlany::OuterWidth() const { return width() + kWindowFrame.left() + kWindowFrame.right(); }
int TZemlany::OuterHeight() const { return height() + kWindowFrame.top() + kWindowFrame.bottom(); }

void TZemlany::SetLeft(int left) {
  const QRect client = geometry();
  setGeometry(left + kWindowFrame.left(), client.y(), client.width(), client.height());
}

void TZemlany::SetTop(int top) {
  const QRect client = geometry();
  setGeometry(client.x(), top + kWindowFrame.top(), client.width(), client.height());
}

void TZemlany::SetOuterWidth(int width) { SetClientWidth(width - kWindowFrame.left() - kWindowFrame.right()); }

void TZemlany::SetOuterHeight(int height) { SetClientHeight(height - kWindowFrame.top() - kWindowFrame.bottom()); }

void TZemlany::SetClientWidth(int width) { RequestClientSize({std::max(width, 0), height()}); }

void TZemlany::SetClientHeight(int height) { RequestClientSize({width(), std::max(height, 0)}); }

void TZemlany::RequestClientSize(QSize size) {
  if (size == this->size()) return;
  if (isVisible()) sizeRequests_.Asked(size, sinceStart_.elapsed());
  resize(size);
}

void TZemlany::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (event->spontaneous())
    WindowSystemResized();
  else
    FormResize();
  // The size may have changed again inside, also where no nested event came.
  AlignControls();
}

void TZemlany::WindowSystemResized() {
  const qint64 now = sinceStart_.elapsed();
  if (sizeRequests_.IsEcho(size(), now) || !sizeRequests_.ShouldAnswer(size(), now)) return;
  FormResize();
}

void TZemlany::showEvent(QShowEvent* event) {
  if (centreOnDesktop_ && !event->spontaneous()) {
    centreOnDesktop_ = false;
    if (const QScreen* screen = this->screen()) {
      const QRect area = screen->availableGeometry();
      SetLeft(area.x() + (area.width() - OuterWidth()) / 2);
      SetTop(area.y() + (area.height() - OuterHeight()) / 2);
    }
  }
  QWidget::showEvent(event);
}

// ---- creation and layout --------------------------------------------------

void TZemlany::FormCreate() {
  LoadSettings();
  ApplyResultCount();
  if (Left() < 0) SetLeft(0);
  if (Top() < 0) SetTop(0);
  repaint();
}

void TZemlany::ApplyResultCount() {
  if (ResultCount < 1 || ResultCount > 4) return;
  SetOuterHeight(ResultCount == 1 ? 315 : 408);
  const bool station3 = ResultCount >= 3;
  const bool station4 = ResultCount == 2 || ResultCount == 4;
  const bool station5 = ResultCount >= 3;
  const std::pair<QWidget*, bool> visibility[] = {{lokat3, station3},
                                                  {lokat4, station4},
                                                  {lokat5, station5},
                                                  {volacka3, station3},
                                                  {volacka4, station4},
                                                  {volacka5, station5},
                                                  {vysl3, station3},
                                                  {vysl4, station4},
                                                  {vysl5, station5},
                                                  {PanelSpodekCentr, station4},
                                                  {PanelVysl3, station3},
                                                  {PanelVysl5, station5},
                                                  {PanelSpodekAll, ResultCount > 1}};
  for (const auto& [control, visible] : visibility) SetControlVisible(control, visible);
  if (ResultCount > 1) {
    SetControlTop(PanelSpodekAll, PanelSlovaAll->y() + kWordBandHeight);
    SetControlTop(stat1, PanelSpodekAll->y() + kReferenceBandHeight);
  }
}

void TZemlany::FormResize() {
  const WorkArea area = platform_.DesktopWorkArea();
  if (width() < kSmallestClientWidth) SetClientWidth(kSmallestClientWidth);
  // A desktop without a width gives no proportions to keep.
  if (area.right > 0) {
    SetClientHeight(static_cast<int>(static_cast<qint64>(width()) * (area.bottom - kStatusBarAllowance) / area.right));
  }
  QFont big = vysledek->font();
  big.setPixelSize(std::max(1, width() * 110 / 400));
  vysledek->setFont(big);
  switch (ResultCount) {
    case 2:
      SetControlWidth(PanelSpodekCentr, width());
      break;
    case 3:
      SetControlWidth(PanelVysl3, width() / 2);
      SetControlWidth(PanelVysl5, width() / 2);
      break;
    case 4:
      SetControlWidth(PanelVysl3, width() / 3);
      SetControlWidth(PanelVysl5, width() / 3);
      break;
    default:
      break;
  }
  if (Left() < 0) SetLeft(0);
  if (Top() < 0) SetTop(0);
  repaint();
}

// ---- reference stations ---------------------------------------------------

void TZemlany::CheckReferenceLocator(TEdit* edit, TLabel* result) {
  // The length counts up to the first NUL character.
  const QString text = edit->text();
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  if ((nul < 0 ? text.size() : nul) != 6) return;
  std::string locator = ToCp1250(text);
  for (char& c : locator) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  edit->SetText(FromCp1250(locator));
  if (IsLocator(ToCp1250(edit->text().left(6)))) {
    result->setText(QStringLiteral(" :-) "));
    EvaluatePair(lok1->text(), lok2->text());
  } else {
    platform_.Beep();
    edit->SetText(QStringLiteral("Chyba"));
    result->setText(QStringLiteral("Chyba"));
  }
}

void TZemlany::lokat3Change() { CheckReferenceLocator(lokat3, vysl3); }
void TZemlany::lokat4Change() { CheckReferenceLocator(lokat4, vysl4); }
void TZemlany::lokat5Change() { CheckReferenceLocator(lokat5, vysl5); }

}  // namespace zemlan
