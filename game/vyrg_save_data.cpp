#include "game/vyrg_save_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/catalog_base.h"
#include "data/game_folder.h"
#include "data/vyr_map_start_position.h"
#include "data/vyr_map_tree.h"
#include "game/game_state.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_common_event.h"
#include "game/vyrg_map.h"
#include "game/vyrg_panorama.h"
#include "game/vyrg_party.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_picture.h"
#include "game/vyrg_player.h"
#include "game/vyrg_save_header.h"
#include "game/vyrg_screen.h"
#include "game/vyrg_ship.h"
#include "game/vyrg_system.h"
#include "game/vyrg_teleport.h"
#include "platform/exceptions.h"
#include "platform/random.h"
#include "platform/regular_file.h"
#include "platform/shell_folders.h"

namespace golvin {

TVyrgSaveData* GameSaveData = nullptr;

namespace {

constexpr const char* kSaveDataSignature = "VyrSaveData";
// "パーティーの初期位置が設定されていません。" in the game's code page.
const std::string kNoStartPosition =
    "\x83\x70\x81\x5B\x83\x65\x83\x42\x81\x5B\x82\xCC\x8F\x89\x8A\xFA\x88\xCA\x92\x75\x82\xAA"
    "\x90\xDD\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42";

// One section of a save image: its id and where its body lies.
struct TSectionFrame {
  uint32_t Id = 0;
  size_t Start = 0;
  size_t Length = 0;
};

// The record or catalog a section holds (nullptr while the global is absent).
TCatalogBaseItem* SectionRecord(uint32_t id) {
  switch (id) {
    case 100: return GameSaveHeader;
    case 101: return GameSystem;
    case 102: return GameScreen;
    case 104: return GameParty;
    case 105: return GameBoat;
    case 106: return GameShip;
    case 107: return GameAirship;
    case 109: return GamePartyInfo;
    case 111: return GameMap;
    case 112: return GamePanorama;
    case 113: return GameScripter;
    default: return nullptr;
  }
}

TCatalog* SectionCatalog(uint32_t id) {
  switch (id) {
    case 103: return GamePictures;
    case 108: return GamePlayers;
    case 110: return GameTeleports;
    case 114: return GameCommonEvents;
    default: return nullptr;
  }
}

bool IsCatalogSection(uint32_t id) { return id == 103 || id == 108 || id == 110 || id == 114; }

// The signature, then every section's frame up to the end (or, header-only, up to section 100).
// A frame whose body runs past the end raises the read error.
std::vector<TSectionFrame> ReadFrames(TReadStream& stream, bool headerOnly) {
  CheckSignature(stream, kSaveDataSignature);
  std::vector<TSectionFrame> frames;
  while (!stream.AtEnd()) {
    TSectionFrame frame;
    frame.Id = ReadVarInt(stream);
    frame.Length = ReadVarInt(stream);
    frame.Start = stream.Position();
    stream.Skip(frame.Length);
    if (headerOnly) {
      // Only section 100 matters, and nothing after it is looked at.
      if (frame.Id == 100) return {frame};
      continue;
    }
    frames.push_back(frame);
  }
  if (headerOnly) return {};
  // Sections are taken in id order whatever the file's order: the live map's events (111) are
  // read against the hero's counters (104), the common events (114) after the actors.
  std::stable_sort(frames.begin(), frames.end(),
                   [](const TSectionFrame& a, const TSectionFrame& b) { return a.Id < b.Id; });
  return frames;
}

// ---- The check before a load: the chunk readers' walk without reading into anything ----

void WalkCatalog(const TCatalog* shape, TReadStream& stream);

// Takes a chunk list as TCatalogBaseItem::ReadChunkList takes it; the record only says which
// chunks hold a nested record or catalog.
void WalkChunkList(TCatalogBaseItem* shape, TReadStream& stream) {
  for (;;) {
    const uint32_t id = ReadVarInt(stream);
    if (id == 0) return;
    const uint32_t length = ReadVarInt(stream);
    if (length > stream.Remaining()) TReadStream::RaiseReadError();
    const size_t end = stream.Position() + length;
    const TChunkDef* def = shape ? shape->ChunkTable().Find(id, ActiveEdition()) : nullptr;
    if (def) {
      switch (def->Kind) {
        case ChunkKind::Int:
          ReadVarInt(stream);
          break;
        case ChunkKind::Record:
          WalkChunkList(static_cast<TCatalogBaseItem*>(def->Field(*shape)), stream);
          break;
        case ChunkKind::List:
          WalkCatalog(static_cast<TCatalog*>(def->Field(*shape)), stream);
          break;
        default:
          break;
      }
    }
    stream.Seek(end);
  }
}

// Takes a catalog as TCatalog::LoadFromStream takes it: a count, then each item's id and chunk
// list. A huge count ends in the read error, each item taking at least two bytes. With readItems,
// each item is read by its own class into a scratch item of that id (a nested list's items touch
// nothing outside themselves, and their readers find what the generic walk cannot: a packed
// script, an event the map lacks).
void WalkItems(const TCatalog* shape, TReadStream& stream, bool readItems) {
  uint32_t count = ReadVarInt(stream);
  std::unique_ptr<TCatalogItem> item = shape && !readItems ? shape->ItemClass(0) : nullptr;
  for (; count > 0; --count) {
    const int32_t id = static_cast<int32_t>(ReadVarInt(stream));
    if (!shape || !readItems) {
      WalkChunkList(item.get(), stream);
    } else if (GameMap && shape == &GameMap->Events) {
      // A saved event is found again in the map file the save names, which is not loaded yet:
      // its chunks are walked, and a missing event is the real load's to find.
      std::unique_ptr<TCatalogItem> event = shape->ItemClass(0);
      WalkChunkList(event.get(), stream);
    } else if (stream.NextByteIs(0)) {
      stream.ReadByte();  // an empty chunk list leaves the item as it is made: nothing is read
    } else {
      shape->ItemClass(id)->LoadFromStream(stream);
    }
  }
}

void WalkCatalog(const TCatalog* shape, TReadStream& stream) { WalkItems(shape, stream, true); }

// ---- Files ----

[[noreturn]] void RaiseWriteError(const std::string& name, int error) {
  throw EWriteError("Cannot write file " + name + ": " + std::strerror(error));
}

// Every byte of bytes to the descriptor.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The folder a file name lies in, made with its missing parents; false when it cannot be.
bool MakeFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return !error && std::filesystem::is_directory(folder, error);
}

}  // namespace

// ---- Making, resetting and freeing the game state ----

TVyrgSaveData::TVyrgSaveData() {
  CreateGameState();
}

TVyrgSaveData::~TVyrgSaveData() {
  FreeGameState();
}

void TVyrgSaveData::ResetAll() { ResetGameState(); }

// ---- The image ----

void TVyrgSaveData::SaveToStream(TWriteStream& stream) {
  WriteString(stream, kSaveDataSignature);
  for (int32_t id = kFirstSection; id <= kLastSection; ++id) {
    TWriteStream body;
    if (TCatalogBaseItem* record = SectionRecord(static_cast<uint32_t>(id))) record->SaveToStream(body);
    else if (TCatalog* catalog = SectionCatalog(static_cast<uint32_t>(id))) catalog->SaveToStream(body);
    else body.WriteByte(0);  // an absent object: an empty chunk list, an empty catalog
    WriteVarInt(stream, static_cast<uint32_t>(id));
    WriteVarInt(stream, static_cast<uint32_t>(body.Size()));
    stream.WriteBytes(body.Bytes().data(), body.Size());
  }
}

void TVyrgSaveData::CheckImage(std::string_view bytes) const {
  // Whatever a scratch item's reader draws is undone: a refused file leaves the generator as it
  // was.
  struct TKeepSeed {
    uint32_t Seed = GameRandom().Seed();
    ~TKeepSeed() { GameRandom().SetSeed(Seed); }
  } keepSeed;
  TReadStream stream(bytes.data(), bytes.size());
  for (const TSectionFrame& frame : ReadFrames(stream, false)) {
    if (frame.Id < kFirstSection || frame.Id > kLastSection) continue;
    TReadStream body(bytes.data() + frame.Start, frame.Length);
    // The pictures' items load their picture files as they read: those are walked only.
    if (IsCatalogSection(frame.Id)) WalkItems(SectionCatalog(frame.Id), body, frame.Id != 103);
    else WalkChunkList(SectionRecord(frame.Id), body);
  }
}

void TVyrgSaveData::LoadFromStream(TReadStream& stream) {
  const std::vector<TSectionFrame> frames = ReadFrames(stream, HeaderOnly);
  for (const TSectionFrame& frame : frames) {
    if (frame.Id < kFirstSection || frame.Id > kLastSection) continue;
    // Each object reads from its own section only, however much or little it takes.
    stream.Seek(frame.Start);
    TReadStream body(stream.ReadView(frame.Length));
    if (frame.Id == 113) {
      if (GameScripter) GameScripter->LoadSection(body);
    } else if (TCatalogBaseItem* record = SectionRecord(frame.Id)) {
      record->LoadFromStream(body);
    } else if (TCatalog* catalog = SectionCatalog(frame.Id)) {
      catalog->LoadFromStream(body);
    }
    if (frame.Id == 103 && GameScreen) GameScreen->SetWeatherPalette();
  }
  stream.Seek(stream.Size());
  if (!HeaderOnly && GameScreen) GameScreen->RebindAnimation();
}

void TVyrgSaveData::SaveToFile(const std::string& name) {
  TWriteStream image;
  SaveToStream(image);
  const std::string& bytes = image.Bytes();

  // A fresh file beside the old one, made here and nowhere else (never through a link), filled,
  // synced and renamed over the old: a failure at any step leaves the old save as it was.
  int fd = -1;
  std::string temporary;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) RaiseWriteError(name, errno);
  }
  if (fd < 0) RaiseWriteError(name, EEXIST);
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(temporary.c_str());
    RaiseWriteError(name, written ? errno : writeError);
  }
  if (::rename(temporary.c_str(), name.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    RaiseWriteError(name, error);
  }
  // The rename itself lasts once the folder is synced.
  const std::string folder = std::filesystem::path(name).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void TVyrgSaveData::LoadFromFile(const std::string& name) {
  std::string bytes;
  // One byte over the cap tells a file above it from one at it.
  if (!ReadRegularFile(name, bytes, kMaxSaveFileSize + 1)) TReadStream::RaiseReadError();
  if (bytes.size() > kMaxSaveFileSize) TReadStream::RaiseReadError();
  if (HeaderOnly) {
    TReadStream stream(bytes);
    LoadFromStream(stream);
    return;
  }
  // A file that does not parse changes nothing; one that parses but names what the game lacks
  // (a map, a picture) leaves a clean reset state, never a half-loaded game.
  CheckImage(bytes);
  ResetAll();
  try {
    TReadStream stream(bytes);
    LoadFromStream(stream);
  } catch (...) {
    ResetAll();
    throw;
  }
}

// ---- Slots ----

std::string TVyrgSaveData::SaveFolder() {
  if (!ExeReadOnly) return GameFolder;
  // DocumentsFolder falls back to the desktop and the home folder itself.
  return DocumentsFolder() + "/" + GameFolderName + "/";
}

std::string TVyrgSaveData::GetSaveFileName(int slot) {
  const std::string folder = SaveFolder();
  if (!folder.empty() && !MakeFolder(folder)) {
    throw EWriteError("Cannot create folder " + folder);
  }
  char file[32];
  std::snprintf(file, sizeof file, "Save%.2d.vsd", slot);
  return folder + file;
}

void TVyrgSaveData::SaveSlot(int slot) { SaveToFile(GetSaveFileName(slot)); }

bool TVyrgSaveData::LoadSlot(int slot) {
  HeaderOnly = false;
  // A bad save (or a folder that cannot be made) is reported to the caller instead of ending the
  // program.
  try {
    const std::string name = GetSaveFileName(slot);
    if (!std::filesystem::exists(name)) return false;
    LoadFromFile(name);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

bool TVyrgSaveData::LoadHeader(int slot) {
  if (GameSaveHeader) GameSaveHeader->Clear();
  HeaderOnly = true;
  try {
    const std::string name = GetSaveFileName(slot);
    if (!std::filesystem::exists(name)) return false;
    LoadFromFile(name);
  } catch (const Exception&) {
    if (GameSaveHeader) GameSaveHeader->Clear();
    return false;
  }
  return true;
}

// ---- A new game ----

void TVyrgSaveData::NewGame() {
  ResetAll();
  const TVyrMapStartPosition* start = LoadedMapTree ? LoadedMapTree->StartPosition.get() : nullptr;
  const int32_t map = start ? start->PartyMapID : 0;
  if (map == 0) throw Exception(kNoStartPosition);
  if (StartTeleport) StartTeleport(map, start->PartyX, start->PartyY);
  else if (GameParty) GameParty->SetPosition(map, start->PartyX, start->PartyY);
}

}  // namespace golvin
