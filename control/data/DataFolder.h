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
// it when it has none; a usable one is never replaced. A main database that
// cannot be used (an empty file, not a database, without the main tables) and
// that no program holds open is kept under the first free name of
// "orvilab.vdb_DAMAGED", "orvilab.vdb_DAMAGED1", ... (given in setAsideAs)
// and the shipped one takes its place. The copy appears under its name only
// once complete. False when the folder still has no main database afterwards.
bool SeedDataFolder(const std::filesystem::path& folder, const std::filesystem::path& shippedFile,
                    std::filesystem::path* setAsideAs = nullptr);

// Tells the user that the folder's main database was set aside (as
// setAsideAs) and the shipped one put in its place.
void ReportMainDatabaseSetAside(const std::filesystem::path& folder, const std::filesystem::path& setAsideAs);

}  // namespace orvi
