#pragma once

#include <cstddef>
#include <cstdint>

// The jump Strobara writes over the start of the game's siren query, byte for byte
// as another plug-in finds it there: E9, then the displacement from the end of the
// jump to the target, little-endian, with no padding between.
#pragma pack(push, 1)
struct NearJump {
    std::uint8_t opcode;
    std::int32_t displacement;
};
#pragma pack(pop)
static_assert(sizeof(NearJump) == 5);
static_assert(offsetof(NearJump, opcode) == 0);
static_assert(offsetof(NearJump, displacement) == 1);

constexpr std::uint8_t NearJumpOpcode = 0xE9;
// The bytes of the game's code the jump replaces.
constexpr std::size_t NearJumpLength = sizeof(NearJump);
