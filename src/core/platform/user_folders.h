#pragma once
// The folders of the current user: home, configuration, and the desktop's
// user directories (documents, pictures, videos) as the user-dirs file of
// the desktop names them. Paths are UTF-8 without a trailing separator.

#include <optional>
#include <string>
#include <string_view>

namespace vudodu::platform {

// $HOME, else the home folder of the user database; empty when neither is known.
std::string HomeFolder();
// $XDG_CONFIG_HOME when it is an absolute path, else HOME/.config.
std::string ConfigFolder();

enum class UserDirectory { Documents, Pictures, Videos };

// The folder the desktop keeps for the kind (XDG_DOCUMENTS_DIR, …) when the
// user-dirs file names one that exists; empty otherwise. A directory set to
// the home folder itself means "not used" and gives empty as well.
std::string UserDirectoryPath(UserDirectory directory);

// The value of key (for example "XDG_VIDEOS_DIR") in the text of a user-dirs
// file: a line KEY="$HOME/Videos" or KEY="/absolute/path", shell-quoted with
// backslash escapes; "$HOME" is replaced by home. Nothing when the key is
// absent or its value has neither form. The last line with the key counts.
std::optional<std::string> UserDirsValue(std::string_view text, std::string_view key, std::string_view home);

}  // namespace vudodu::platform
