#pragma once
// The teletext options of the commands that compose pages: presentation
// level, character-set group, default G0/G2 set, second G0 set and their
// mode, and the switches of the viewer's option bar. Each starts from the
// user's teletext settings (the INI file beside the programs, or the user's
// store); an option given on the command line wins.

#include "arguments.h"
#include <string>

#include "teletext/page_numbers.h"
#include "teletext/teletext_options.h"

namespace vudodu::cli {

inline constexpr const char* kTeletextOptionsUsage =
    "[--level 1|1.5|2.5|3.5] [--group NAME|CODE|first] [--g0g2 NAME|CODE|auto] [--second-g0 NAME|CODE|none] "
    "[--encoding-mode vorgabe|immer] [--[no-]persian] [--[no-]join-tail] [--[no-]nbsp] "
    "[--[no-]reference-layout] [--reveal]";

void AddTeletextOptions(OptionSpec& spec);

// The user's teletext settings with the options of the command line applied.
// Names of groups and sets are found ignoring case; a CODE is the number the
// settings store (decimal, or hexadecimal after "0x"), -1 the list's first
// entry. Throws UsageError for a value that names nothing, listing the
// accepted ones, and for a switch given together with its "--no-" form.
teletext::TeletextOptions TeletextOptionsFrom(const Arguments& arguments);

// A PID from 0 to 8191, in decimal or hexadecimal after "0x".
int TeletextPidFrom(const std::string& text);
// A page as the viewer's page number takes it: three hexadecimal digits,
// optionally followed by four of the subcode, with or without the "/" that
// --list prints between them. option names the option in the message of the
// UsageError.
teletext::PageId TeletextPageFrom(const std::string& option, const std::string& text);
// Throws UsageError, naming the item, for a page list (--pages) that names no
// page, holds an item that is no page or range, or a range that ends before
// it begins. (The window's page box takes anything and finds nothing.)
void CheckPageList(const std::string& text);

}  // namespace vudodu::cli
