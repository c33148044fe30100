// Start-up switches of the form /Key:value in the command line the launcher
// hands to the card.
#pragma once

#include <string>

namespace orvi {

// The value of the switch "/" name ":" in the command line, or an empty text
// when the switch is absent. The name is matched exactly (case matters). The
// value runs up to the first blank after the switch; with no blank after it,
// it is cut at 20 characters. It is returned as it stands (no trimming, quotes
// kept).
std::string GetCmdLineParam(const std::string& name, const std::string& commandLine);

}  // namespace orvi
