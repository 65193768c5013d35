/*
 * Keeps one shared map from picture name to raw sprite pointers it does not own. A sprite must be
 * removed under the name it was added with, or its pointer stays behind.
 */
#include "picture_index.h"

#include <algorithm>
#include <unordered_map>

namespace engine::detail {

namespace {

std::unordered_map<std::string, std::vector<Sprite*>>& index() {
    static std::unordered_map<std::string, std::vector<Sprite*>> byName;
    return byName;
}

}  // namespace

void indexPicture(const std::string& name, Sprite* sprite) {
    index()[name].push_back(sprite);
}

void unindexPicture(const std::string& name, Sprite* sprite) {
    auto it = index().find(name);
    if (it == index().end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), sprite), list.end());
    // Emptied lists go, so the map does not keep unused names; a reference from spritesHolding is
    // dead after this.
    if (list.empty()) index().erase(it);
}

const std::vector<Sprite*>& spritesHolding(const std::string& name) {
    static const std::vector<Sprite*> none;
    auto it = index().find(name);
    return it == index().end() ? none : it->second;
}

}  // namespace engine::detail
