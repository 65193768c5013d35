/*
 * Translates SDL key and composition events into edits of the text box that has the director's
 * focus. textBoxKeyDown returns false when no box has focus or the key is not one it handles,
 * which leaves the key to the caller.
 */
#include "text_keys.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/widgets.h"

namespace engine::sdl {

namespace {

// The clipboard's text; SDL hands it over as UTF-8 that the box checks again.
void pasteInto(TextBox& box) {
    if (!SDL_HasClipboardText()) return;
    char* text = SDL_GetClipboardText();
    if (!text) {
        logf("engine: the clipboard cannot be read: %s", SDL_GetError());
        return;
    }
    box.paste(text);
    // SDL allocated the string, so it has to go back through SDL_free once the box has pasted it.
    SDL_free(text);
}

}  // namespace

bool textBoxKeyDown(Director& d, const SDL_KeyboardEvent& key) {
    TextBox* box = d.textFocus();
    if (!box) return false;
    const SDL_Keycode k = key.keysym.sym;
    // KMOD_GUI is the Command key on a Mac, so either modifier works for pasting.
    const bool control = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (k) {
        case SDLK_BACKSPACE:
            box->deleteBackward();
            return true;
        case SDLK_DELETE:
            box->deleteForward();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Return breaks the line in a multi-line box and ends the editing in a single-line
            // one.
            if (box->isMultiline())
                box->insertText("\n");
            else
                box->unfocus();
            return true;
        case SDLK_LEFT:
            box->moveCaret(-1);
            return true;
        case SDLK_RIGHT:
            box->moveCaret(1);
            return true;
        case SDLK_HOME:
            box->moveCaret(-static_cast<int>(box->text().size()));
            return true;
        case SDLK_END:
            box->moveCaretToEnd();
            return true;
        case SDLK_v:
            // A plain V is not consumed here; SDL delivers typed letters as separate text input
            // events.
            if (!control) return false;
            pasteInto(*box);
            return true;
        default:
            return false;
    }
}

void textBoxEditing(Director& d, const SDL_TextEditingEvent& editing) {
    if (TextBox* box = d.textFocus()) box->setComposition(editing.text);
}

}  // namespace engine::sdl
