// Custom events by name, dispatched synchronously to their listeners in the order of adding.
// Touch and key input have their own dispatch in input.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct CustomEvent {
    std::string name;
    void* userData = nullptr;
};

class EventDispatcher {
public:
    using ListenerId = std::uint64_t;
    using Handler = std::function<void(const CustomEvent&)>;

    // Returns an id for removeListener. A listener added while an event is being dispatched
    // does not receive that event; one removed during dispatch receives nothing more.
    ListenerId addCustomListener(const std::string& name, Handler handler);
    void removeListener(ListenerId id);
    void removeCustomListeners(const std::string& name);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
    std::size_t listenerCount(const std::string& name) const;

private:
    struct Entry {
        ListenerId id;
        std::string name;
        Handler handler;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
    int dispatchDepth_ = 0;
};

// The process-wide dispatcher (main thread only).
EventDispatcher& eventDispatcher();

}  // namespace engine
