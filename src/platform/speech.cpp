#include "speech.h"

#include "platform.h"

#include <QDeadlineTimer>
#include <QTextToSpeech>

#include <algorithm>

namespace zemlan {
namespace {

// How long the end of the program waits for the engine to let go: longer
// than connecting to a speech server that answers takes.
constexpr int kFinishMs = 10000;

}  // namespace

// Owns the engine, on the speech thread.
class Speaker : public QObject {
 public:
  void Say(const QString& sentence) {
    if (engine_ == nullptr && !unavailable_) Connect();
    if (unavailable_) return;
    // Cuts short the sentence still being said. A stop before each sentence
    // would also silence the speech server's other clients, a screen reader
    // among them, where this program has nothing to cut short.
    engine_->say(sentence);
  }

 private:
  void Connect() {
    engine_ = new QTextToSpeech(this);
    connect(engine_, &QTextToSpeech::errorOccurred, this,
            [this](QTextToSpeech::ErrorReason, const QString& reason) { Warn(reason); });
    if (engine_->state() == QTextToSpeech::Error) return GiveUp(engine_->errorString());
    const QList<QLocale> locales = engine_->availableLocales();
    const auto czech =
        std::find_if(locales.begin(), locales.end(), [](const QLocale& l) { return l.language() == QLocale::Czech; });
    if (czech == locales.end()) return GiveUp(QStringLiteral("the speech engine has no Czech voice"));
    engine_->setLocale(*czech);
  }

  void GiveUp(const QString& reason) {
    unavailable_ = true;
    Warn(reason);
  }

  void Warn(const QString& reason) {
    if (warned_) return;
    warned_ = true;
    qWarning("ZEMLAN: results cannot be spoken (%s).", qUtf8Printable(reason));
  }

  QTextToSpeech* engine_ = nullptr;
  bool unavailable_ = false;
  bool warned_ = false;
};

Speech::Speech() : thread_(std::make_unique<QThread>()), speaker_(new Speaker) {
  thread_->setObjectName(QStringLiteral("speech"));
  speaker_->moveToThread(thread_.get());
  QObject::connect(thread_.get(), &QThread::finished, speaker_, &QObject::deleteLater);
  thread_->start();
}

Speech::~Speech() {
  thread_->quit();
  // A speech server that does not answer holds the engine in its call.
  if (!thread_->wait(QDeadlineTimer(kFinishMs))) EndWithoutWaitingFor("the speech server");
}

void Speech::Say(const QString& sentence) {
  QMetaObject::invokeMethod(
      speaker_, [speaker = speaker_, sentence] { speaker->Say(sentence); }, Qt::QueuedConnection);
}

}  // namespace zemlan
