#include "action_runner.h"

#include <algorithm>
#include <memory>

#include "engine/node.h"

namespace engine {

void ActionRunner::add(Node* node) {
    if (alive_.insert(node).second) list_.push_back(node);
}

void ActionRunner::remove(Node* node) {
    if (alive_.erase(node) == 0) return;
    auto it = std::find(list_.begin(), list_.end(), node);
    if (it != list_.end()) list_.erase(it);
}

bool ActionRunner::hasActiveActions() const {
    return std::any_of(list_.begin(), list_.end(),
                       [](const Node* n) { return n->isActive() && n->hasRunningActions(); });
}

void ActionRunner::update(float dt) {
    std::vector<Node*> snapshot = list_;
    for (Node* n : snapshot) n->adoptPendingActions();
    for (Node* n : snapshot) {
        // A node may be destroyed by an earlier node's action (a call that removes it).
        if (alive_.count(n) == 0) continue;
        std::shared_ptr<Node> keep = n->weak_from_this().lock();
        n->stepActions(dt);
    }
}

ActionRunner& actionRunner() {
    static ActionRunner* runner = new ActionRunner;  // lives to the end of the process
    return *runner;
}

}  // namespace engine
