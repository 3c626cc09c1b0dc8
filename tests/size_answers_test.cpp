// The window's size answers against a simulated window manager that answers
// every size request later, in order, may grant less than was asked for, and
// reports each size it sets; the window's widget hears only sizes other than
// the one it holds. Time is simulated: the settle wait runs out when the
// simulated clock has passed it.
#include "size_answers.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace {

using zemlan::SizeAnswers;

struct SimulatedWindow {
  QSize size{584, 410};       // what the window holds, as its widget knows it
  QSize reported{584, 410};   // what the window manager reported last
  std::deque<QSize> answers;  // what the window manager will report, oldest first
  int widest = 10000;         // the window manager grants no more width than this
  int tallest = 10000;        // nor more height than this
  int desktopBottom = 738;    // the work area's bottom edge; its right edge is 1024
  std::int64_t now = 0;       // milliseconds
  int asked = 0;
  bool dropping = false;      // the window manager drops requests without a word
  std::optional<QSize> held;  // the size the user holds the frame at, which the window manager puts back
  bool buttonDown = false;    // where the buttons cannot be known, always false
  SizeAnswers sizeAnswers{{[this] { return size; }, [this] { FormResize(); }, [this](QSize granted) { size = granted; },
                           [this] { return buttonDown; }},
                          [this] { return now; }};

  void Ask(QSize wanted) {
    if (wanted == size) return;
    ++asked;
    sizeAnswers.Asked(wanted);
    size = wanted;  // the toolkit takes the size at once
    if (held) {
      answers.push_back(*held);
    } else if (!dropping) {
      answers.push_back({std::min(wanted.width(), widest), std::min(wanted.height(), tallest)});
    }
  }
  // The proportions of the desktop, at least 580 wide, asked for in two steps.
  void FormResize() {
    if (size.width() < 580) Ask({580, size.height()});
    Ask({size.width(), size.width() * (desktopBottom - 19) / 1024});
  }
  // The window manager reports a size: the user's, or its answer to a request.
  // A size equal to the last one reaches the window only as a refusal.
  void Reported(QSize next) {
    if (next == reported && size == reported) return;
    reported = next;
    size = next;
    sizeAnswers.Reported(next);
  }
  // The user holds the button still: the wait runs out with the button down.
  void Hold() {
    now += SizeAnswers::kSettleTime;
    if (sizeAnswers.Waiting()) sizeAnswers.WaitRanOut();
  }
  // Delivers the window manager's answers, a few milliseconds apart, and
  // lets the wait run out whenever none are left; false if that never ends.
  bool Settle() {
    for (int step = 0; step < 1000; ++step) {
      if (!answers.empty()) {
        now += 5;
        const QSize next = answers.front();
        answers.pop_front();
        Reported(next);
      } else if (sizeAnswers.WaitingForEcho()) {
        now += SizeAnswers::kEchoTime;
        sizeAnswers.EchoTimeRanOut();
      } else if (sizeAnswers.Waiting()) {
        Hold();
      } else {
        return true;
      }
    }
    return false;
  }
};

TEST(SizeAnswers, ADragEndsAtTheDesktopsProportions) {
  SimulatedWindow window;
  window.Reported({700, 300});
  window.Reported({800, 320});  // the drag goes on before the answers arrive
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(800, 561));
  EXPECT_EQ(window.reported, window.size);
}

TEST(SizeAnswers, NothingIsAnsweredBeforeTheSizesStayStill) {
  SimulatedWindow window;
  for (int step = 1; step <= 10; ++step) {
    window.now += SizeAnswers::kSettleTime / 2;
    window.Reported({584, 410 + 10 * step});
    EXPECT_TRUE(window.answers.empty());
  }
  EXPECT_EQ(window.asked, 0);
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(584, 410));
}

// Whatever a window manager does with a request made while the user holds
// its frame, none is made before the release.
TEST(SizeAnswers, NothingIsAskedWhileAButtonIsDown) {
  SimulatedWindow window;
  window.buttonDown = true;
  window.Reported({584, 510});
  for (int step = 0; step < 10; ++step) window.Hold();
  EXPECT_EQ(window.asked, 0);
  EXPECT_EQ(window.size, QSize(584, 510));
  window.buttonDown = false;
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(584, 410));
  EXPECT_EQ(window.asked, 1);
}

// The window manager applies the answer while the button is held, and puts
// back the dragged size at the release: that size is answered again.
TEST(SizeAnswers, AHeldDragEndsAtTheProportionsAfterTheRelease) {
  const QSize dragged[] = {{584, 510}, {784, 410}};
  for (const QSize drag : dragged) {
    SimulatedWindow window;
    window.Reported(drag);
    window.Hold();
    ASSERT_TRUE(window.Settle());
    window.now += 300;
    window.Reported(drag);  // the release
    ASSERT_TRUE(window.Settle());
    EXPECT_EQ(window.size, QSize(drag.width(), drag.width() * 719 / 1024));
    EXPECT_EQ(window.reported, window.size);
  }
}

// xfwm4 drops the requests while the button is held and sends nothing: the
// window takes the size it really has, and answers it again later.
TEST(SizeAnswers, ADroppedAnswerIsTriedAgain) {
  SimulatedWindow window;
  window.dropping = true;
  window.Reported({584, 510});
  window.Hold();
  EXPECT_EQ(window.size, QSize(584, 410));  // asked for, not granted
  window.now += SizeAnswers::kEchoTime;
  window.sizeAnswers.EchoTimeRanOut();
  EXPECT_EQ(window.size, QSize(584, 510));  // laid out for the size it has
  window.dropping = false;                  // the release
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(584, 410));
  EXPECT_EQ(window.reported, window.size);
}

// A window manager that never grants anything gets a bounded number of tries.
TEST(SizeAnswers, AWindowManagerThatDropsEverythingIsAskedABoundedNumberOfTimes) {
  SimulatedWindow window;
  window.dropping = true;
  window.Reported({584, 510});
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(584, 510));
  EXPECT_LE(window.asked, SizeAnswers::kMostRetries + 1);
}

// mutter puts back the size the user holds the frame at: the window tries
// again after the wait, so the release ends at the proportions; a frame held
// for ever gets a bounded number of tries.
TEST(SizeAnswers, ASizePutBackWhileHeldIsTriedAgain) {
  for (const bool released : {true, false}) {
    SimulatedWindow window;
    window.held = QSize(584, 510);
    window.Reported(*window.held);
    for (int step = 0; step < 3; ++step) {
      window.Hold();
      window.now += 5;
      while (!window.answers.empty()) {
        window.Reported(window.answers.front());
        window.answers.pop_front();
      }
      EXPECT_EQ(window.size, QSize(584, 510));
    }
    if (released) window.held.reset();
    ASSERT_TRUE(window.Settle());
    EXPECT_EQ(window.size, released ? QSize(584, 410) : QSize(584, 510));
    EXPECT_LE(window.asked, SizeAnswers::kMostRetries + 1);
  }
}

TEST(SizeAnswers, EchoesOfOlderRequestsDoNotUndoTheNewest) {
  SimulatedWindow window;
  window.Ask({600, 300});
  window.Ask({600, 421});
  window.Ask({900, 421});
  window.Ask({900, 631});
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(900, 631));
  EXPECT_EQ(window.asked, 4);
}

TEST(SizeAnswers, TooNarrowIsWidened) {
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
  EXPECT_EQ(window.reported, window.size);
  EXPECT_LE(window.asked, refusal.mostRequests);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, RefusedSize,
                         testing::Values(Refusal{"HeightCapped", 10000, 500, {1000, 400}, {1000, 500}, 2},
                                         Refusal{"NarrowTile", 500, 10000, {500, 300}, {500, 407}, 3},
                                         Refusal{"TinyAndNarrow", 500, 10000, {10, 10}, {500, 407}, 5}),
                         [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

TEST(SizeAnswers, TheSameDragTwiceIsCorrectedTwice) {
  SimulatedWindow window;
  for (int drag = 0; drag < 2; ++drag) {
    window.Reported({584, 500});  // only the bottom edge
    ASSERT_TRUE(window.Settle());
    EXPECT_EQ(window.size, QSize(584, 410));
    window.now += 5000;  // the user takes a few seconds
  }
}

TEST(SizeAnswers, AResizeOntoAnAnsweredRequestIsCorrected) {
  SimulatedWindow window;
  window.Reported({600, 300});
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(600, 421));
  window.desktopBottom = 600;  // a panel appears at the bottom
  window.now += 5000;
  window.Reported({700, 300});
  window.Reported({600, 421});  // the user lands on the size asked for before
  ASSERT_TRUE(window.Settle());
  EXPECT_EQ(window.size, QSize(600, 340));
}

}  // namespace

// The settle wait is a Qt timer, which wants an application object.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
