// Where the local databases live: the data folder, by default
// ~/.local/share/orvilab, seeded with the shipped main database when it has
// none.
#pragma once

#include <filesystem>

namespace orvi {

// $XDG_DATA_HOME/orvilab, or ~/.local/share/orvilab.
std::filesystem::path DefaultDataFolder();

// The main database shipped with the program: beside the running program
// (the build folder) or in ../share/orvilab (an installation).
std::filesystem::path ShippedMainDatabase();

// Creates the folder when needed and copies the shipped main database into
// it when it has none; an existing one is never replaced. The copy appears
// under its name only once complete. False when the folder still has no main
// database afterwards.
bool SeedDataFolder(const std::filesystem::path& folder, const std::filesystem::path& shippedFile);

}  // namespace orvi
