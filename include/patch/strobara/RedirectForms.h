#pragma once

// The redirects a plug-in writes over a function's start, byte for byte as the
// processor reads them and as other plug-ins find them: the near jump Strobara
// writes, and the forms it follows when another plug-in got to the site first.
// Little-endian, no padding between the fields.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// E9 rel32: on to the end of the jump plus the displacement.
struct NearJump {
    std::uint8_t opcode;
    std::int32_t displacement;
};
// EB rel8: a short hop, most often to a near jump close by.
struct ShortJump {
    std::uint8_t opcode;
    std::int8_t displacement;
};
// FF 25 [abs32]: on to the address stored at pointer.
struct IndirectJump {
    std::uint8_t opcode;
    std::uint8_t modRm;
    std::uint32_t pointer;
};
// 68 imm32 C3: push the address, return to it.
struct PushReturn {
    std::uint8_t push;
    std::uint32_t address;
    std::uint8_t ret;
};
#pragma pack(pop)

static_assert(sizeof(NearJump) == 5);
static_assert(offsetof(NearJump, opcode) == 0);
static_assert(offsetof(NearJump, displacement) == 1);
static_assert(sizeof(ShortJump) == 2);
static_assert(offsetof(ShortJump, opcode) == 0);
static_assert(offsetof(ShortJump, displacement) == 1);
static_assert(sizeof(IndirectJump) == 6);
static_assert(offsetof(IndirectJump, opcode) == 0);
static_assert(offsetof(IndirectJump, modRm) == 1);
static_assert(offsetof(IndirectJump, pointer) == 2);
static_assert(sizeof(PushReturn) == 6);
static_assert(offsetof(PushReturn, push) == 0);
static_assert(offsetof(PushReturn, address) == 1);
static_assert(offsetof(PushReturn, ret) == 5);

constexpr std::uint8_t NearJumpOpcode = 0xE9;
constexpr std::uint8_t ShortJumpOpcode = 0xEB;
constexpr std::uint8_t IndirectJumpOpcode = 0xFF;
constexpr std::uint8_t IndirectJumpModRm = 0x25; // jmp dword ptr [abs32]
constexpr std::uint8_t PushOpcode = 0x68;
constexpr std::uint8_t ReturnOpcode = 0xC3;

// The bytes of the game's code the jump replaces.
constexpr std::size_t NearJumpLength = sizeof(NearJump);
// The longest form Strobara follows.
constexpr std::size_t LongestRedirect = sizeof(IndirectJump);
static_assert(sizeof(PushReturn) <= LongestRedirect);
