/*
 * Holds a bouquet's name, its file name and the service references it owns, and renders and writes
 * the bouquet file.
 */
#include "channels/bouquet.h"

#include <algorithm>

#include "base/utf.h"
#include "channels/list_files.h"

namespace vudodu::channels {

int TeBouquet::AddService(std::unique_ptr<TeServiceReferenceDVB> reference, const TeServiceReference* before) {
    const auto isSame = [](const TeServiceReference* wanted) {
        return [wanted](const std::unique_ptr<TeServiceReferenceDVB>& held) { return held.get() == wanted; };
    };
    if (!reference) return -1;
    // Sameness is pointer identity, so a distinct object with equal fields is added again.
    if (std::any_of(services_.begin(), services_.end(), isSame(reference.get()))) {
        // Already held: the bouquet keeps its one owner of the object.
        static_cast<void>(reference.release());
        return -1;
    }
    auto position = services_.end();
    // When before is not found, find_if leaves position at end and the reference is appended.
    if (before && before->RefType != -1) position = std::find_if(services_.begin(), services_.end(), isSame(before));
    services_.insert(position, std::move(reference));
    return 0;
}

std::string TeBouquet::Text() const {
    // Every line, the last one included, ends with CR LF.
    std::string text = "#NAME " + name_ + "\r\n";
    for (const auto& reference : services_) text += "#SERVICE " + reference->AsString() + "\r\n";
    return text;
}

int TeBouquet::SaveToFile(const MessageSink& sink) const {
    // The system's error is dropped; only the file name is reported.
    if (WriteListFile(fileName_, Text())) return 0;
    Report(sink, MessageLevel::Error, u"couldn't write file " + Utf8ToUtf16(fileName_));
    return -1;
}

}  // namespace vudodu::channels
