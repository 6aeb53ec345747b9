#pragma once
// The files a piece of work reads, known by their identity (device and file
// number; on Windows the volume's serial number and the file index), so that
// none of its writes replaces one of them under whatever name, link or
// second hard link the output reaches it. A work names its inputs in a
// ProtectedInputs scope; while that lives, WriteWholeFile and
// WriteFileThrough refuse such a target (FileRefusal::OutputIsInput), and the
// work can check its outputs first to say which input each one is.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vudodu::platform {

struct FileIdentity {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file path names, links followed; nothing when there is
// no such file.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// One file a work reads.
struct InputFile {
    std::string Path;       // as it was added
    std::string Recording;  // the input it belongs to (a recording's other file); empty for an input itself
};

class InputFiles {
public:
    // Adds path when it names an existing file; a name that names nothing is
    // nothing a write could destroy. A file that is there already keeps
    // what it was added as first.
    void Add(const std::string& path, const std::string& recording = {});
    // The input that path names, if any.
    std::optional<InputFile> Find(const std::string& path) const;
    std::optional<InputFile> Find(const FileIdentity& identity) const;
    bool Empty() const { return files_.empty(); }

private:
    std::vector<std::pair<FileIdentity, InputFile>> files_;
};

// While it lives, no file of inputs is replaced by this layer's writes.
class ProtectedInputs {
public:
    explicit ProtectedInputs(InputFiles inputs);
    ~ProtectedInputs();
    ProtectedInputs(const ProtectedInputs&) = delete;
    ProtectedInputs& operator=(const ProtectedInputs&) = delete;

    const InputFiles& Files() const { return inputs_; }

private:
    InputFiles inputs_;
};

// The protected input with this identity, among every scope that lives now.
std::optional<InputFile> ProtectedInputWith(const FileIdentity& identity);

// The message of a refused output, naming it and the input it is.
std::string OutputIsInputText(const std::string& output, const InputFile& input);

}  // namespace vudodu::platform
