// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>

namespace platform {
class Engine;
}

/// Store pages of the promoted apps: the app-details page of the store, addressed by package name.
namespace StorePage {

/// The page address up to and including "id=": the package name follows.
inline constexpr std::string_view kPrefix = "https://play.google.com/store/apps/details?id=";

/// Whether a package name is a valid Android package name: two or more dot-separated segments,
/// each a letter followed by letters, digits or underscores.
bool validPackage(std::string_view package);

/// Opens the store page whose address is `url` (the prefix and a package name) with the
/// platform's web opener. A package name that is not valid opens nothing and logs one line.
void open(platform::Engine& engine, const std::string& url);

}  // namespace StorePage
