// A test plug-in that redirects the game's siren query at 0x6D8470 with a jump of
// its own, as other siren mods do, and gives model 555 a siren. Like well-made
// plug-ins it chains: a jump it finds at the site gets the models it doesn't answer.
// The form of its redirect is the one OtherMod.form in the current folder names
// ("eb", "ff25", "push-ret"); an E9 without it.

#include "../host/RedirectForm.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::uintptr_t Site = 0x6D8470;
constexpr std::int16_t OwnModel = 555;

using Query = bool(__attribute__((thiscall)) *)(void* vehicle);

Query Next = nullptr;
unsigned Calls = 0;
char Reply[64];

__attribute__((thiscall)) bool OtherQuery(void* vehicle) {
    ++Calls;
    std::int16_t model;
    std::memcpy(&model, static_cast<const std::uint8_t*>(vehicle) + 0x22, sizeof model);
    if (model == OwnModel)
        return true;
    return Next != nullptr && Next(vehicle);
}

// Where the indirect form's pointer lives.
volatile std::uint32_t QueryPointer = 0;

std::string Form() {
    char form[16] = "";
    if (std::FILE* file = std::fopen("OtherMod.form", "r")) {
        if (std::fgets(form, sizeof form, file) == nullptr)
            form[0] = '\0';
        std::fclose(file);
    }
    form[std::strcspn(form, "\r\n")] = '\0';
    return form;
}

void Hook() {
    auto* site = reinterpret_cast<std::uint8_t*>(Site);
    if (site[0] == 0xE9) {
        std::int32_t displacement;
        std::memcpy(&displacement, site + 1, 4);
        Next = reinterpret_cast<Query>(Site + 5 + displacement);
    }
    const auto target = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&OtherQuery));
    std::uint8_t bytes[32];
    const std::size_t count = RedirectBytes(Form(), Site, target, &QueryPointer, bytes);
    DWORD old = 0;
    if (VirtualProtect(site, count, PAGE_EXECUTE_READWRITE, &old)) {
        std::memcpy(site, bytes, count);
        VirtualProtect(site, count, old, &old);
    }
    // The game jumps in here from now on.
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCSTR>(&OtherQuery), &self);
}

} // namespace

extern "C" __declspec(dllexport) const char* OtherModCalls(const char*) {
    std::snprintf(Reply, sizeof Reply, "othermod-calls %u", Calls);
    return Reply;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        Hook();
    return TRUE;
}
