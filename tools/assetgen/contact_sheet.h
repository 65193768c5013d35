// One PNG showing every generated picture and frame with its name, for reviewing the artwork.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

class ContactSheet {
public:
    struct Item {
        std::string name, info;
        Canvas thumb;
    };
    // A thumbnail of `picture` with its caption; safe to call from several threads at once.
    static Item thumbnail(const std::string& name, const std::string& kind, const Canvas& picture);
    void add(Item item) { items_.push_back(std::move(item)); }
    bool save(const std::string& path) const;

private:
    std::vector<Item> items_;
};

}  // namespace assetgen
