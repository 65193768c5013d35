// The game's one sound switch as the player flips it (the game screen's sound button, the
// settings screen, the M key): stored through Setting at once, and the ads muted to match.
#pragma once

// Turns the sound on or off; returns the new state.
bool setSoundOn(bool on);
bool switchSound();
