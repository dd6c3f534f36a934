#pragma once

#include <cstdint>
#include <string>

// "text (error 5)": how the log and the checker name the system's error code.
inline std::string WithError(const std::string& text, std::uint32_t systemError) {
    return text + " (error " + std::to_string(systemError) + ")";
}
