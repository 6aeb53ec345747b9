#pragma once
// Whether the program's error output goes to a terminal (a user watching)
// rather than to a file or a pipe.

namespace vudodu::platform {

bool StandardErrorIsTerminal();

}  // namespace vudodu::platform
