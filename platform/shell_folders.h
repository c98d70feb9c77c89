#pragma once
// Where the user's folders are on Linux. Every function answers from the environment at the time of
// the call (tests change it), and returns a folder without a trailing "/".
#include <string>

namespace golvin {

// $HOME, else the home folder of the user's account, else "/".
std::string HomeFolder();
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string ConfigHome();
// XDG_DOCUMENTS_DIR of user-dirs.dirs when it is a folder, else ~/Documents when it is one, else
// the desktop folder when there is one, else the home folder.
std::string DocumentsFolder();
// XDG_DESKTOP_DIR of user-dirs.dirs when it is a folder, else ~/Desktop when it is one, else the
// home folder.
std::string DesktopFolder();
// A folder of this user's own under $TMPDIR (when absolute) or /tmp, created with mode 0700. A name
// that is taken by a link, by another user's folder or by an open folder is never used: a fresh
// private folder is made instead, so files deleted in it never lie elsewhere. Empty when no folder
// can be had.
std::string TempFolder();

}  // namespace golvin
