// POSIX (Linux) realisation of the terminal test.
#include <unistd.h>

#include "platform/terminal.h"

namespace vudodu::platform {

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace vudodu::platform
