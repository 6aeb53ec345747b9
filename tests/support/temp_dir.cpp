/*
 * Gives each test a folder of its own under the system's temporary folder, removes it with its
 * contents, and offers small file helpers around it. All paths are UTF-8 strings, turned into
 * filesystem paths through Native and back through Utf8, so non-ASCII names survive on every
 * system.
 */
#include "temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace vudodu::testing {

namespace fs = std::filesystem;

namespace {

// Paths are UTF-8 everywhere in the project, also where the system's own
// narrow strings are another code page.
fs::path Native(const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); }

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

// The folder gets a random number as its name. create_directory fails when that name already
// exists, so a collision just tries the next number; 100 failed tries throw.
TempDir::TempDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / ("vudodu-test-" + std::to_string(random()));
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            path_ = Utf8(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

// Errors are taken into an error_code so that removal never throws from the destructor.
TempDir::~TempDir() {
    std::error_code error;
    fs::remove_all(Native(path_), error);
}

std::string TempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string path = File(name);
    std::ofstream out(Native(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
    return Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A file that cannot be opened reads as an empty vector.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(Native(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool MakeFolder(const std::string& path) {
    std::error_code error;
    return fs::create_directory(Native(path), error);
}

// fs::remove deletes only a file or an empty folder; anything else gives false.
bool RemoveFolder(const std::string& path) {
    std::error_code error;
    return fs::remove(Native(path), error);
}

#ifndef _WIN32
// Non-character devices and stat failures return the system path unchanged. Otherwise a node with
// the same device number (st_rdev) is made under the same file name in the test folder, so
// /dev/full becomes <folder>/full. If mknod fails, the system path is used.
std::string DeviceForWriting(const TempDir& dir, const std::string& systemDevice) {
    struct stat st {};
    if (::stat(systemDevice.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return systemDevice;
    const std::string own = dir.File(Utf8(Native(systemDevice).filename()));
    return ::mknod(own.c_str(), S_IFCHR | 0666, st.st_rdev) == 0 ? own : systemDevice;
}
#endif

// Without an error_code, directory_iterator throws when the folder cannot be listed.
std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Native(folder))) names.push_back(Utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

std::string SharedTestData() {
    const std::string path = VUDODU_SHARED_TESTDATA;
    return fs::is_directory(Native(path)) ? path : std::string();
}

}  // namespace vudodu::testing
