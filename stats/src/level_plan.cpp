#include "stats/level_plan.h"

#include "engine/log.h"
#include "score/score.h"
#include "stats/stats_helper.h"

namespace stats {

namespace {

LevelSide sideOf(const LevelTable& table, int row, int number) {
    return LevelSide{row, number, table[static_cast<std::size_t>(row)].name};
}

int thresholdOf(const LevelTable& table, int row) {
    return table[static_cast<std::size_t>(row)].threshold;
}

// Both sides at the top of the ladder, the bar full.
void enterMaxState(LevelPlan& plan, const LevelTable& table) {
    const int n = static_cast<int>(table.size());
    plan.current = sideOf(table, n - 2, n);
    plan.next = sideOf(table, n - 1, n);
    plan.start = plan.target = 1.0f;
    plan.maxState = true;
}

float speedFor(float target) {
    if (target >= 2.0f) return 2.25f;
    if (target >= 1.5f) return 2.0f;
    if (target >= 1.0f) return 1.75f;
    if (target >= 0.5f) return 1.5f;
    return 1.0f;
}

// Level names carry a six-character prefix that the information text leaves out.
std::string shortName(const std::string& name) {
    return name.size() > 6 ? name.substr(6) : "";
}

}  // namespace

LevelPlan makeOpeningPlan(StatsHelper& stats) {
    LevelPlan plan;
    if (!stats.hasLevelTable()) {
        engine::logLine("no level table: the level panel has nothing to show");
        return plan;
    }
    const LevelTable& table = stats.levelTable();
    const int n = static_cast<int>(table.size());
    Score* score = Score::getInstance();
    if (score->getCurLevel() < 0) score->resetCurLevel();  // levels only count up from 0

    if (stats.isMaxLevelReached()) {
        enterMaxState(plan, table);
    } else {
        const int old = score->getOldScore();
        const int fresh = score->getNewScore();
        int cur = stats.currentLevelRow();
        int next = cur + 1;
        int number = cur + 1;

        // Catch up, without animation, to what was shown last time.
        while (old > thresholdOf(table, next)) {
            stats.increaseLevel();
            if (next == n - 1) {
                enterMaxState(plan, table);
                return plan;  // old score stays; nothing animates
            }
            cur = next;
            ++next;
            ++number;
        }
        plan.current = sideOf(table, cur, number);
        plan.next = sideOf(table, next, number + 1);
        plan.start = static_cast<float>(old - thresholdOf(table, cur)) /
                     static_cast<float>(thresholdOf(table, next) - thresholdOf(table, cur));

        // The target counts the boundaries between the shown level and the new score. The new
        // score is capped at the last threshold; a table changed under a stored score must not
        // walk off its end.
        int k = 0, c = cur, x = next;
        while (fresh > thresholdOf(table, x) && x + 1 < n) {
            c = x;
            ++x;
            ++k;
        }
        const int reached = fresh < thresholdOf(table, x) ? fresh : thresholdOf(table, x);
        plan.target = static_cast<float>(k) +
                      static_cast<float>(reached - thresholdOf(table, c)) /
                          static_cast<float>(thresholdOf(table, x) - thresholdOf(table, c));
    }
    stats.updateOldScore();
    plan.speed = speedFor(plan.target);
    plan.animates = true;
    return plan;
}

LevelBar levelBarFor(const LevelPlan& plan) {
    return LevelBar{plan.start, plan.target, plan.speed};
}

LevelAdvance advanceLevelBar(LevelBar& bar, StatsHelper& stats) {
    LevelAdvance step;
    if (bar.position >= bar.target || !stats.hasLevelTable()) {
        bar.position = bar.target;
        step.stopped = true;
        step.percent = static_cast<int>(bar.target * 100.0f);
        return step;
    }
    if (bar.position > 1.0f) {
        const LevelTable& table = stats.levelTable();
        stats.increaseLevel();
        const int row = stats.currentLevelRow();
        step.levelUp = true;
        step.current = sideOf(table, row, row + 1);
        if (stats.isMaxLevelReached()) {
            bar.target = 1.0f;
        } else {
            bar.position = 0.0f;
            bar.target -= 1.0f;
            step.nextChanged = true;
            step.next = sideOf(table, row + 1, row + 2);
        }
    }
    bar.position += bar.speed * kBarStepPerFrame;
    step.barScale = bar.position;
    step.percent = static_cast<int>(bar.position * 100.0f);
    return step;
}

std::string percentText(float position) {
    return std::to_string(static_cast<int>(position * 100.0f)) + "%";
}

LevelInfoText levelInfoText(StatsHelper& stats) {
    LevelInfoText info;
    if (!stats.hasLevelTable()) return info;
    const LevelTable& table = stats.levelTable();
    const int old = Score::getInstance()->getOldScore();
    // The bar grants its level-ups only while it animates, after this text is made: speak of
    // the level it ends on, or the missing points would read negative.
    const int last = static_cast<int>(table.size()) - 1;
    int level = stats.currentLevelRow();
    while (level < last && old > thresholdOf(table, level + 1)) ++level;
    int needed = 0, have = 0;
    std::string name;
    if (level >= last) {
        have = thresholdOf(table, level);
        name = table[static_cast<std::size_t>(level)].name;
    } else {
        have = old - thresholdOf(table, level);
        needed = thresholdOf(table, level + 1) - old;
        name = table[static_cast<std::size_t>(level + 1)].name;
    }
    std::string& t = info.text;
    t = "\"Get ";
    info.neededBegin = t.size();
    t += std::to_string(needed) + " points";
    info.neededEnd = t.size();
    t += " to achieve\nlevel " + shortName(name) + "\"\n\"You currently have\n";
    info.haveBegin = t.size();
    t += std::to_string(have) + " points";
    info.haveEnd = t.size();
    t += "\"";
    return info;
}

}  // namespace stats
