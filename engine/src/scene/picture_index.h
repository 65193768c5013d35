// The sprites of running scenes by the name of the picture they hold, so that finding a shown
// picture looks at the few sprites holding it, not at every node. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Sprite;

namespace detail {

void indexPicture(const std::string& name, Sprite* sprite);
void unindexPicture(const std::string& name, Sprite* sprite);
// The running sprites holding `name`, in no particular order (empty when none).
const std::vector<Sprite*>& spritesHolding(const std::string& name);

}  // namespace detail
}  // namespace engine
