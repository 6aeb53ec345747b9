#pragma once
// Whether a Windows test program runs under Wine, whose files lie on a Linux
// file system: creation times there can be neither set nor kept.

namespace vudodu::testing {

bool RunsUnderWine();

}  // namespace vudodu::testing
