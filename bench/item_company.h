// The demo company scaled up for the item import benchmark: the demo file
// copied, then items added in the demo's own patterns up to the count asked
// for, with six price lists, alternate codes and special prices of twenty
// customers, product trees and the two item user fields. The file is kept in
// the cache folder and made again only when missing or of another size.
#pragma once

#include <filesystem>
#include <string>

namespace orvi::bench {

std::string ScaledItemCompany(const std::filesystem::path& demoFile, const std::filesystem::path& cacheDir,
                              int items);

}  // namespace orvi::bench
