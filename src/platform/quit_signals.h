#pragma once

namespace pinwell {

// SIGTERM, SIGINT and SIGHUP (a logout, a kill, a closed terminal) end the message
// loop as the tray's exit does, so the program ends in its usual order.
void QuitOnTerminationSignals();

} // namespace pinwell
