#pragma once
// Masks of file names ("*.rec;*.rec.inf") and the filters of the file
// dialogs ("Description|*.a;*.b|Description|*.c").

#include <string>
#include <string_view>
#include <vector>

namespace vudodu::filelist {

// The files a folder walk takes from folders opened by dropping or from the
// command line.
inline constexpr std::string_view kFolderMasks = "*.add;*.eit;*.mpg;*.mpg.inf;*.rec;*.rec.inf";

// The file types of the dialogs that open recordings.
inline constexpr std::string_view kRecordingFilter =
    "Korvalen Quen/Wend (*.rec.inf)|*.rec.inf|Korvalen Lumo (*.rec)|*.rec|Korvalen Tavi (*.add)|*.add|"
    "Korvalen (*.add; *.rec; *.rec.inf)|*.add;*.rec;*.rec.inf|Korvalen (*.rec)|*.rec|Enigma 2 (*.eit)|*.eit|"
    "Alle Dateien (*.*)|*.*";

// The masks of a list separated by ";", blanks around each removed.
std::vector<std::string> SplitMasks(std::string_view masks);

// Whether name passes one of the masks: "*.*" passes every name; a mask
// "*REST" passes a name that ends with REST, ignoring case (so film.rec.inf
// passes "*.rec.inf" and "*.inf"); a mask without a leading "*" passes none.
// An empty list passes every name.
bool MatchesMasks(std::string_view name, const std::vector<std::string>& masks);
bool MatchesMasks(std::string_view name, std::string_view masks);

struct FilterPair {
    std::string Description;
    std::string Masks;  // separated by ";"
};

// The pairs of a filter split at every "|"; a description without masks at
// the end gets empty masks.
std::vector<FilterPair> SplitFilter(std::string_view filter);

}  // namespace vudodu::filelist
