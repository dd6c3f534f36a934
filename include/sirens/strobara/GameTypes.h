#pragma once

#include <cstddef>
#include <cstdint>

// The game's own classes, only as far as the module reads them. Each base sits at
// the start of its derived class (CVehicle : CPhysical : CEntity : CPlaceable), so
// the vehicle's model index is the entity's.
struct CEntity {
    std::uint8_t precedingData[0x22]; // CPlaceable and the entity's first fields
    std::int16_t modelIndex;
};

struct CPhysical : CEntity {};
struct CVehicle : CPhysical {};

static_assert(offsetof(CEntity, modelIndex) == 0x22, "model index offset is the game's");
