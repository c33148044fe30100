// Shows a generated page: a page window ("InternetExplorer.Application") is
// created, set to a normal window with its menu and without its address bar,
// made visible, and sent to the page.
#pragma once

#include <filesystem>

namespace orvi {

void ShowPage(const std::filesystem::path& page);

}  // namespace orvi
