// The window against a simulated window manager that answers every size
// request later, in order, and may grant less than was asked for.
#include "size_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {

using zemlan::SizeRequests;

struct SimulatedWindow {
  QSize size{584, 410};
  SizeRequests requests;
  std::deque<QSize> answers;  // what the window manager will report, oldest first
  int tallest = 10000;        // the window manager grants no more height than this
  int asked = 0;

  void Ask(QSize wanted) {
    if (wanted == size || !requests.ShouldAsk(wanted)) return;
    ++asked;
    requests.Asked(wanted);
    size = wanted;  // the toolkit takes the size at once
    answers.push_back({wanted.width(), std::min(wanted.height(), tallest)});
  }
  // The proportions of a 1024 x 738 desktop, at least 580 wide.
  void FormResize() {
    if (size.width() < 580) Ask({580, size.height()});
    Ask({size.width(), size.width() * (738 - 19) / 1024});
  }
  void Reported(QSize reported) {
    size = reported;
    if (requests.IsEcho(reported)) return;
    requests.BeginGranted(reported);
    FormResize();
    requests.EndGranted();
  }
  // Delivers the window manager's answers until none are left; false if it never ends.
  bool Settle() {
    for (int step = 0; step < 1000; ++step) {
      if (answers.empty()) return true;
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

TEST(SizeRequests, ARefusedHeightIsKeptAfterOneRetry) {
  SimulatedWindow window;
  window.tallest = 500;
  window.Reported({1000, 400});
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(1000, 500));
  EXPECT_LE(window.asked, 2);
}

TEST(SizeRequests, TooNarrowIsWidened) {
  SimulatedWindow window;
  window.Reported({579, 410});
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(580, 407));
}

}  // namespace
