// A running screen with a rate popup on it, as the game-over screen and the menu open it.
#pragma once

#include "app/popup_rate.h"
#include "app_screens_fixture.h"
#include "engine/widgets.h"
#include "tracking/tracking_manager.h"

namespace app_test {

class PopupTest : public AppScreenTest {
protected:
    void SetUp() override {
        AppScreenTest::SetUp();
        scene = std::make_shared<engine::Scene>();
        screen = std::make_shared<engine::Layer>();
        below = std::make_shared<engine::TouchPanel>(engine::Size{640, 1136});
        below->setTouchEnabled(true);
        below->setOnClick([this](engine::Widget&) { ++touchesBelow; });
        screen->addChild(below);
        scene->addChild(screen);
        engine::director().runScene(scene);
    }

    // Opens a popup the way `source` does ("Game_Over": the question; "Main_Menu": the form).
    void open(const std::string& source) {
        TrackingManager::GetInstance()->SetCurrentSceneName(source);
        popup = std::make_shared<PopupRate>();
        popup->setOnClosed([this] { ++closedCalls; });
        screen->addChild(popup);
        popup->showPopup(source == "Main_Menu", source);
        frames(25);  // the opening animation
    }
    bool popupGone() const { return popup->parent() == nullptr; }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::Layer> screen;
    std::shared_ptr<engine::TouchPanel> below;
    std::shared_ptr<PopupRate> popup;
    int touchesBelow = 0;
    int closedCalls = 0;
};

}  // namespace app_test
