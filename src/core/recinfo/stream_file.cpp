#include "recinfo/stream_file.h"

#include "recinfo/recinfo_object.h"
#include "recinfo/recording_names.h"

namespace vudodu::recinfo {

std::string StreamFileOf(const std::string& name) {
    if (IsRecordingExtension(LastExtension(name))) return name;
    TRecInfoObject object(RecordingName(name));
    object.Load();  // the header's own problems do not matter for the stream
    return object.RecordingFileName();
}

}  // namespace vudodu::recinfo
