/*
 * Loads and saves a record that has its own file, as a signature followed by the chunk list. The
 * file functions wrap the in-memory ones, and the ID comes from the caller's map number once the
 * file work is done.
 */
#include "data/vyr_base_map_unit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "data/file_name_resolver.h"
#include "data/game_folder.h"
#include "platform/exceptions.h"

namespace golvin {

// Four digits are a minimum, not a limit: 12345 gives "Map12345.vmu".
std::string MapFileName(int32_t id) {
  char name[32];
  std::snprintf(name, sizeof name, "Map%.4d.vmu", static_cast<int>(id));
  return name;
}

std::string ReadGameFileBytes(const std::string& path) {
  std::string bytes;
  if (!ReadGameFile(path, bytes)) RaiseFileOpenError(path);
  return bytes;
}

void TVyrBaseMapUnit::LoadFromBytes(std::string_view bytes) {
  Clear();
  ReadSignedChunks(bytes);
}

// The signature is checked before any chunk is read, so a file of another kind fails before it can
// fill fields.
void TVyrBaseMapUnit::ReadSignedChunks(std::string_view bytes) {
  TReadStream stream(bytes);
  CheckSignature(stream, Signature());
  LoadFromStream(stream);
}

std::string TVyrBaseMapUnit::SaveToBytes() {
  TWriteStream stream;
  WriteString(stream, Signature());
  SaveToStream(stream);
  return stream.TakeBytes();
}

void TVyrBaseMapUnit::LoadFromFile(const std::string& path) {
  Clear();  // also when the file cannot be opened
  ReadSignedChunks(ReadGameFileBytes(path));
}

void TVyrBaseMapUnit::SaveToFile(const std::string& path) {
  // The bytes are built before the file is opened, as opening truncates it: an exception while
  // packing leaves the old file whole.
  const std::string bytes = SaveToBytes();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open shows up here too, since it leaves the stream in a failed state. Modified then
  // stays set.
  if (!file) throw EWriteError(FileOpenErrorText(path));
  Modified = false;
}

void TVyrBaseMapUnit::LoadByID(int32_t id) {
  LoadFromFile(GameFolder + MapFileName(id));
  SetID(id);
}

void TVyrBaseMapUnit::DeleteTempFile(int32_t id) {
  const std::string temp = GetTempFolder();
  if (!temp.empty()) {
    // The folder is opened without following a link, and only a plain file inside it is removed,
    // so a planted link can never redirect the deletion.
    const std::string folder = temp + kTempMapFolder;
    // The calls below name the file relative to this descriptor, so they stay in the folder that
    // was opened even if its path changes meanwhile.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir >= 0) {
      const std::string name = MapFileName(id);
      struct stat info;
      if (fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
        unlinkat(dir, name.c_str(), 0);
      close(dir);
    }
  }
  // Taken even when there was no folder or file to delete.
  SetID(id);
}

}  // namespace golvin
