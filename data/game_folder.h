#pragma once
// The game folder and the runtime asset package: the path functions the rest of the player builds
// file names with, the two start-up questions (is the game complete, where is the package) and
// FindAssetFile, the one lookup of every picture, music, sound and movie file.
#include <cstdint>
#include <string>
#include <vector>

#include "data/edition.h"
#include "platform/registry.h"

namespace golvin {

// The program's folder with a trailing "/": the prefix of every game file path. Set by
// SetupGameFolder.
extern std::string GameFolder;
// The program cannot write into its own folder (saves then go to the documents folder). Set by
// the main form.
extern bool ExeReadOnly;
// The game folder's own name (its last component). Set by the main form.
extern std::string GameFolderName;
// The current user's key of the running edition, holding "RuntimePackagePath". Points at the newer
// edition's key until SetupGameFolder names the edition.
extern Registry PackageRegistry;

using ExtensionList = std::vector<std::string>;
// Searched in this order.
extern const ExtensionList PictureExtensions;  // bmp, png, xyz
extern const ExtensionList MusicExtensions;    // mid, wav, mp3
extern const ExtensionList SoundExtensions;    // wav
extern const ExtensionList MovieExtensions;    // avi, mpg

// argv[0] made absolute without resolving links: as given when it holds a "/" (relative to the
// current folder), else the first executable of that name on $PATH, else in the current folder.
std::string ProgramPathFromArgv0(const std::string& argv0);
// exePath: the program's path as invoked (see ProgramPathFromArgv0); relative paths are taken from
// the current folder. Links are not resolved, so a game folder may hold a link to a program
// installed elsewhere and still be the game folder. Also points PackageRegistry at the edition's
// key.
void SetupGameFolder(const std::string& exePath, const Edition& edition);

// The program's folder with a trailing "/".
std::string GetExeFolder();
// path with "/" appended unless it already ends in a path delimiter ("/", or a "\" that is not the
// second byte of a double-byte character).
std::string AddTrailingBackslash(const std::string& path);
// This user's private temporary folder with a trailing "/"; empty when none can be had.
std::string GetTempFolder();
// The documents folder (desktop, then home, as fallbacks) with a trailing "/".
std::string GetPersonalFolder();
std::string GetDesktopFolder();

// min when value < min, else max when value > max, else value.
int32_t ClampInt(int32_t value, int32_t min, int32_t max);
// "A" to "Z" and "a" to "z" only.
bool IsLatinLetter(uint8_t byte);

// The settings file "GOLVIN.ini" of the game folder, found in any letter case.
std::string SettingsFilePath();
// "FullPackageFlag" of section "GOLVIN" of the settings file: the game needs no runtime package.
bool IsFullPackage();
// The package folder with a trailing "/", or empty. An empty registry value and a "QAP" folder
// beside the program give that folder, which is then written to the registry.
std::string GetRuntimePackagePath();
// Raises ERegistryError when the value cannot be written.
void SetRuntimePackagePath(const std::string& path);

// The path of an existing file folder\name.extension, trying every extension of the list in the
// game folder and then in the runtime package; the bare name when none exists; empty for an empty
// name. name and folder are game bytes (CP932, "\" separators, any letter case).
std::string FindAssetFile(const std::string& name, const std::string& folder,
                          const ExtensionList& extensions);
// Whether the file starts with the four bytes "RIFF"; false when it cannot be read.
bool IsRiffFile(const std::string& path);

}  // namespace golvin
