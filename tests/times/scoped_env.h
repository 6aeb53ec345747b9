#pragma once
// Sets (or unsets) an environment variable for the life of a test and puts
// the old value back afterwards. Time-zone variables are followed by tzset
// so that the C library sees the same zone as the code under test.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vudodu::testing {

class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
#ifdef _WIN32
        _putenv_s(name_.c_str(), value ? value->c_str() : "");  // an empty value removes the variable
        _tzset();
#else
        if (value) setenv(name_.c_str(), value->c_str(), 1);
        else unsetenv(name_.c_str());
        tzset();
#endif
    }

    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace vudodu::testing
