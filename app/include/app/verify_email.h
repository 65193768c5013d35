// Whether a text looks like an e-mail address (the feedback form's check).
#pragma once

#include <cstddef>
#include <string>

// No address is longer than this; longer texts are refused before the pattern runs, because the
// standard library's matcher recurses once per character and a long text would overflow the stack.
inline constexpr std::size_t kMaxEmailBytes = 254;

// True when the whole text matches (\w+)(\.|_)?(\w*)@(\w+)(\.(\w+))+ and is at most
// kMaxEmailBytes long.
bool VerifyEmail(const std::string& text);
