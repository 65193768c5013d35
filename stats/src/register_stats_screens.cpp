#include "stats/register_stats_screens.h"

#include <app/screens.h>
#include <engine/scene.h>

#include "stats/statistics_screen.h"
#include "stats/stats_helper.h"

void registerStatsScreens() {
    Screens& screens = Screens::get();
    // The main menu is the one screen that opens the statistics.
    screens.statistics = [] { return StatisticsScreen::createScene("Main_Menu"); };
    screens.loadHistory = [] { StatsHelper::getInstance()->loadData(); };
}
