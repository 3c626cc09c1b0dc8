// Pictures drawn on the command line without waiting on threads that may
// never start.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace zemlan {

// Runs `draw` on a thread of Qt's global thread pool and answers what it
// answers; an exception it throws is thrown here. Qt's raster engine spreads
// a large fill or an image conversion over that pool's threads and waits for
// them, and a thread the system refuses (a limit of processes, no memory for
// its stack) leaves it waiting for ever; on a thread of the pool itself it
// draws alone. Where no thread can start, or the memory would not suffice for
// drawing, `draw` is not run and the answer is the problem in Czech.
std::optional<QString> DrawAlone(const std::function<std::optional<QString>()>& draw);

// Loads the fonts before the data to be drawn takes the memory: fontconfig
// crashes where memory runs out while it reads its configuration, which Qt
// otherwise has it do at the first text drawn. Call after the
// QGuiApplication.
void LoadFontsFirst();

}  // namespace zemlan
