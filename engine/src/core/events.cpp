// Custom events. Entries are only marked removed while a dispatch runs and compacted once the
// outermost dispatch ends, so handlers may add and remove listeners freely.
#include "engine/events.h"

#include <algorithm>

namespace engine {

EventDispatcher::ListenerId EventDispatcher::addCustomListener(const std::string& name,
                                                               Handler handler) {
    ListenerId id = nextId_++;
    entries_.push_back({id, name, std::move(handler), false});
    return id;
}

void EventDispatcher::removeListener(ListenerId id) {
    for (Entry& e : entries_)
        if (e.id == id) e.removed = true;
    if (dispatchDepth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void EventDispatcher::removeCustomListeners(const std::string& name) {
    for (Entry& e : entries_)
        if (e.name == name) e.removed = true;
    if (dispatchDepth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    CustomEvent event{name, userData};
    // Listeners added by a handler land past `count` and do not get this event.
    const std::size_t count = entries_.size();
    ++dispatchDepth_;
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].name != name) continue;
        // A copy: the handler may add listeners, which can move the vector's storage.
        Handler handler = entries_[i].handler;
        handler(event);
    }
    if (--dispatchDepth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

std::size_t EventDispatcher::listenerCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&](const Entry& e) { return !e.removed && e.name == name; }));
}

EventDispatcher& eventDispatcher() {
    static EventDispatcher instance;
    return instance;
}

}  // namespace engine
