/*
 * Turns the game's ad requests into calls on the host's framework class and decides what happens
 * when the application goes away and returns. Public methods first record ids, wishes or a
 * callback in fields, then go through the ByPlatform helpers, which name a host method for
 * HostBridge to call. Initialize registers the manager as the target of host events, so the
 * non-value events arrive only after it. Interstitials and the launch ad share one callback slot,
 * emptied by a close event or at once when no interstitial is loaded.
 */
#include "ads/ad_manager.h"

#include <blockgame/build_settings.h>

#include "ads/admob_callbacks.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/scheduler.h"
#include "engine/store.h"
#include "host/host_bridge.h"
#include "host/pelvon_utility.h"

namespace {
constexpr double kForegroundRepeatSeconds = 1.5;  // a second report this soon is the same return
}  // namespace

// constinit has the compiler check that this is initialised before any code runs, so start-up code
// in other files can use it whatever the initialisation order.
constinit engine::Singleton<AdManager> AdManager::_instance;

AdManager::~AdManager() {
    AdListener* self = this;
    // Unregisters only if this manager is still the registered one; a manager that registered
    // later stays in place. The exchange writes the current value into `self` when it fails, which
    // is why a local variable is needed.
    adMobAdListener.compare_exchange_strong(self, nullptr);
}

void AdManager::Initialize(AdListener* listener) {
    // A second call changes nothing, and its listener is ignored too; SetCustomAdListener is the
    // way to replace the listener later.
    if (initialized) return;
    customAdListener = listener;
    bannerPosition = kBannerPositionBottom;
    bannerId = blockgame::settings::kDefaultBannerAdUnitId;
    interstitialId = blockgame::settings::kDefaultInterstitialAdUnitId;
    {
        // Value events can reach this object on the host thread even before Initialize, so the
        // counters need the lock here as well.
        std::lock_guard lock(sharedMutex);
        paidBannerNumberToday = 0;
        paidInterstitialNumberToday = 0;
        lastOpenDate = 0;
    }
    bannerShown = false;
    initByPlatform();
    loadPaidAdToday();
    initialized = true;
}

void AdManager::InitBanner(std::string id, BannerPosition position) {
    if (id.empty()) id = blockgame::settings::kDefaultBannerAdUnitId;
    bannerId = std::move(id);
    bannerPosition = position;
    initBannerByPlatform();
    setBannerPositionByPlatform(position);
    if (bannerShown) showBannerByPlatform();  // asked for before the id was known
}

void AdManager::InitInterstitial(std::string id) {
    if (id.empty()) id = blockgame::settings::kDefaultInterstitialAdUnitId;
    interstitialId = std::move(id);
    initInterstitialByPlatform();
}

void AdManager::ShowBanner() {
    // The wish is stored as well as acted on: InitBanner and AppEnterForeground show the banner
    // again on the strength of it.
    bannerShown = true;
    showBannerByPlatform();
}

void AdManager::HideBanner() {
    bannerShown = false;
    hideBannerByPlatform();
}

void AdManager::SetBannerPosition(BannerPosition position) {
    setBannerPositionByPlatform(position);
}

int AdManager::GetBannerMaxY() {
    // Values below 1 count as no banner, so a result of 0 from the host becomes -1 for the game.
    const int y = getBannerMaxYByPlatform();
    // A host that reports no screen height would make the ratio meaningless.
    if (y < 1 || PelvonUtility::screenHeightDp <= 0) return -1;
    // Scales the host's dp value to design units by its share of the screen height. With y = 50, a
    // screen of 800 dp and a design height of 1280, the result is 50 / 800 * 1280 = 80; fractions
    // are cut off.
    const float height = engine::director().designSize().height;
    return static_cast<int>(static_cast<float>(y) /
                            static_cast<float>(PelvonUtility::screenHeightDp) * height);
}

void AdManager::LoadInterstitial() {
    // Reached only while no interstitial id is set. The stored id comes before the built-in
    // default, and the host must be given the id before it is asked to load.
    if (interstitialId.empty()) {
        interstitialId = engine::store().getString("admob_interstitial_id_android", "");
        if (interstitialId.empty()) {
            interstitialId = blockgame::settings::kDefaultInterstitialAdUnitId;
        }
        initInterstitialByPlatform();
    }
    loadInterstitialByPlatform();
}

bool AdManager::IsInterstitialLoaded() {
    return isInterstitialLoadedByPlatform();
}

void AdManager::ShowInterstitial(Callback callback) {
    // The callback is in place before the host is asked to show anything, so the close event will
    // find it.
    afterInterstitialCallback = std::move(callback);  // a callback still waiting is dropped
    if (isInterstitialLoadedByPlatform()) {
        showInterstitialByPlatform();  // the close report runs the callback
        return;
    }
    runAfterInterstitialCallback();
}

void AdManager::runAfterInterstitialCallback() {
    if (!afterInterstitialCallback) return;
    // The slot is emptied before the call, so the callback may itself call ShowInterstitial and
    // its new callback survives. A second close event finds the slot empty and does nothing. The
    // explicit null is needed because a moved-from std::function has no specified content.
    Callback callback = std::move(afterInterstitialCallback);
    afterInterstitialCallback = nullptr;
    callback();
}

void AdManager::DisableInterstitialAfterInterrupt() {
    // Lets the game announce that it is about to be left on purpose. The flag works once: the next
    // handled return to the foreground uses it up.
    setInterrupted();
}

void AdManager::setInterrupted() {
    std::lock_guard lock(sharedMutex);
    interstitialInterrupted = true;
}

bool AdManager::IsInterstitialInterrupted() const {
    std::lock_guard lock(sharedMutex);
    return interstitialInterrupted;
}

void AdManager::SetMute(bool mute) {
    setMuteByPlatform(mute);
}

void AdManager::SetInterstitialCacheDuration(int seconds) {
    interstitialCacheDuration = seconds;
    setInterstitialCacheDurationByPlatform(seconds);
}

bool AdManager::IsLaunchAdLoaded() {
    return HostBridge::jniCommonBoolCall("IsInHouseAdLoaded", kFrameworkClass);
}

void AdManager::LoadLaunchAd(const std::string& id) {
    HostBridge::jniCommonVoidCall("LoadInHouseAd", kFrameworkClass, id);
}

void AdManager::ShowLaunchAd(Callback callback) {
    // Takes the same slot as ShowInterstitial, so a callback still waiting there is replaced.
    // Unless it is replaced in turn, the next OnInterstitialClosed runs this one.
    afterInterstitialCallback = std::move(callback);
    HostBridge::jniCommonVoidCall("ShowInHouseAd", kFrameworkClass);
}

void AdManager::AppEnterBackground() {
    if (bannerShown) hideBannerByPlatform();  // bannerShown keeps the game's wish
}

void AdManager::AppEnterForeground() {
    engine::Scheduler& main = engine::mainScheduler();
    // The banner comes back on every foreground report, even a repeated one; only the interstitial
    // below is held back by the time check.
    main.performInMainThread([this] {
        if (bannerShown) showBannerByPlatform();
    });
    const double now = engine::clock().now();
    const double elapsed = now - lastForegroundTime;
    // The time is updated on repeats too, so the window moves along: after a return at 10.0 s,
    // reports at 11.0 and 12.0 s are each 1.0 s after the one before and both stop at the check.
    lastForegroundTime = now;
    if (elapsed <= kForegroundRepeatSeconds) return;
    main.performInMainThread([this] {
        {
            // The lock covers only the flag. It is released before the store and host calls below,
            // so events on the host thread need not wait for them.
            std::lock_guard lock(sharedMutex);
            if (interstitialInterrupted) {
                interstitialInterrupted = false;  // back from something we or an ad opened
                return;
            }
        }
        // Off unless the stored setting turns it on. The host is asked only when the setting is
        // on, and nothing is shown unless an interstitial is ready.
        if (engine::store().getBool("show_interstitial_after_minimized", false) &&
            isInterstitialLoadedByPlatform()) {
            ShowInterstitial(nullptr);
        }
    });
}

void AdManager::initByPlatform() {
    // Registering comes before InitAdmob so that an event the host raises during its own start
    // already has a target.
    adMobAdListener = this;
    HostBridge::jniCommonVoidCall("InitAdmob", kFrameworkClass);
}

void AdManager::initBannerByPlatform() {
    // The id travels only with this call; the show and hide requests name no ad unit.
    HostBridge::jniCommonVoidCall("InitBanner", kFrameworkClass, bannerId);
}

void AdManager::showBannerByPlatform() {
    HostBridge::jniCommonVoidCall("ShowBanner", kFrameworkClass);
}

void AdManager::hideBannerByPlatform() {
    HostBridge::jniCommonVoidCall("HideBanner", kFrameworkClass);
}

int AdManager::getBannerMaxYByPlatform() {
    // Asked at every move of a dragged piece: kept while the host says it has not changed.
    return HostBridge::keptIntCall("GetBannerMaxY", kFrameworkClass);
}

void AdManager::initInterstitialByPlatform() {
    HostBridge::jniCommonVoidCall("InitInterstitial", kFrameworkClass, interstitialId);
}

void AdManager::loadInterstitialByPlatform() {
    HostBridge::jniCommonVoidCall("LoadInterstitial", kFrameworkClass);
}

bool AdManager::isInterstitialLoadedByPlatform() {
    return HostBridge::jniCommonBoolCall("IsInterstitialLoaded", kFrameworkClass);
}

void AdManager::showInterstitialByPlatform() {
    HostBridge::jniCommonVoidCall("ShowInterstitial", kFrameworkClass);
}

void AdManager::setMuteByPlatform(bool mute) {
    HostBridge::jniCommonVoidCall("SetAdMute", kFrameworkClass, mute);
}

void AdManager::setInterstitialCacheDurationByPlatform(int seconds) {
    HostBridge::jniCommonVoidCall("SetInterstitialCacheDuration", kFrameworkClass, seconds);
}
