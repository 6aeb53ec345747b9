#pragma once
// Command-line arguments of one command: options ("--name", "--name VALUE",
// "--name=VALUE") and positional arguments; "--" ends the options.

#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vudodu::cli {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::set<std::string> Flags;       // options without a value
    std::set<std::string> WithValue;   // options that take a value
};

class Arguments {
public:
    // Throws UsageError on an unknown option or a missing value.
    Arguments(std::span<const std::string> args, const OptionSpec& spec);

    bool Has(const std::string& option) const { return flags_.count(option) || values_.count(option); }
    std::optional<std::string> Value(const std::string& option) const;
    const std::vector<std::string>& Positional() const { return positional_; }

private:
    std::set<std::string> flags_;
    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
};

}  // namespace vudodu::cli
