/*
 * Checks the event dispatcher through handlers that write to a captured string or counter, so the
 * final value shows which handlers ran and in what order. Dispatch is synchronous: results are
 * read as soon as dispatchCustomEvent returns. Three of the tests change the listener list from
 * inside a running handler.
 */
#include "engine/events.h"

#include <gtest/gtest.h>

#include <string>

using engine::CustomEvent;
using engine::EventDispatcher;

namespace {

TEST(Events, DispatchInOrderOfAddingToListenersOfThatName) {
    EventDispatcher d;
    std::string seen;
    int payload = 7;
    d.addCustomListener("go", [&](const CustomEvent& e) {
        seen += "1";
        EXPECT_EQ(e.name, "go");
        EXPECT_EQ(e.userData, &payload);
    });
    d.addCustomListener("other", [&](const CustomEvent&) { seen += "x"; });
    d.addCustomListener("go", [&](const CustomEvent&) { seen += "2"; });
    d.dispatchCustomEvent("go", &payload);
    EXPECT_EQ(seen, "12");
    EXPECT_EQ(d.listenerCount("go"), 2u);
}

TEST(Events, RemovalDuringDispatch) {
    EventDispatcher d;
    std::string seen;
    // Captured by reference because the first handler needs ids that are assigned only after its
    // lambda is built; copies would stay 0.
    EventDispatcher::ListenerId second = 0, self = 0;
    self = d.addCustomListener("e", [&](const CustomEvent&) {
        seen += "s";
        d.removeListener(self);    // itself
        d.removeListener(second);  // one that has not run yet
    });
    second = d.addCustomListener("e", [&](const CustomEvent&) { seen += "2"; });
    d.addCustomListener("e", [&](const CustomEvent&) { seen += "3"; });
    d.dispatchCustomEvent("e");
    d.dispatchCustomEvent("e");
    // The first dispatch gives "s3", since the second listener is removed before its turn; the
    // next one adds only "3".
    EXPECT_EQ(seen, "s33");
    EXPECT_EQ(d.listenerCount("e"), 1u);
}

TEST(Events, AddDuringDispatchGetsOnlyLaterEvents) {
    EventDispatcher d;
    int added = 0;
    bool once = false;
    d.addCustomListener("e", [&](const CustomEvent&) {
        if (once) return;
        // `once` keeps the second dispatch from adding 64 more.
        once = true;
        // Enough to move the listeners' storage while this handler runs.
        for (int i = 0; i < 64; ++i) d.addCustomListener("e", [&](const CustomEvent&) { ++added; });
    });
    d.dispatchCustomEvent("e");
    EXPECT_EQ(added, 0);
    d.dispatchCustomEvent("e");
    EXPECT_EQ(added, 64);
}

TEST(Events, NestedDispatchAndRemoveByName) {
    EventDispatcher d;
    std::string seen;
    d.addCustomListener("outer", [&](const CustomEvent&) {
        seen += "o";
        // The inner dispatch finishes before the removal below it, so "i" is recorded once and the
        // later direct dispatch finds no listener.
        d.dispatchCustomEvent("inner");
        d.removeCustomListeners("inner");
    });
    d.addCustomListener("inner", [&](const CustomEvent&) { seen += "i"; });
    d.dispatchCustomEvent("outer");
    d.dispatchCustomEvent("inner");
    EXPECT_EQ(seen, "oi");
    EXPECT_EQ(d.listenerCount("inner"), 0u);
    EXPECT_EQ(d.listenerCount("outer"), 1u);
}

}  // namespace
