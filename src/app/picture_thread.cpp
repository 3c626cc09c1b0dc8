#include "picture_thread.h"

#include "command_text.h"
#include "czech_reason.h"

#include <QFontDatabase>
#include <QSemaphore>
#include <QThreadPool>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

namespace zemlan {
namespace {

constexpr int kUsageError = 2;
// A thread that can start is running within microseconds.
constexpr int kStartBoundMs = 10000;

const QString kNoRoom = QStringLiteral("na kreslení mapy nestačí paměť; nic nebylo zapsáno.");

QString NoThread(const std::error_code& reason) {
  return QStringLiteral(
             "mapu nelze nakreslit: systém nedovolí spustit další vlákno (%1); zvyšte limit počtu "
             "procesů nebo paměti.")
      .arg(QString::fromStdString(CzechReason(reason)));
}

// What drawing a map takes beyond its data, with its thread's stack: Qt's
// painter does not survive an allocation that fails, so the room is made
// sure of first.
constexpr std::size_t kDrawingRoomBytes = std::size_t{64} << 20;

bool RoomToDraw() {
  void* room = std::malloc(kDrawingRoomBytes);
  if (room == nullptr) return false;
  static_cast<volatile char*>(room)[0] = 0;  // the block is really taken
  std::free(room);
  return true;
}

// The drawing thread allocates from the program's one heap. glibc would give
// it an arena of its own, 64 MB of address space; where that is refused it
// tries again at each allocation, and an SVG of many contacts then takes
// minutes instead of seconds.
void OneHeap() {
#ifdef __GLIBC__
  mallopt(M_ARENA_MAX, 1);
#endif
}

// Why no thread can start now, or empty where one can.
std::optional<std::error_code> ThreadRefused() {
  try {
    std::thread probe([] {});
    probe.join();
    return std::nullopt;
  } catch (const std::system_error& refused) {
    return refused.code();
  }
}

}  // namespace

std::optional<QString> DrawAlone(const std::function<std::optional<QString>()>& draw) {
  if (!RoomToDraw()) return kNoRoom;
  OneHeap();
  if (const std::optional<std::error_code> refused = ThreadRefused()) return NoThread(*refused);
  QSemaphore started;
  QSemaphore done;
  std::optional<QString> problem;
  std::exception_ptr failure;
  QThreadPool::globalInstance()->start([&] {
    started.release();
    try {
      problem = draw();
    } catch (const std::bad_alloc&) {
      problem = kNoRoom;
    } catch (...) {
      failure = std::current_exception();
    }
    done.release();
  });
  // The pool does not tell when its thread failed to start, and it waits for
  // that thread when the program ends: a limit reached since the probe ends
  // the program here.
  if (!started.tryAcquire(1, kStartBoundMs)) {
    Complain(NoThread(std::make_error_code(std::errc::resource_unavailable_try_again)));
    std::fflush(nullptr);
    std::_Exit(kUsageError);
  }
  done.acquire();
  if (failure) std::rethrow_exception(failure);
  return problem;
}

void LoadFontsFirst() { QFontDatabase::families(); }

}  // namespace zemlan
