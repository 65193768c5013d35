// Hands the game scene's two creators to the menu and the splash, which live below this folder.
#pragma once

// Fills Screens::get().newGame and resumedGame.
void registerGameScreens();
