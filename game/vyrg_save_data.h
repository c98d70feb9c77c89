#pragma once
// The save data: owns the seventeen game-state objects (makes, resets and frees them in one fixed
// order, the order of the save file's sections), writes them to a save file and reads them back,
// names the save files and starts a new game.
//
// A save file is the signature string "VyrSaveData" and then sections 100 to 114, each its id, its
// body's byte length and the body (a chunk list or a catalog).
//
// Loading is careful with a damaged file: the whole file is first parsed into scratch objects by
// the generic chunk readers, touching no global, file or random draw; a file that fails there
// changes nothing. Only then is the game reset and the file loaded for real; an error only that
// finds (a map or picture the game lacks) leaves the clean reset state.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/chunk_stream.h"

namespace golvin {

class TVyrgSaveData {
 public:
  // Save files larger than this are refused whole (a game's save is a few hundred kilobytes).
  static constexpr size_t kMaxSaveFileSize = 64u << 20;
  static constexpr int kFirstSlot = 1;
  static constexpr int kLastSlot = 15;
  static constexpr int32_t kFirstSection = 100;
  static constexpr int32_t kLastSection = 114;

  // Makes every game-state object that is not there yet, in the section order.
  TVyrgSaveData();
  // Frees them in the same order.
  ~TVyrgSaveData();
  TVyrgSaveData(const TVyrgSaveData&) = delete;
  TVyrgSaveData& operator=(const TVyrgSaveData&) = delete;

  // Reading stops after section 100 and leaves the game state alone.
  bool HeaderOnly = false;

  // Every object back to its fresh state, in the section order.
  void ResetAll();

  // The whole image: the signature, then sections 100 to 114.
  void SaveToStream(TWriteStream& stream);
  // Reads an image into the live objects (the real load, after ResetAll unless header-only).
  void LoadFromStream(TReadStream& stream);

  // Writes the image into a temporary file beside name (made exclusively), syncs it and renames
  // it over name. Raises EFileError (the old file kept) when any step fails.
  void SaveToFile(const std::string& name);
  // Unless HeaderOnly, checks the whole file first (nothing changes when it is damaged), then
  // ResetAll and the load. Header-only reads only section 100 into GameSaveHeader.
  void LoadFromFile(const std::string& name);

  // The save folder followed by "SaveNN.vsd"; the folder is made when missing (EFileError when it
  // cannot be).
  std::string GetSaveFileName(int slot);
  // The folder saves go into: the game folder, or documents/<game folder name>/ for a program
  // that cannot write its own folder.
  static std::string SaveFolder();

  void SaveSlot(int slot);
  // False when the slot has no file or the file cannot be loaded (the game then is as it was, or
  // freshly reset when only the real load failed).
  bool LoadSlot(int slot);
  // Reads the slot's header into GameSaveHeader; false when missing or unreadable.
  bool LoadHeader(int slot);

  // A fresh game at the start position. Raises when the map tree has none.
  void NewGame();

  // Installed by the field scene: teleport the party to (map, x, y) at once. While none is
  // installed the hero is placed directly.
  std::function<void(int32_t map, int32_t x, int32_t y)> StartTeleport;

  // Checks that bytes parse as a save image the way the chunk readers take it, without reading
  // into any object (the live objects only give the shape of their chunk lists); raises the
  // reader's error when not.
  void CheckImage(std::string_view bytes) const;
};

extern TVyrgSaveData* GameSaveData;

}  // namespace golvin
