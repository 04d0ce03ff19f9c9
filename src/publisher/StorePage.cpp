#include "publisher/StorePage.h"

#include "platform/Engine.h"

namespace StorePage {

namespace {
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool validPackage(std::string_view package) {
  int segments = 0;
  std::size_t start = 0;
  while (start <= package.size()) {
    const std::size_t dot = package.find('.', start);
    const std::string_view segment = package.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (segment.empty() || !isLetter(segment.front())) return false;
    for (char c : segment)
      if (!isLetter(c) && !isDigit(c) && c != '_') return false;
    ++segments;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return segments >= 2;
}

void open(platform::Engine& engine, const std::string& url) {
  // The address is ours up to "id="; only the package name after it comes from scene data, and it
  // goes to the opener only when it is a plain package name.
  const std::string_view package = std::string_view(url).substr(url.rfind(kPrefix, 0) == 0 ? kPrefix.size() : 0);
  if (url.rfind(kPrefix, 0) != 0 || !validPackage(package)) {
    engine.log().write("store page not opened: \"" + std::string(package) + "\" is not a valid package name");
    return;
  }
  platform::Services* services = engine.services();
  if (!services) {
    engine.log().write("store page: no browser here; would open " + url);
    return;
  }
  if (!services->openUrl(url)) engine.log().write("store page: could not open " + url);
}

}  // namespace StorePage
