// The window against a simulated window manager that answers every size
// request later, in order, may grant less than was asked for, and whose
// answers equal to the window's current size the window never sees.
#include "size_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>

namespace {

using zemlan::SizeRequests;

struct SimulatedWindow {
  QSize size{584, 410};
  SizeRequests requests;
  std::deque<QSize> answers;  // what the window manager will report, oldest first
  int widest = 10000;         // the window manager grants no more width than this
  int tallest = 10000;        // nor more height than this
  int desktopBottom = 738;    // the work area's bottom edge; its right edge is 1024
  std::int64_t now = 0;       // milliseconds
  int asked = 0;

  void Ask(QSize wanted) {
    if (wanted == size) return;
    ++asked;
    requests.Asked(wanted, now);
    size = wanted;  // the toolkit takes the size at once
    answers.push_back({std::min(wanted.width(), widest), std::min(wanted.height(), tallest)});
  }
  // The proportions of the desktop, at least 580 wide, asked for in two steps.
  void FormResize() {
    if (size.width() < 580) Ask({580, size.height()});
    Ask({size.width(), size.width() * (desktopBottom - 19) / 1024});
  }
  // The window manager reports a size: the user's, or its answer to a request.
  void Reported(QSize reported) {
    if (reported == size) return;  // the toolkit delivers no event
    size = reported;
    if (requests.IsEcho(reported, now) || !requests.ShouldAnswer(reported, now)) return;
    FormResize();
  }
  // Delivers the window manager's answers, a few milliseconds apart, until
  // none are left; false if that never happens.
  bool Settle() {
    for (int step = 0; step < 1000; ++step) {
      if (answers.empty()) return true;
      now += 5;
      const QSize next = answers.front();
      answers.pop_front();
      Reported(next);
    }
    return false;
  }
};

TEST(SizeRequests, ADragEndsAtTheDesktopsProportions) {
  SimulatedWindow window;
  window.Reported({700, 300});
  window.Reported({800, 320});  // the drag goes on before the answers arrive
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(800, 561));
}

TEST(SizeRequests, EchoesOfOlderRequestsDoNotUndoTheNewest) {
  SimulatedWindow window;
  window.Ask({600, 300});
  window.Ask({600, 421});
  window.Ask({900, 421});
  window.Ask({900, 631});
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(900, 631));
  EXPECT_EQ(window.asked, 4);
}

TEST(SizeRequests, TooNarrowIsWidened) {
  SimulatedWindow window;
  window.Reported({579, 410});
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(580, 407));
}

// A window manager that refuses the size asked for: the window keeps what it
// grants after one more try, whichever of the two requests it refuses.
struct Refusal {
  const char* name;
  int widest;
  int tallest;
  QSize reported;
  QSize kept;
  int mostRequests;
};

class RefusedSize : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedSize, IsKeptAfterOneMoreTry) {
  const Refusal& refusal = GetParam();
  SimulatedWindow window;
  window.widest = refusal.widest;
  window.tallest = refusal.tallest;
  window.Reported(refusal.reported);
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, refusal.kept);
  EXPECT_LE(window.asked, refusal.mostRequests);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, RefusedSize,
                         testing::Values(Refusal{"HeightCapped", 10000, 500, {1000, 400}, {1000, 500}, 2},
                                         Refusal{"NarrowTile", 500, 10000, {500, 300}, {500, 407}, 3},
                                         Refusal{"TinyAndNarrow", 500, 10000, {10, 10}, {500, 407}, 5}),
                         [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

TEST(SizeRequests, TheSameDragTwiceIsCorrectedTwice) {
  SimulatedWindow window;
  for (int drag = 0; drag < 2; ++drag) {
    window.Reported({584, 500});  // only the bottom edge
    ASSERT_TRUE(window.Settle());
    EXPECT_EQ(window.size, QSize(584, 410));
    window.now += 5000;  // the user takes a few seconds
  }
}

TEST(SizeRequests, AResizeOntoAnAnsweredRequestIsCorrected) {
  SimulatedWindow window;
  window.Reported({600, 300});
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(600, 421));  // that answer reached the window unseen
  window.desktopBottom = 600;               // a panel appears at the bottom
  window.now += 5000;
  window.Reported({700, 300});
  window.Reported({600, 421});  // the user lands on the size asked for before
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(600, 340));
}

}  // namespace
