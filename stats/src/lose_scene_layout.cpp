/*
 * Turns screen sizes into heights for the game-over parts. The window's sides choose the tablet or
 * the phone set, and only the phone set adds bottom padding, to the hand and the replay button.
 */
#include "lose_scene_layout.h"

namespace stats {

namespace {

bool isTabletSide(float side) {
    return side == 1024.0f || side == 2048.0f;
}

}  // namespace

LoseLayout loseLayoutFor(engine::Size window, engine::Size visible, float bottomPadding) {
    const float h = visible.height;
    LoseLayout l;
    l.tablet = isTabletSide(window.width) || isTabletSide(window.height);
    if (l.tablet) {
        l.scale = 1.0f;
        l.titleY = 0.9f * h;
        l.newBestCardY = 0.621f * h;
        l.scoreCardY = 0.65f * h;
        l.shareY = 0.435f * h;
        l.handY = 0.15f * h;
        l.replayStartY = 0.285f * h - 0.5f * h;
        return l;
    }
    // Only whole points of padding count, so a fractional inset does not nudge the buttons.
    const float b = bottomPadding >= 1.0f ? static_cast<float>(static_cast<int>(bottomPadding)) : 0;
    l.scale = 0.8f;
    l.titleY = 0.8125f * h;
    l.newBestCardY = 0.61f * h;
    l.scoreCardY = 0.62f * h;
    l.shareY = 0.46f * h;
    l.handY = 0.175f * h + b;
    // With h 1000 and padding 20.7, b is 20 and this is -175; the entrance adds 500, ending at
    // 325.
    l.replayStartY = 0.305f * h - 0.5f * h + b;
    return l;
}

}  // namespace stats
