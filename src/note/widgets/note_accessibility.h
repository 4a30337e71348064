// How a note reads to assistive technology (a screen reader through AT-SPI): the
// note as a window, the options button as a button that opens the menu, and the
// caption strip with its first line once, without the shadow drawn under it.
#pragma once

namespace pinwell {

// The object name by which the strip's interface knows the shadow label.
inline constexpr char CaptionShadowName[] = "captionShadow";

// Installs the accessible interfaces of the note's own controls; it runs by itself
// when the application is made, and later calls do nothing.
void installNoteAccessibility();

} // namespace pinwell
