// Czech sentences said aloud by Qt's speech engine.
#pragma once

#include <QString>
#include <QThread>

#include <memory>

namespace zemlan {

class Speaker;

// The engine works on a thread of its own: connecting to it and listing its
// voices takes seconds, and a speech server that hangs must not hang the window.
class Speech {
 public:
  Speech();
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;
  ~Speech();

  // Says the sentence, cutting short the one still being said. The first
  // sentence connects to the engine; where none answers, or it has no Czech
  // voice, stderr says so once and nothing is ever said.
  void Say(const QString& sentence);

 private:
  std::unique_ptr<QThread> thread_;
  Speaker* speaker_;  // lives on thread_, which deletes it when it finishes
};

}  // namespace zemlan
