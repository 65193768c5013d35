// Shared set-up of the application screen suites: a fresh process state (store, manual wall
// clock, singletons), the headless director at the game's design size with the generated resources
// and atlases, recorded sounds, message boxes and links, and a local host whose ad, utility and
// network methods record their calls. The screens above the application folder are test stand-ins
// registered per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/screens.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "fresh_process.h"
#include "host/local_host.h"

namespace app_test {

inline constexpr const char* kAds = "sonar/systems/framework/SonarFrameworkFunctions";
inline constexpr const char* kNetwork = "com/pelvon/utility/Network";
inline constexpr const char* kHostUtility = "com/pelvon/utility/Utility";

// A stand-in for the game scene's layer, as the application frame sees it.
class TestGameLayer : public engine::Layer, public GameLayerHooks {
public:
    void saveGameData() override { ++saves; }
    void backFromBackground() override { ++returns; }
    int saves = 0;
    int returns = 0;
};

// A scene holding a TestGameLayer under the game layer's tag.
std::shared_ptr<engine::Scene> makeGameScene(std::shared_ptr<TestGameLayer>* layer = nullptr);
// Fills every entry of Screens::get() with a stand-in, as the program does before it starts.
void registerStandInScreens();

class AppScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void frames(int n);
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Taps the middle of a node, in world coordinates.
    static void tap(const engine::Node& node);
    static engine::Vec2 centreOf(const engine::Node& node);

    static void setBannerTop(int top);  // what the host reports (1:1 with design units here)
    static void setInterstitialLoaded(bool loaded);
    static void setOnline(bool online);
    static std::size_t hostCalls(const std::string& classPath, const std::string& method);

    std::vector<std::string> played() const { return audio->played(); }

    test_support::FreshProcess fresh{1'700'000'000.0};
    const std::filesystem::path dir = fresh.dir();
    const std::shared_ptr<engine::ManualClock> clock = fresh.clock;
    const std::shared_ptr<engine::RecordingAudioPlayer> audio = fresh.audio;
    const std::shared_ptr<engine::RecordingSystemServices> system = fresh.system;
};

}  // namespace app_test
