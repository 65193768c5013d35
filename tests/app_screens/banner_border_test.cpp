// The strip behind the banner: where it starts, that it only grows, and the process-wide
// interstitial check it carries.
#include "app/banner_border_layer.h"
#include "app/my_helper.h"
#include "app_screens_fixture.h"
#include "engine/store.h"

namespace app_test {
namespace {

class BannerBorderTest : public AppScreenTest {
protected:
    // A running screen layer with a strip added the way every screen adds it.
    std::shared_ptr<BannerBorderLayer> addScreen() {
        auto scene = std::make_shared<engine::Scene>();
        auto layer = std::make_shared<engine::Layer>();
        scene->addChild(layer);
        MyHelper::addBannerBorder(layer.get());
        if (engine::director().runningScene()) {
            engine::director().replaceScene(scene);
            frames(1);
        } else {
            engine::director().runScene(scene);
        }
        screens.push_back(scene);
        return strip(*layer);
    }
    static std::shared_ptr<BannerBorderLayer> strip(const engine::Node& layer) {
        for (const auto& child : layer.children()) {
            if (auto s = std::dynamic_pointer_cast<BannerBorderLayer>(child)) return s;
        }
        return nullptr;
    }
    // The top edge of the strip sprite, in the strip layer's coordinates.
    static float stripTop(const BannerBorderLayer& layer) {
        return layer.strip()->boundingBox().maxY();
    }

    std::vector<std::shared_ptr<engine::Scene>> screens;
};

TEST_F(BannerBorderTest, StripReachesFifteenAboveTheBannerAndOverhangsTheSides) {
    setBannerTop(150);
    auto layer = addScreen();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->localZOrder(), 2000);
    EXPECT_EQ(layer->currentBannerTop(), 150);
    const engine::Rect box = layer->strip()->boundingBox();
    EXPECT_FLOAT_EQ(box.maxY(), 165);
    EXPECT_FLOAT_EQ(box.minY(), 0);
    EXPECT_FLOAT_EQ(box.minX(), -15);
    EXPECT_FLOAT_EQ(box.maxX(), 655);
    EXPECT_FLOAT_EQ(engine::store().getFloat(kLastBannerMaxYKey), 150.0f);
}

TEST_F(BannerBorderTest, BeforeAnyBannerTheStripUsesTheLastStoredTop) {
    engine::store().setFloat(kLastBannerMaxYKey, 120.0f);
    setBannerTop(-1);
    auto layer = addScreen();
    EXPECT_EQ(layer->currentBannerTop(), 120);
    EXPECT_FLOAT_EQ(stripTop(*layer), 135);
}

TEST_F(BannerBorderTest, WithNothingStoredTheStripHasNoHeight) {
    setBannerTop(0);
    auto layer = addScreen();
    EXPECT_EQ(layer->currentBannerTop(), -50);
    EXPECT_FLOAT_EQ(layer->strip()->contentSize().height, 0);
    EXPECT_FLOAT_EQ(engine::store().getFloat(kLastBannerMaxYKey), -50.0f);
}

TEST_F(BannerBorderTest, StripOnlyGrowsWithTheBanner) {
    setBannerTop(150);
    auto layer = addScreen();
    auto first = layer->strip();

    setBannerTop(100);
    seconds(10);
    EXPECT_EQ(layer->strip(), first) << "a lower banner keeps the strip";
    EXPECT_FLOAT_EQ(stripTop(*layer), 165);

    setBannerTop(170);
    seconds(10);
    EXPECT_NE(layer->strip(), first);
    EXPECT_EQ(first->parent(), nullptr) << "the old strip is removed";
    EXPECT_EQ(layer->currentBannerTop(), 170);
    EXPECT_FLOAT_EQ(stripTop(*layer), 185);
    std::size_t strips = 0;
    for (const auto& child : layer->children()) strips += child == layer->strip() ? 1 : 0;
    EXPECT_EQ(strips, 1u);
    EXPECT_EQ(layer->childCount(), 1u);

    setBannerTop(-1);
    seconds(10);
    EXPECT_FLOAT_EQ(stripTop(*layer), 185) << "a banner going away leaves the strip";
}

TEST_F(BannerBorderTest, InterstitialLoadIsAskedAtMostOncePerRefreshPeriodAcrossScreens) {
    // The refresh rate is 30 s. The wall clock jumps by 10 s halfway between two checks, so
    // each check sees a whole number of periods.
    addScreen();
    auto tick = [this](int tenSeconds) {
        for (int i = 0; i < tenSeconds; ++i) {
            seconds(5);
            clock->advance(10);
            seconds(5);
        }
    };
    tick(2);  // 20 s
    EXPECT_EQ(hostCalls(kAds, "LoadInterstitial"), 0u);
    tick(1);  // 30 s
    EXPECT_EQ(hostCalls(kAds, "LoadInterstitial"), 1u);

    // A second screen's strip shares the clock.
    auto other = addScreen();
    ASSERT_NE(other, nullptr);
    tick(2);  // 50 s
    EXPECT_EQ(hostCalls(kAds, "LoadInterstitial"), 1u);
    tick(1);  // 60 s
    EXPECT_EQ(hostCalls(kAds, "LoadInterstitial"), 2u);

    // Loaded already: the period passes without a request, and the clock restarts.
    setInterstitialLoaded(true);
    tick(3);  // 90 s
    EXPECT_EQ(hostCalls(kAds, "LoadInterstitial"), 2u);
    setInterstitialLoaded(false);
    tick(2);  // 110 s
    EXPECT_EQ(hostCalls(kAds, "LoadInterstitial"), 2u);
    tick(1);  // 120 s
    EXPECT_EQ(hostCalls(kAds, "LoadInterstitial"), 3u);
}

}  // namespace
}  // namespace app_test
