// Shows a generated page: a page window ("InternetExplorer.Application") is
// created, set to a normal window with its menu and without its address bar,
// made visible, and sent to the page.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/automation/Automation.h"

namespace orvi {

void ShowPage(const std::filesystem::path& page);

// The information pages' order: a page window is created, sent to the page
// first and then set to a normal visible window with its menu and without
// its address bar. The window is returned so that the caller can send the
// same window on to a further page (NavigatePage).
std::unique_ptr<automation::Object> OpenPageWindow(const std::filesystem::path& page);
void NavigatePage(automation::Object& window, const std::filesystem::path& page);

}  // namespace orvi
