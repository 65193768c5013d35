// How to play: five full-screen pages turned with arrows, swipes and a row of five dots, closed
// with a back button or the back key. The game layer keeps one, hidden; the pause menu's help
// button shows it. The content is built when the layer enters the scene. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <engine/focus_ring.h>
#include <engine/input.h>
#include <engine/scene.h>
#include <engine/sprite.h>
#include <engine/widgets.h>

inline constexpr int kInstructionPages = 5;
inline constexpr const char* kInstructionFolder = "img4x/instructions/";

// The how-to-play tutorial (a name kept from elsewhere: docs/glossary.md).
class InstructionLayer : public engine::Layer {
public:
    InstructionLayer();
    ~InstructionLayer() override;

    void onEnter() override;
    // True when the key was used (the back key while shown).
    virtual bool onKeyReleased(int keyCode);

    void onNext(engine::Node* sender);
    void onPrevious(engine::Node* sender);
    void onBack(engine::Node* sender);
    // The page arrows bob only while the tutorial is on screen.
    void setArrowsBobbing(bool on);
    void initIndicator();
    void updateInstruction();

    // The picture file of a page: "img4x/instructions/instruction_<page>.png".
    static std::string pageFile(int page);

    std::int32_t currentPage = 1;
    std::array<std::shared_ptr<engine::Sprite>, kInstructionPages> indicators{};
    std::shared_ptr<engine::Node> firstPagesGroup;
    std::shared_ptr<engine::Node> lastPagesGroup;
    std::shared_ptr<engine::Sprite> previousArrow, nextArrow;
    std::shared_ptr<engine::TouchPanel> previousArea, nextArea;
    std::shared_ptr<engine::Sprite> firstPagesPicture, lastPagesPicture;
    std::shared_ptr<engine::Button> backButton;
    std::shared_ptr<engine::KeyListener> keyListener;
    // Tab and Up/Down over the arrows and the back button; Left and Right turn the pages.
    std::shared_ptr<engine::FocusRing> focusRing;

private:
    void addFocus();
    void setIndicator(int page, bool lit);
    void showPrevious(bool on);
    void showNext(bool on);
    bool built_ = false;
};
