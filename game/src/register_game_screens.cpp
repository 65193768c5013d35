/*
 * Stores MainGame's two scene factories in the shared Screens object for later use.
 */
#include "game/register_game_screens.h"

#include <app/screens.h>

#include "game/main_game.h"

void registerGameScreens() {
    Screens& screens = Screens::get();
    screens.newGame = &MainGame::createScene;
    screens.resumedGame = &MainGame::createScene2;
}
