#pragma once

// Paths travel as UTF-8 inside Strobara and its checker and reach Windows as
// UTF-16: a narrow call would read them in the ANSI code page, which holds few of
// the scripts players name their folders in (São Andreas fits code page 1252,
// Документы does not).

#ifdef _WIN32

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// A UTF-16 text with its zero. Not a std::wstring: that would link libstdc++'s
// whole wide string, 38 KB of the module for a few conversions.
class WideText {
  public:
    explicit WideText(std::vector<wchar_t> units) : units(std::move(units)) {}
    const wchar_t* c_str() const { return units.data(); }
    std::size_t size() const { return units.size() - 1; }
    bool empty() const { return size() == 0; }

  private:
    std::vector<wchar_t> units;
};

// The UTF-8 text as UTF-16; empty when it isn't UTF-8.
inline WideText WideOf(const std::string& utf8) {
    std::vector<wchar_t> wide(1, L'\0');
    if (utf8.empty())
        return WideText(std::move(wide));
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0)
        return WideText(std::move(wide));
    wide.assign(static_cast<std::size_t>(length) + 1, L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        wide.data(), length);
    return WideText(std::move(wide));
}

// The UTF-8 text as UTF-16 into `wide`, `room` units, with its zero: for a caller
// that can't allocate. False when it isn't UTF-8 or doesn't fit.
inline bool WideInto(const std::string& utf8, wchar_t* wide, int room) {
    if (utf8.empty()) {
        wide[0] = L'\0';
        return true;
    }
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           static_cast<int>(utf8.size()), wide, room - 1);
    if (length <= 0)
        return false;
    wide[length] = L'\0';
    return true;
}

// UTF-16 as UTF-8; length -1 for a text ended by its zero.
inline std::string Utf8Of(const wchar_t* text, int length = -1) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, &utf8[0], bytes, nullptr, nullptr);
    if (length < 0)
        utf8.pop_back(); // the zero
    return utf8;
}

#endif
