#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <cstdint>
#include <string>
#include <vector>

namespace vudodu::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

std::vector<std::uint8_t> ReadFile(const std::string& path);
// Creates one folder (its parent must exist); false when it cannot.
bool MakeFolder(const std::string& path);
bool RemoveFolder(const std::string& path);

#ifndef _WIN32
// A device to write to (/dev/null, /dev/full) as a node of its own in the
// test's folder, so that a write that wrongly replaced it takes nothing from
// the system. Where the user may not make devices, the system's own: such a
// user may not replace it either.
std::string DeviceForWriting(const TempDir& dir, const std::string& systemDevice);
#endif

// The file names of a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder);

// The shared real-world test data folder, or empty when it is absent.
std::string SharedTestData();

}  // namespace vudodu::testing
