/*
 * Looks up sprites by frame name and puts a strip behind the banner on a layer, sized from the
 * live banner or a remembered height.
 */
#include "app/my_helper.h"

#include "ads/ad_manager.h"
#include "app/banner_border_layer.h"
#include "engine/sprite.h"
#include "engine/store.h"

std::shared_ptr<engine::Sprite> MyHelper::getSFN(const std::string& name) {
    return engine::Sprite::fromFrame(name);
}

void MyHelper::addBannerBorder(engine::Node* layer) {
    if (!layer) return;
    const int bannerTop = AdManager::GetInstance()->GetBannerMaxY();
    auto& store = engine::store();
    // Before this process has seen a banner, the last one seen is the best guess.
    const float top = bannerTop > 0 ? static_cast<float>(bannerTop)
                                    : store.getFloat(kLastBannerMaxYKey, kDefaultBannerMaxY);
    // Stored in either case: with no banner and nothing saved, the default itself becomes the
    // remembered height.
    store.setFloat(kLastBannerMaxYKey, top);

    auto strip = std::make_shared<BannerBorderLayer>();
    strip->show(static_cast<int>(top));
    layer->addChild(strip, 2000);
}
