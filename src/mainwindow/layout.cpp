// The window's layouts by the result count, its proportions on the desktop,
// and the reference stations' locator edits.
#include "codepage.h"
#include "locator.h"
#include "placement.h"
#include "zemlany.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace zemlan {
namespace {

constexpr int kSmallestClientWidth = 580;
constexpr int kStatusBarAllowance = 19;
constexpr int kWordBandHeight = 56;
constexpr int kReferenceBandHeight = 89;

// The settings file may hold any 32-bit value: sums and differences with the
// frame saturate instead of overflowing.
int Saturated(qint64 value) {
  return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A client edge from an outer one, kept where a window rectangle of any size
// Qt allows still has its far edge within int.
int ClientEdge(int outerEdge, int frame) {
  constexpr qint64 kFarthest = std::numeric_limits<int>::max() - QWIDGETSIZE_MAX;
  return static_cast<int>(std::clamp<qint64>(qint64{outerEdge} + frame, -kFarthest, kFarthest));
}

}  // namespace

// ---- the outer window -----------------------------------------------------

// The geometry that the window returns to from maximised or full-screen,
// which is the one the settings file keeps.
QRect TZemlany::RestoredGeometry() const { return sizeAnswers_.Restored(geometry(), HeldByWindowManager()); }

int TZemlany::Left() const { return Saturated(qint64{RestoredGeometry().x()} - kWindowFrame.left()); }
int TZemlany::Top() const { return Saturated(qint64{RestoredGeometry().y()} - kWindowFrame.top()); }
int TZemlany::OuterWidth() const {
  return Saturated(qint64{RestoredGeometry().width()} + kWindowFrame.left() + kWindowFrame.right());
}
int TZemlany::OuterHeight() const {
  return Saturated(qint64{RestoredGeometry().height()} + kWindowFrame.top() + kWindowFrame.bottom());
}

// A window the window manager holds maximised or full-screen stays where it holds it.
void TZemlany::SetLeft(int left) {
  if (HeldByWindowManager()) return;
  const QRect client = geometry();
  setGeometry(ClientEdge(left, kWindowFrame.left()), client.y(), client.width(), client.height());
}

void TZemlany::SetTop(int top) {
  if (HeldByWindowManager()) return;
  const QRect client = geometry();
  setGeometry(client.x(), ClientEdge(top, kWindowFrame.top()), client.width(), client.height());
}

void TZemlany::SetOuterWidth(int width) {
  SetClientWidth(Saturated(qint64{width} - kWindowFrame.left() - kWindowFrame.right()));
}

void TZemlany::SetOuterHeight(int height) {
  SetClientHeight(Saturated(qint64{height} - kWindowFrame.top() - kWindowFrame.bottom()));
}

void TZemlany::SetClientWidth(int width) { RequestClientSize({std::max(width, 0), height()}); }

void TZemlany::SetClientHeight(int height) { RequestClientSize({width(), std::max(height, 0)}); }

// The frame the window has on the screen, where the window system gives it
// one; before that the design's frame.
QMargins TZemlany::ScreenFrame() const {
  const QRect outer = frameGeometry();
  const QRect client = geometry();
  if (outer == client) return kWindowFrame;
  return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
          outer.bottom() - client.bottom()};
}

// A window that no screen's work area shows enough of to take it by the
// title bar (stored on a monitor unplugged since) comes into the work area of
// the main screen. A window any screen shows that much of stays where it is.
void TZemlany::BringIntoView() {
  const QMargins frame = ScreenFrame();
  const QRect client = geometry();
  const OuterPlace outer{qint64{client.x()} - frame.left(), qint64{client.y()} - frame.top(),
                         qint64{client.width()} + frame.left() + frame.right(),
                         qint64{client.height()} + frame.top() + frame.bottom(), frame.top()};
  const QPoint place = ReachablePlace(outer);
  if (place == QPoint(static_cast<int>(outer.left), static_cast<int>(outer.top))) return;
  SetLeft(place.x() + frame.left() - kWindowFrame.left());
  SetTop(place.y() + frame.top() - kWindowFrame.top());
}

// A window partly off the left or the top screen edge, by the frame it
// really has, comes back to that edge; each edge on its own.
void TZemlany::BringEdgesOnScreen() {
  const QMargins frame = ScreenFrame();
  if (qint64{geometry().x()} - frame.left() < 0) SetLeft(frame.left() - kWindowFrame.left());
  if (qint64{geometry().y()} - frame.top() < 0) SetTop(frame.top() - kWindowFrame.top());
}

// The largest client size applied: what the screens can show. A larger stored
// size would only cost a backing store of that size.
QSize TZemlany::LargestClientSize() const {
  const QScreen* screen = this->screen();
  return screen != nullptr ? screen->virtualSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool TZemlany::HeldByWindowManager() const {
  return (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

// While the window manager holds the window maximised or full-screen, the
// size is its to choose: a request would only make it let go of the window.
void TZemlany::RequestClientSize(QSize wanted) {
  const QSize size = wanted.boundedTo(LargestClientSize());
  if (size == this->size() || HeldByWindowManager()) return;
  if (isVisible()) sizeAnswers_.Asked(size);
  resize(size);
}

// FormResize runs again inside its own requests: Qt delivers the resize
// event of resize() at once. That ends because RequestClientSize asks for
// nothing when the size is the one held, and the proportions' size is a fixed
// point: the run that reaches it asks for nothing more.
//
// A size the window system chose is laid out at once, whatever the window
// asked for before: sizeAnswers_ decides whether and when it is answered.
void TZemlany::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!event->spontaneous() && !sizeAnswers_.Taking()) FormResize();
  // The size may have changed again inside, also where no nested event came.
  AlignControls();
}

void TZemlany::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  sizeAnswers_.Watch(windowHandle());
}

// ---- creation and layout --------------------------------------------------

void TZemlany::FormCreate() {
  LoadSettings();
  ApplyResultCount();
  BringIntoView();
  BringEdgesOnScreen();
  repaint();
}

TZemlany::ShownStations TZemlany::StationsFor(std::int32_t resultCount) {
  return {resultCount == 3 || resultCount == 4, resultCount == 2 || resultCount == 4,
          resultCount == 3 || resultCount == 4};
}

void TZemlany::SetResultCount(std::int32_t count) {
  ResultCount = count;
  ApplyResultCount();
}

void TZemlany::ApplyResultCount() {
  if (ResultCount < 1 || ResultCount > 4) return;
  SetOuterHeight(ResultCount == 1 ? 315 : 408);
  const auto [station3, station4, station5] = StationsFor(ResultCount);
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
  ShowOnMap();  // the reference stations it shows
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
  // The outer stations share the width with the others; the middle one
  // takes what is left, or all of it alone.
  const ShownStations shown = StationsFor(ResultCount);
  if (shown.station3) {
    SetControlWidth(PanelVysl3, width() / shown.Count());
    SetControlWidth(PanelVysl5, width() / shown.Count());
  } else if (shown.station4) {
    SetControlWidth(PanelSpodekCentr, width());
  }
  BringEdgesOnScreen();
  update();  // painted once the panels are aligned, after the nested runs
}

// ---- reference stations ---------------------------------------------------

void TZemlany::CheckReferenceLocator(TEdit* edit, TLabel* result) {
  // The length counts up to the first NUL character.
  const QString text = edit->text();
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  if ((nul < 0 ? text.size() : nul) != qsizetype{kLocatorLength}) return;
  // Only the letters are raised: unlike lok1 and lok2, these edits take the
  // Czech number row as typed, which answers "Chyba".
  std::string locator = ToCp1250(text);
  for (char& c : locator) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  edit->SetText(FromCp1250(locator));
  if (IsLocator(ToCp1250(edit->text().left(kLocatorLength)))) {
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
