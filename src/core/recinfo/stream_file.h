#pragma once
// Any file of a recording stands for its stream: a stream file is scanned as
// named, a header or companion file (film.add, film.rec.inf, film.eit) for
// the stream of its recording, as the header names it. Every front end that
// scans a recording resolves the file it was given here.

#include <string>

namespace vudodu::recinfo {

std::string StreamFileOf(const std::string& name);

}  // namespace vudodu::recinfo
