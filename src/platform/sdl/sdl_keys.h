#pragma once
// What the window's keyboard events mean to the PC: printable characters come
// from text input (so any layout, dead keys included, gives the character
// typed), the other keys from key-down events as the PC's key codes, through
// the key table every keyboard backend shares.

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/key_table.h"

namespace pc::sdl {

using KeyAction = pc::KeyAction;
using KeyMeaning = pc::KeyMeaning;

// The meaning of one key-down event.
KeyMeaning TranslateKeyDown(const SDL_Keysym& key);

// Appends the code page 437 codes of the printable characters of a text input
// event; characters without a code and control characters are dropped.
void AppendTextInput(std::string_view utf8, std::deque<std::uint8_t>& queue);

}  // namespace pc::sdl
