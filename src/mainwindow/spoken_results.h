// Results said aloud, for an operator whose eyes are elsewhere: one short
// Czech sentence for each answer that the operator asked for.
#pragma once

#include "platform.h"

#include <QString>

namespace zemlan {

// Speaks the last answer of one action of the operator when that action ends,
// so that the evaluations a handler runs, nested or one after another, say
// one sentence between them.
class SpokenResults {
 public:
  explicit SpokenResults(Platform& platform) : platform_(platform) {}

  // Results are said aloud when the command line asks for them or zemlan.ini
  // does (Hlas=1), either one.
  void Request() { requested_ = true; }
  void Configure(bool saidAloud) { configured_ = saidAloud; }

  // Held by a handler for the whole of its work; the outermost one speaks.
  class Action {
   public:
    explicit Action(SpokenResults& results);
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
    ~Action();

   private:
    SpokenResults& results_;
  };

  // An answer of the window, replacing any given before in the same action;
  // the empty text stands for an answer that says nothing. Outside an action
  // nothing is kept.
  void Answer(const QString& sentence);
  // Says a sentence at once, where results are said at all.
  void Say(const QString& sentence);

 private:
  Platform& platform_;
  bool requested_ = false;
  bool configured_ = false;
  int depth_ = 0;
  QString sentence_;
};

}  // namespace zemlan
