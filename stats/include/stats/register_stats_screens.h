// Hands the statistics screen and the history loading to the screens below this folder.
#pragma once

// Fills Screens::get().statistics and Screens::get().loadHistory. Call once at start.
void registerStatsScreens();
