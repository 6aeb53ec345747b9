#include "platform/canonical_path.h"

#include <cstdlib>
#include <memory>

namespace vudodu::platform {

std::optional<std::string> CanonicalPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

}  // namespace vudodu::platform
