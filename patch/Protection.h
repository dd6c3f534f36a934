/*
 * Judges Windows page protections by their bits; an execute-only page (0x10) passes Executable but
 * not Readable.
 */
#pragma once

#include "MemoryOs.h"

// What a page protection allows. Guard and no-access pages allow nothing.

inline bool Readable(std::uint32_t protect) {
    // Guard is added to an access bit: 0x120, ExecuteRead with Guard, would otherwise pass the
    // test below.
    if ((protect & (mem::Guard | mem::NoAccess)) != 0)
        return false;
    return (protect & (mem::ReadOnly | mem::ReadWrite | mem::WriteCopy | mem::ExecuteRead |
                       mem::ExecuteReadWrite | mem::ExecuteWriteCopy)) != 0;
}

inline bool Executable(std::uint32_t protect) {
    if ((protect & (mem::Guard | mem::NoAccess)) != 0)
        return false;
    return (protect &
            (mem::Execute | mem::ExecuteRead | mem::ExecuteReadWrite | mem::ExecuteWriteCopy)) != 0;
}
