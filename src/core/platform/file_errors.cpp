#include "platform/file_errors.h"

namespace vudodu::platform {
namespace {

class RefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "vudodu-file"; }
    std::string message(int code) const override {
        switch (static_cast<FileRefusal>(code)) {
            case FileRefusal::NotRegularFile: return "keine gewöhnliche Datei";
            case FileRefusal::OutputIsInput: return "dieselbe Datei wie eine Eingabe, sie wird nicht überschrieben";
        }
        return "unbekannter Fehler";
    }
};

}  // namespace

const std::error_category& FileRefusalCategory() {
    static const RefusalCategory category;
    return category;
}

}  // namespace vudodu::platform
