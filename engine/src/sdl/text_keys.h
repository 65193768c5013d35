// The window's keys for the focused text box: Backspace, Return, the caret keys and Ctrl+V,
// and the input method's text in composition. Kept apart from the backend's event loop, which
// only hands these events over.
#pragma once

#include <SDL.h>

namespace engine {
class Director;
}

namespace engine::sdl {

// Edits the focused box for a key press; true when the key was the box's.
bool textBoxKeyDown(Director& d, const SDL_KeyboardEvent& key);
// Text still being composed by the input method, shown in the focused box.
void textBoxEditing(Director& d, const SDL_TextEditingEvent& editing);

}  // namespace engine::sdl
