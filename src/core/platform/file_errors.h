#pragma once
// The refusals of this program's own file rules, beside the errors of the
// system: an input that is no regular file (a pipe or a device, which would
// block or never end), and an output that is one of the work's inputs. Their
// texts are German, like everything the user reads.

#include <string>
#include <system_error>
#include <type_traits>

namespace vudodu::platform {

enum class FileRefusal {
    NotRegularFile = 1,  // a pipe, a device, a socket: read or written as no file is
    OutputIsInput,       // the target is a file the same work reads
};

const std::error_category& FileRefusalCategory();

inline std::error_code make_error_code(FileRefusal refusal) {
    return {static_cast<int>(refusal), FileRefusalCategory()};
}

}  // namespace vudodu::platform

template <>
struct std::is_error_code_enum<vudodu::platform::FileRefusal> : std::true_type {};
