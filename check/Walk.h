#pragma once

// The checker's walks of the game's folders: the shared walk over the checker's
// listings, each folder listed from the disk once.

#include "Listings.h"
#include "strobara/FolderWalk.h"

#include <cstdint>
#include <functional>
#include <string>

// Calls `visit` with each folder and its listing, in the order the policy takes
// them. A folder whose path is too long to look inside is not entered, as the
// module does not enter it; nor is one named like a device, which Windows can't
// list: `device`, when given, hears of it.
// `volume`: the game's (GameVolume), asked once a game: under Wine asking a folder
// for its id costs as much as listing it.
void WalkFolders(const Listings& listings, const std::string& folder, const WalkPolicy& policy,
                 std::uint32_t volume,
                 const std::function<void(const std::string&, const Listing&)>& visit,
                 const std::function<void(const std::string&)>& device = nullptr);

// The volume the game folder lies on, for its walks.
[[nodiscard]] std::uint32_t GameVolume(const std::string& game);
