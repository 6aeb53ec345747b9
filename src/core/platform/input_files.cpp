/*
 * Keeps a record of the files that running work reads, keyed by volume and file index, so writes
 * can refuse to replace any of them. InputFiles holds identity and name pairs, found by a linear
 * search. A ProtectedInputs scope registers the address of its own InputFiles in one process-wide
 * registry when it is built and removes it when it is destroyed. ProtectedInputWith searches every
 * registered scope under the registry's mutex, so writers on other threads see every scope that is
 * alive.
 */
#include "platform/input_files.h"

#include <algorithm>
#include <mutex>

#include "platform/files_native.h"

namespace vudodu::platform {
namespace {

// Scopes holds addresses owned by live ProtectedInputs objects; Mutex guards every read and change
// of the list.
struct Registry {
    std::mutex Mutex;
    std::vector<const InputFiles*> Scopes;
};

// A function-local static is built on first use, so a scope built during static initialisation
// still finds a registry.
Registry& Protected() {
    static Registry registry;
    return registry;
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) { return native::IdentityOf(path); }

// A path whose identity cannot be read is dropped without error. A second path to the same file,
// such as a hard link, keeps the first entry's Path and Recording.
void InputFiles::Add(const std::string& path, const std::string& recording) {
    const std::optional<FileIdentity> identity = IdentityOf(path);
    if (identity && !Find(*identity)) files_.emplace_back(*identity, InputFile{path, recording});
}

std::optional<InputFile> InputFiles::Find(const std::string& path) const {
    const std::optional<FileIdentity> identity = IdentityOf(path);
    if (!identity) return std::nullopt;
    return Find(*identity);
}

// Linear search over the pairs in the order they were added; the first match wins.
std::optional<InputFile> InputFiles::Find(const FileIdentity& identity) const {
    const auto found = std::find_if(files_.begin(), files_.end(), [&](const auto& file) { return file.first == identity; });
    if (found == files_.end()) return std::nullopt;
    return found->second;
}

// Copying is deleted, so the registered address of inputs_ stays valid for the whole life of this
// scope.
ProtectedInputs::ProtectedInputs(InputFiles inputs) : inputs_(std::move(inputs)) {
    Registry& registry = Protected();
    const std::lock_guard lock(registry.Mutex);
    registry.Scopes.push_back(&inputs_);
}

ProtectedInputs::~ProtectedInputs() {
    Registry& registry = Protected();
    const std::lock_guard lock(registry.Mutex);
    std::erase(registry.Scopes, &inputs_);
}

// The lock is held while each scope is searched, so no scope can be destroyed in the middle of a
// lookup.
std::optional<InputFile> ProtectedInputWith(const FileIdentity& identity) {
    Registry& registry = Protected();
    const std::lock_guard lock(registry.Mutex);
    for (const InputFiles* scope : registry.Scopes)
        if (auto input = scope->Find(identity)) return input;
    return std::nullopt;
}

// When Recording is empty or equal to Path, the message names the input itself. Otherwise it names
// the file and the recording it belongs to. sameName picks a shorter wording when the output was
// given under the input's own name.
std::string OutputIsInputText(const std::string& output, const InputFile& input) {
    const bool sameName = output == input.Path;
    const std::string unchanged = " und wird nicht überschrieben.";
    if (input.Recording.empty() || input.Recording == input.Path)
        return output + (sameName ? " ist eine Eingabe dieses Vorgangs" : " ist dieselbe Datei wie die Eingabe " + input.Path) +
               unchanged;
    const std::string recording = " der Aufnahme " + input.Recording + ", einer Eingabe dieses Vorgangs,";
    return output + (sameName ? " ist eine Datei" : " ist dieselbe Datei wie " + input.Path) + recording + unchanged;
}

}  // namespace vudodu::platform
