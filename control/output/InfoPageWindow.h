// How the information pages are shown: a page that takes a while to collect
// is preceded by the wait page in the same page window, and a failure is
// shown to the user in a box rather than raised to the host.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace orvi {

// The wait page's file in the user's temporary folder.
inline constexpr const char* kInfoWaitPage = "orvicrd0.htm";

// Shows the failure in a critical box titled by the OperationError, any
// other failure titled fallbackTitle.
void ShowPageFailure(const std::exception& e, const std::string& fallbackTitle);

// writeWait writes the wait page to kInfoWaitPage in the user's temporary
// folder and a new page window shows it; collect then writes the page to
// pageName there and the same window is sent on to it. When collect returns
// false (it has told the user why) or anything fails, the window stays on its
// wait page rather than show an earlier page; a failure is shown by
// ShowPageFailure with failureTitle.
void ShowPageAfterWait(const std::function<void(const std::filesystem::path&)>& writeWait,
                       const char* pageName, const std::function<bool(const std::filesystem::path&)>& collect,
                       const std::string& failureTitle);

}  // namespace orvi
