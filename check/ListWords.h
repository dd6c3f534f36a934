#pragma once

// The words of a list's lines, as the file check and the install report write
// them, and of what the game gives a listed vehicle. They read nothing.

#include "ListCheck.h"

#include <cstdint>
#include <string>

// The report's lines of a list, one a line.
[[nodiscard]] std::string WordsOf(const ListCheck& check);

// The sentence told once, at the first line of a vehicle it holds for.
[[nodiscard]] const char* EffectSentence(Effect effect);
// For the summary: "3 cars: siren sound, no siren lights".
[[nodiscard]] std::string EffectCount(Effect effect, std::uint64_t count);
