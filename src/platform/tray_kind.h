// Which kind of tray the icon lives in. A StatusNotifierItem host (KDE Plasma,
// GNOME's AppIndicator extension, waybar and most panels today) reports single
// activations only, never a double click; an XEmbed tray reports both.
#pragma once

namespace pinwell {

// Whether a StatusNotifierItem host is registered on the session bus: then Qt
// puts the tray icon there instead of into an XEmbed tray. Ask before the icon
// is made, as Qt does.
bool statusNotifierHostPresent();

} // namespace pinwell
