/*
 * Shows the splash pictures while the start work runs in steps, one per frame, so that no single
 * frame carries all of it. update() walks through step_: pictures first, then services, the leader
 * board with pending feedback, atlases, score history and sounds. The last step waits a second and
 * hands over to the saved game or, failing that, the menu.
 */
#include "app/splash_scene.h"

#include <algorithm>

#include "ads/ad_manager.h"
#include "app/feedback_outbox.h"
#include "app/menu_scene.h"
#include "app/pelvon_services.h"
#include "app/screens.h"
#include "backend/pelvon_service.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "facades/leader_board.h"
#include "facades/setting.h"
#include "host/pelvon_utility.h"

namespace {

constexpr const char* kBackground = "img4x/bg/bg_maingame.jpg";
constexpr const char* kTitle = "splash/splash_title.png";
constexpr const char* kSoundOrder[] = {"blockchoose.wav", "blockwrong.wav", "bonus.wav",
                                       "score1.wav",      "bestscore.wav",  "win.wav"};

// The scale at which a picture covers the whole visible area.
float coverScale(const engine::Node& picture) {
    const engine::Size visible = engine::director().designSize();
    const engine::Size size = picture.contentSize();
    if (size.width <= 0 || size.height <= 0) return 1.0f;  // missing picture: already logged
    // The larger ratio leaves no bare edge. For a visible area of 640x1136 and a picture of
    // 640x960 the ratios are 1 and about 1.18; with 1.18 the height fits and the width runs over
    // to about 757.
    return std::max(visible.width / size.width, visible.height / size.height);
}

// A resumed game needs three things: the saved-game flag, a resumedGame hook that is set, and a
// scene returned by it. If one is lacking, the menu is shown, so a broken save cannot stop the
// start.
std::shared_ptr<engine::Scene> nextScene() {
    if (engine::store().getBool(kSaveGameDataKey, false)) {
        if (auto& resume = Screens::get().resumedGame) {
            if (auto scene = resume()) return scene;
        }
        engine::logLine("splash: no game scene to resume the saved game in; showing the menu");
    }
    return MenuScene::createScene();
}

}  // namespace

std::shared_ptr<engine::Scene> SplashScene::createScene() {
    auto scene = std::make_shared<engine::Scene>();
    scene->addChild(std::make_shared<SplashScene>(), 0, 0);
    return scene;
}

SplashScene::SplashScene() {
    setTag(0);
    setName("splash");
    step_ = 0;
    scheduleUpdate([this](float dt) { update(dt); });
}

void SplashScene::update(float /*dt*/) {
    switch (step_) {
        case 1:
            addPicture();
            break;
        case 2:
            startServices();
            break;
        case 3:
            LeaderBoard::authenticate();
            // Feedback that could not go at an earlier start goes now.
            FeedbackOutbox::shared().sendPending();
            break;
        case 4:
            loadResourceIPAD();
            break;
        case 5:
            if (auto& load = Screens::get().loadHistory) {
                load();
            } else {
                engine::logLine("splash: no score history to load");
            }
            break;
        case 6:
            loadSounds();
            break;
        case 7:
            switchedScene();
            break;
        default:
            break;  // 0: the first frame shows the empty scene; after 7: waiting
    }
    // The counter ends at kLastStep + 1 and stays there, so the last step does not run again in
    // the frames before the scene is replaced.
    if (step_ <= kLastStep) ++step_;  // stops counting once the work is done
}

void SplashScene::addPicture() {
    const engine::Size visible = engine::director().designSize();
    const engine::Vec2 centre{visible.width / 2, visible.height / 2};
    auto background = engine::Sprite::fromFile(kBackground);
    const float scale = coverScale(*background);
    background->setScale(scale);
    background->setPosition(centre);
    addChild(background, 0, 0);

    auto title = engine::Sprite::fromFile(kTitle);
    // The background's scale, not one of its own, so the two pictures keep their relative size.
    title->setScale(scale);
    title->setPosition(centre);
    addChild(title, 0, 1);
}

void SplashScene::startServices() {
    installPelvonServices();
    PelvonUtility::initPelvonServices(nullptr, nullptr);
    // `true` selects the production address and credential. The call may send the registration at
    // once.
    PelvonService::GetInstance()->Initialize("fern-2", true, "", "", "");
    PelvonUtility::appDidFinishLaunching();
    // setSoundOn() mutes or unmutes ads only when it is called, so the stored setting is applied
    // here at start.
    AdManager::GetInstance()->SetMute(!Setting::getInstance()->isMusicBackgroundEnable());
}

void SplashScene::loadResourceIPAD() {
    engine::spriteFrames().loadAtlas("img4x/texture4x-0.plist");
    engine::spriteFrames().loadAtlas("img4x/texture4x-1.plist");
}

void SplashScene::loadSounds() {
    // Must come before the preloading: the names in kSoundOrder carry no folder.
    engine::files().addSearchPath("sounds");
    for (const char* sound : kSoundOrder) engine::audio().preloadEffect(sound);
}

void SplashScene::switchedScene() {
    // nextScene() is called after the delay, so the saved-game flag is read at that moment and not
    // when the action is set up.
    runAction(engine::actions::sequence({
        engine::actions::delay(1.0f),
        engine::actions::call(
            [] { engine::director().replaceScene(nextScene(), 0.5f, engine::kBlack3); }),
    }));
}
