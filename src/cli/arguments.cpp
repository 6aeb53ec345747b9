#include "arguments.h"

namespace vudodu::cli {

// Reads the arguments once, left to right, sorting each into a flag, an option value or a
// positional argument against an OptionSpec; Has and Value then only look up what this pass
// stored. An unknown option, or an option from WithValue that ends the list with no value, stops
// the whole pass with a UsageError.
Arguments::Arguments(std::span<const std::string> args, const OptionSpec& spec) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-", anything not starting with '-', and every argument after "--" is positional,
        // even when it looks like an option.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            positional_.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        // A flag written with "=value" does not count as a flag here; unless the same name is also
        // in WithValue, it falls through to the unknown-option error.
        if (spec.Flags.count(name) && equals == std::string::npos) {
            flags_.insert(name);
        } else if (spec.WithValue.count(name)) {
            if (equals != std::string::npos) {
                values_[name] = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // The next argument becomes the value even when it starts with '-'; a repeated
                // option keeps only its last value.
                values_[name] = args[++i];
            } else {
                throw UsageError("option " + name + " needs a value");
            }
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
}

std::optional<std::string> Arguments::Value(const std::string& option) const {
    const auto it = values_.find(option);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace vudodu::cli
