#pragma once

class QScreen;
class QWindow;

// The saver's windows as the session allows. On Wayland, where the
// compositor offers the layer shell (sway, Hyprland, river, labwc, wayfire,
// KDE Plasma), each is an overlay on its own output: above panels, other
// full-screen windows and notifications, out of the tiling and focus
// history, with the keyboard to itself. Elsewhere (X11, GNOME) it is a
// full-screen window.

// Before the first saver window is made: windows made from then on are
// layer surfaces where the compositor can make them. Whether they will be.
bool prepareSaverOverlays();

// Shows `window` covering `screen` whole, or covers it anew after the
// screen's geometry changed.
void showCovering(QWindow *window, QScreen *screen);

// Gives an overlay the keyboard, or takes it away. One overlay at a time
// has it: with two, the compositor hands the keyboard back and forth as it
// arranges its outputs, and a key can end up with neither.
void setTakesKeyboard(QWindow *window, bool takes);
