#pragma once

#include <functional>

namespace pinwell {

// SIGTERM, SIGINT and SIGHUP (a logout, a kill, a closed terminal) run `quit` from
// the message loop, which ends the program as the tray's exit does.
void quitOnTerminationSignals(std::function<void()> quit);

} // namespace pinwell
