// Advances the actions of every node that has some, once per frame (called by the director).
#pragma once

#include <unordered_set>
#include <vector>

namespace engine {

class Node;

class ActionRunner {
public:
    void add(Node* node);
    void remove(Node* node);
    // Actions started before this call advance in it; those started during it wait a frame.
    void update(float dt);
    std::size_t nodeCount() const { return alive_.size(); }
    // Whether a node in the running scene (and not paused) has actions to advance: a window
    // that draws on demand keeps drawing while this holds.
    bool hasActiveActions() const;

private:
    std::vector<Node*> list_;
    std::unordered_set<Node*> alive_;
};

ActionRunner& actionRunner();

}  // namespace engine
