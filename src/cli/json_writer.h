#pragma once
// A small streaming JSON writer for the --json output of the commands.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vudodu::cli {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    // A byte that is no part of valid UTF-8 (a file name of another code
    // page) becomes U+FFFD: the output is valid UTF-8 whatever it holds.
    JsonWriter& String(std::string_view utf8);
    // key and a file name; a name that is not valid UTF-8 gets its bytes in
    // hexadecimal beside it as key + "_hex", so that it can still be found.
    JsonWriter& FileName(std::string_view key, std::string_view name);
    JsonWriter& Number(std::int64_t value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    const std::string& Text() const { return out_; }

private:
    void BeforeValue();
    void Indent();

    std::string out_;
    // Per open container: whether it already holds an element.
    std::vector<bool> hasElement_;
    bool afterKey_ = false;
};

}  // namespace vudodu::cli
