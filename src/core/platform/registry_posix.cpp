// Linux has no registry.
#include "platform/registry.h"

namespace vudodu::platform {

// Each registry function sets operation_not_supported on Linux; reading returns no keys and
// writing or deleting returns false, so a caller can tell this failure from an empty tree.
std::vector<RegistryKey> ReadRegistryTree(const std::string&, std::error_code& error) {
    error = std::make_error_code(std::errc::operation_not_supported);
    return {};
}

bool WriteRegistryKeys(const std::vector<RegistryKey>&, std::error_code& error) {
    error = std::make_error_code(std::errc::operation_not_supported);
    return false;
}

bool DeleteRegistryTree(const std::string&, std::error_code& error) {
    error = std::make_error_code(std::errc::operation_not_supported);
    return false;
}

}  // namespace vudodu::platform
