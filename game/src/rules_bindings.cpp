/*
 * Connects the rules to the engine: delayed steps go to the scheduler, flags to the key-value
 * store, points to the shared Score, and log lines to the engine's log once RulesBindings is
 * constructed.
 */
#include "game/rules_bindings.h"

#include <string>

#include <engine/log.h>
#include <engine/store.h>
#include <rules/rules_log.h>
#include <score/score.h>

void SchedulerSteps::runAfter(const void* owner, float delay, Step step) {
    scheduler_.scheduleOnce(
        owner, "rules." + std::to_string(serial_++), [step = std::move(step)](float) { step(); },
        delay);
}

void SchedulerSteps::cancelAll(const void* owner) {
    scheduler_.unscheduleAll(owner);
}

void StoreFlags::setBool(const std::string& key, bool value) {
    engine::store().setBool(key, value);
}

void StoreFlags::flush() {
    engine::store().flush();
}

void GameScore::increaseCurrentScore(int points) {
    Score::getInstance()->increaseCurrentScore(points);
}

int GameScore::getCurrentScore() const {
    return Score::getInstance()->getCurrentScore();
}

void GameScore::saveScore() {
    Score::getInstance()->saveScore();
}

void GameScore::checkPassHighScore() {
    Score::getInstance()->checkPassHighScore();
}

RulesBindings::RulesBindings(engine::Scheduler& scheduler) : steps(scheduler) {
    // The line is passed as an argument, not as the format, so a percent sign in it is printed as
    // it stands.
    setRulesLogSink([](const std::string& line) { engine::logf("%s", line.c_str()); });
}
