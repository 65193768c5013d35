// The rules' outside needs met by the engine and Score: their timed steps on the scheduler, their
// flags in the persistent store, their points in Score, their log lines in the engine's log.
// The game scene owns one per board. Main thread only.
#pragma once

#include <cstdint>

#include <engine/scheduler.h>
#include <rules/flag_store.h>
#include <rules/score_keeper.h>
#include <rules/timed_steps.h>

class SchedulerSteps : public TimedSteps {
public:
    explicit SchedulerSteps(engine::Scheduler& scheduler) : scheduler_(scheduler) {}
    void runAfter(const void* owner, float delay, Step step) override;
    void cancelAll(const void* owner) override;

private:
    engine::Scheduler& scheduler_;
    std::uint64_t serial_ = 0;  // one key per step: a key scheduled again would replace it
};

class StoreFlags : public FlagStore {
public:
    void setBool(const std::string& key, bool value) override;
    void flush() override;
};

// Asks Score::getInstance() on every call, so a reset singleton is never held on to.
class GameScore : public ScoreKeeper {
public:
    void increaseCurrentScore(int points) override;
    int getCurrentScore() const override;
    void saveScore() override;
    void checkPassHighScore() override;
};

struct RulesBindings {
    // Also sends the rules' log lines to the engine's log.
    explicit RulesBindings(engine::Scheduler& scheduler);
    SchedulerSteps steps;
    StoreFlags flags;
    GameScore score;
};
