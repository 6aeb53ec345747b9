#pragma once
// Small service databases and message collection for the channel-list tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/messages.h"
#include "support/temp_dir.h"

namespace vudodu::channels::testing {

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline std::string FileText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = vudodu::testing::ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

// Collects what a run reports.
class Messages {
public:
    MessageSink Sink() {
        return [this](const Message& message) { messages_.push_back(message); };
    }
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (const Message& message : messages_) texts.push_back(message.Text);
        return texts;
    }
    const std::vector<Message>& All() const { return messages_; }

private:
    std::vector<Message> messages_;
};

inline constexpr std::string_view kOneTransponder =
    "00c00000:03f3:0001\n"
    "\ts 11361750:22000000:0:2:192:2:0:1:2:0:2\n"
    "/\n";

// A version 4 database with the given transponder blocks and service entries.
inline std::string Lamedb(std::string_view services, std::string_view transponders = kOneTransponder) {
    return "eDVB services /4/\ntransponders\n" + std::string(transponders) + "end\nservices\n" +
           std::string(services) + "end\nHave a lot of bugs!\n";
}

// One service entry: key line, name line, data line.
inline std::string Entry(std::string_view key, std::string_view name, std::string_view data = "p:ARD") {
    return std::string(key) + "\n" + std::string(name) + "\n" + std::string(data) + "\n";
}

}  // namespace vudodu::channels::testing
