// The level arithmetic of the statistics screen: the opening plan, the per-frame advance of the
// progress bar and the level information text. Each works on the stored progress values through
// StatsHelper and Score, so the screen only shows what these return.
#pragma once

#include <cstddef>
#include <string>

class StatsHelper;

namespace stats {

// One side of the level panel.
struct LevelSide {
    int row = 0;     // row of the level table
    int number = 0;  // level number shown in the badge
    std::string name;
};

// Bar positions: 0 is the start of the shown level, 1 its end, k + f lies f into the level k
// levels further on.
struct LevelPlan {
    LevelSide current;
    LevelSide next;
    float start = 0;   // S
    float target = 0;  // T
    float speed = 1.0f;
    bool animates = false;  // start the advance after the 1-second delay
    bool maxState = false;  // the plan ended in the maximum state
};

// Runs the opening plan: catches the level up to the old score, places the bar and moves the
// old score up to the new one. Changes the stored level and old score. With no usable level
// table it returns an empty plan that does not animate.
LevelPlan makeOpeningPlan(StatsHelper& stats);

inline constexpr float kBarStepPerFrame = 0.0017f;

// The animated bar: position p, target t and speed factor s of the advance.
struct LevelBar {
    float position = 0;
    float target = 0;
    float speed = 1.0f;
};

// What one frame of the advance did, for the screen to show.
struct LevelAdvance {
    bool stopped = false;      // p reached t: stop the per-frame update
    bool levelUp = false;      // a level boundary was passed this frame
    bool nextChanged = false;  // ... and the next-level side moved on (not at the maximum level)
    LevelSide current;         // valid when levelUp
    LevelSide next;            // valid when nextChanged
    float barScale = 0;        // horizontal scale of the bar; when stopped it keeps its scale
    int percent = 0;           // for "%d%%"
};

LevelBar levelBarFor(const LevelPlan& plan);

// One frame of the advance; raises the stored level at each boundary passed.
LevelAdvance advanceLevelBar(LevelBar& bar, StatsHelper& stats);

// "%d%%" of a bar position, truncated.
std::string percentText(float position);

// The information text, with the two runs that the screen colours, as byte offsets.
struct LevelInfoText {
    std::string text;
    std::size_t neededBegin = 0, neededEnd = 0;  // "<needed> points"
    std::size_t haveBegin = 0, haveEnd = 0;      // "<have> points"
};

// Built from the old score as stored now (normally after the plan) and the level the bar ends
// on: the stored level walked up past every threshold that score exceeds.
LevelInfoText levelInfoText(StatsHelper& stats);

}  // namespace stats
