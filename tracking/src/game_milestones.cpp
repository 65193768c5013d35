// Tutorial and finished-game milestones.
#include "engine/store.h"
#include "host/pelvon_utility.h"
#include "tracking/tracking_manager.h"

namespace {
// Games are counted up to here; it must stay above the highest milestone in the switch below.
constexpr int kMaxCountedGames = 80;
constexpr int kRecordsForEvent = 5;
}  // namespace

void TrackingManager::OnTutorialCompleted() {
    engine::KeyValueStore& store = engine::store();
    // The stored flag makes this a once-per-installation event, however often the tutorial is
    // finished.
    if (store.getBool("is_first_tutorial_completed", false)) return;
    logEverywhere("finish_tutorial");
    store.setBool("is_first_tutorial_completed", true);
}

// `played` is the count before this game, so each case is one less than the game it reports: case
// 0 is the first game and case 39 the fortieth.
void TrackingManager::OnGameCompleted(bool isNewHighScore) {
    engine::KeyValueStore& store = engine::store();
    const int played = store.getInt("finish_game_count", 0);
    if (isNewHighScore) {
        // Records are counted before the limit on games is checked, so a fifth record after 80
        // games is still reported. The test for equality reports it once.
        const int records = store.getInt("break_high_score_count", 0) + 1;
        store.setInt("break_high_score_count", records);
        if (records == kRecordsForEvent) logEverywhere("break_5th_newhighscore");
    }
    if (played >= kMaxCountedGames) return;
    store.setInt("finish_game_count", played + 1);
    switch (played) {
        case 0:
            // The first game counts only up to the day after the first open; a later one is
            // counted but sends no event.
            if (PelvonUtility::getDaysSinceFirstOpen() <= 1) logEverywhere("finish_1st_game_d1");
            break;
        case 1:
            logEverywhere("finish_2nd_game");
            break;
        case 2:
            logEverywhere("finish_3rd_game");
            break;
        case 4:
            logEverywhere("finish_5th_games");
            break;
        case 9:
            logEverywhere("finish_10th_games");
            break;
        case 39:
            logEverywhere("finish_40th_game");
            break;
        case 59:
            logEverywhere("finish_60th_game");
            break;
        default:
            break;
    }
}
