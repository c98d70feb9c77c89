/*
 * Keeps the changeable state of a game as a layer over the database: getters return the override
 * if one is set and the database's value otherwise, and setters drop an override that equals the
 * database. An empty name marks an unset music, sound or system graphic, and 255 an unset
 * transition. Clear and LoadFromStream both reset the fields and then bring the system graphic and
 * the face sheet into line with them, but only Clear renews the sound reservations. Music calls go
 * through here to keep CurrentMusic and MusicStopped in step with the player.
 */
#include "game/vyrg_system.h"

#include <algorithm>

#include "data/game_folder.h"
#include "data/vyr_switch.h"
#include "data/vyr_system.h"
#include "data/vyr_variable.h"
#include "media/melvane.h"
#include "media/nimbra_draw.h"

namespace golvin {

TVyrgSystem* GameSystem = nullptr;

namespace {

// Chosen silence, as opposed to an empty name: as an override it is not empty, so it wins over the
// database, and the play methods then start nothing.
constexpr const char* kOff = "(OFF)";
constexpr int32_t kFaceSize = 48;

using S = TVyrgSystem;

// Each count stands before its block, and the written size of the block is derived from the count,
// at one byte a switch and four a variable. Count and block therefore have to be resized together.
constexpr TChunkDef kSystemChunks[] = {
    Fixed<&S::SceneRequest>(1, kSceneField),
    Int<&S::FrameCount>(11, 0),
    Str<&S::SystemGraphicName>(21, Empty::Omit),
    Int<&S::WallpaperMode>(22, 0),
    Int<&S::FontKind>(23, 0),
    Int<&S::SwitchCount>(31, 0),
    Dyn<&S::Switches>(32, Storage::U8).WriteSize(SizeFromCount<&S::SwitchCount, 1>),
    Int<&S::VariableCount>(33, 0),
    Dyn<&S::Variables>(34, Storage::I32).WriteSize(SizeFromCount<&S::VariableCount, 4>),
    Int<&S::MessageTransparent>(41, 0),
    Int<&S::MessagePosition>(42, 2),
    Bool<&S::MessageAvoidsHero>(43, true),
    Bool<&S::MessageKeepsEventsMoving>(44, false),
    Str<&S::FaceName>(51),
    Int<&S::FaceIndex>(52, 0),
    Int<&S::FaceOnRight>(53, 0),
    Bool<&S::FaceFlipped>(54, false),
    Bool<&S::MessageFaceOn>(55, false),
    Bool<&S::MusicStopped>(61, false),
    Record<&S::TitleMusic>(71),
    Record<&S::BattleMusic>(72),
    Record<&S::VictoryMusic>(73),
    Record<&S::InnMusic>(74),
    Record<&S::CurrentMusic>(75),
    Record<&S::MusicBeforeVehicle>(76),
    Record<&S::MusicBeforeBattle>(77),
    Record<&S::MemorizedMusic>(78),
    Record<&S::BoatMusic>(79),
    Record<&S::ShipMusic>(80),
    Record<&S::AirshipMusic>(81),
    Record<&S::GameOverMusic>(82),
    Record<&S::CursorSound>(91),
    Record<&S::DecisionSound>(92),
    Record<&S::CancelSound>(93),
    Record<&S::BuzzerSound>(94),
    Record<&S::BattleStartSound>(95),
    Record<&S::EscapeSound>(96),
    Record<&S::EnemyAttackSound>(97),
    Record<&S::EnemyDamageSound>(98),
    Record<&S::ActorDamageSound>(99),
    Record<&S::EvasionSound>(100),
    Record<&S::EnemyDeathSound>(101),
    Record<&S::ItemUseSound>(102),
    Fixed<&S::TeleportErase>(111, kTransitionFromDataBase),
    Fixed<&S::TeleportShow>(112, kTransitionFromDataBase),
    Fixed<&S::BattleStartErase>(113, kTransitionFromDataBase),
    Fixed<&S::BattleStartShow>(114, kTransitionFromDataBase),
    Fixed<&S::BattleEndErase>(115, kTransitionFromDataBase),
    Fixed<&S::BattleEndShow>(116, kTransitionFromDataBase),
    Bool<&S::TeleportAllowed>(121, true),
    Bool<&S::EscapeAllowed>(122, true),
    Bool<&S::SaveAllowed>(123, true),
    Bool<&S::MenuAllowed>(124, true),
    Str<&S::BattleBackground>(125),
    Int<&S::SaveCount>(131, 0),
    Int<&S::LastSaveSlot>(132, 1),
    Bool<&S::BattleWaitMode>(140, false).OnlyNewer(),
};

// The limit of one kind of id: the database may name more than the minimum.
int32_t IdLimit(const TCatalog* names) {
  // Without a catalogue the limit is 100000; with 120000 names it is 120000.
  return std::max(kMinIdLimit, names ? names->Count() : 0);
}

// A loaded count: no more than its block holds and no more than the limit.
void BoundCount(int32_t& count, TDynBlock& block, int width, int32_t limit) {
  // With width 4, a count of 10 over a block of 30 bytes becomes 7, and the block is cut to 28
  // bytes so that no partial entry remains. A negative count becomes 0.
  const int64_t entries = static_cast<int64_t>(block.Size()) / width;
  count = static_cast<int32_t>(std::clamp<int64_t>(count, 0, std::min<int64_t>(entries, limit)));
  block.Resize(static_cast<size_t>(count) * width);
}

template <class Record>
const Record& OverOrData(const Record& over, const Record& data) {
  // The result refers to the override or the database record itself, not to a copy, so a later
  // setter can change what a kept reference shows.
  return over.Name.empty() ? data : over;
}

template <class Record>
void SetOverride(Record& over, const Record& data, const Record& value) {
  // The whole record is compared, not just the name: the database's file at another volume is
  // still stored as an override.
  if (value.Equals(data)) {
    over.Name.clear();  // its numbers are never read while the name is empty
  } else {
    over = value;
  }
}

uint8_t TransitionOrData(uint8_t over, uint8_t data) {
  return over != kTransitionFromDataBase ? over : data;
}

void SetTransition(uint8_t& over, uint8_t data, uint8_t value) {
  // With 3 in the database, setting 3 stores 255 and setting 5 stores 5. A given 255 also ends up
  // as the database's transition.
  over = value == data ? kTransitionFromDataBase : value;
}

}  // namespace

int32_t MaxSwitchId() { return IdLimit(DbSwitches); }
int32_t MaxVariableId() { return IdLimit(DbVariables); }

// The graphic has to exist before Clear runs, because Clear rebuilds it through the pointer. The
// board may still be null here; RebuildSystemGraphic fetches it again each time.
TVyrgSystem::TVyrgSystem()
    : SystemGraphic(std::make_unique<TVyrSystemGraphic>(ActiveEdition(),
                                                        GameDraw ? GameDraw->Board.get() : nullptr)) {
  FaceSheet.SetSize(kFaceSize, kFaceSize);
  FaceSheet.Transparent = true;
  Clear();
}

TVyrgSystem::~TVyrgSystem() = default;

const TChunkTable& TVyrgSystem::ChunkTable() const {
  static const TChunkTable table(kSystemChunks);
  return table;
}

const TVyrSystem& TVyrgSystem::Db() {
  if (DbSystem) return *DbSystem;
  // Static because the getters pass on references into this record, which must outlive the call.
  static const TVyrSystem empty;
  return empty;
}

void TVyrgSystem::Clear() {
  // The old files are released while reserved_ still names them. Reserving has to wait until the
  // overrides are emptied below, so that the slots receive the database's sounds.
  for (int slot = 0; slot < 4; ++slot) ReleaseMenuSound(slot);
  TCatalogBaseItem::Clear();
  RebuildSystemGraphic();
  ReserveSystemSounds();
  LoadFaceSheet();
}

void TVyrgSystem::AfterClear() {
  // A cleared music or sound record is named "(OFF)"; an override starts unset.
  for (TVyrMusic* m : {&TitleMusic, &BattleMusic, &VictoryMusic, &InnMusic, &BoatMusic, &ShipMusic,
                       &AirshipMusic, &GameOverMusic}) {
    // CurrentMusic and the three remembered pieces are left out on purpose of this list's rule:
    // they are no overrides, so an empty name would not lead to the database.
    m->Name.clear();
  }
  for (TVyrSound* s : {&CursorSound, &DecisionSound, &CancelSound, &BuzzerSound, &BattleStartSound,
                       &EscapeSound, &EnemyAttackSound, &EnemyDamageSound, &ActorDamageSound,
                       &EvasionSound, &EnemyDeathSound, &ItemUseSound}) {
    s->Name.clear();
  }
  // This field has no chunk, so it has to be reset by hand.
  BattleTerrain = 0;
}

void TVyrgSystem::LoadFromStream(TReadStream& stream) {
  // The fields only: a load leaves the reserved sounds as they are.
  TCatalogBaseItem::Clear();
  try {
    ReadChunkList(stream);
  } catch (...) {
    // A failed read can leave a count larger than its block. GetSwitch checks ids against the
    // count alone, so the counts are bounded before the error goes on to the caller.
    BoundCounts();
    throw;
  }
  BoundCounts();
  // Both steps read names that have just been loaded. The face sheet comes last because its load
  // can raise an error, and by then the counts and the system graphic are in order.
  RebuildSystemGraphic();
  LoadFaceSheet();
}

void TVyrgSystem::BoundCounts() {
  // The width is the number of bytes an entry takes in its block, and must agree with the sizes in
  // the chunk table.
  BoundCount(SwitchCount, Switches, 1, MaxSwitchId());
  BoundCount(VariableCount, Variables, 4, MaxVariableId());
}

// ---- Switches and variables ----------------------------------------------------------------

uint8_t TVyrgSystem::GetSwitch(int32_t id) const {
  if (id < 1 || id > SwitchCount) return 0;
  return Switches.U8(static_cast<size_t>(id) - 1);
}

void TVyrgSystem::SetSwitch(int32_t id, uint8_t value) {
  if (id < 1 || id > MaxSwitchId()) return;
  // Writing id 9 with a count of 5 makes the count 9, with ids 6 to 8 reading 0. The id is already
  // within the limit, so the clamp in SetSwitchCount cannot cut it off.
  if (id > SwitchCount) SetSwitchCount(id);
  Switches.SetU8(static_cast<size_t>(id) - 1, value);
}

void TVyrgSystem::SetSwitchCount(int32_t n) {
  // A smaller n also drops the switches above it; raising the count again does not bring them
  // back.
  SwitchCount = std::clamp(n, 0, MaxSwitchId());
  Switches.Resize(static_cast<size_t>(SwitchCount));
}

int32_t TVyrgSystem::GetVariable(int32_t id) const {
  // The count is a public field: the block may be shorter when it was set by hand.
  if (id < 1 || id > VariableCount || 4 * static_cast<size_t>(id) > Variables.Size()) return 0;
  // Id 3 occupies bytes 8 to 11.
  const uint8_t* p = Variables.Bytes.data() + 4 * (static_cast<size_t>(id) - 1);
  // Put together byte by byte, so the result does not depend on the byte order of the machine. The
  // bytes are widened to unsigned first because a shift by 24 could otherwise run into the sign
  // bit; FE FF FF FF gives -2.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void TVyrgSystem::SetVariable(int32_t id, int32_t value) {
  if (id < 1 || id > MaxVariableId()) return;
  if (id > VariableCount) SetVariableCount(id);
  // Needed when the count already covers the id but the block does not: with a count of 10 set by
  // hand and an empty block, writing id 4 grows the block to 16 bytes and leaves the count alone.
  if (4 * static_cast<size_t>(id) > Variables.Size()) Variables.Resize(4 * static_cast<size_t>(id));
  // Taken only after the resizing above, which may move the bytes.
  uint8_t* p = Variables.Bytes.data() + 4 * (static_cast<size_t>(id) - 1);
  const auto v = static_cast<uint32_t>(value);
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

void TVyrgSystem::SetVariableCount(int32_t n) {
  // Clamped first, so the block size is computed from a count that is neither negative nor above
  // the limit.
  VariableCount = std::clamp(n, 0, MaxVariableId());
  Variables.Resize(4 * static_cast<size_t>(VariableCount));
}

// ---- Music and sound -------------------------------------------------------------------------

std::string TVyrgSystem::GetMusicPath(const std::string& name) {
  return FindAssetFile(name, "Music", MusicExtensions);
}

std::string TVyrgSystem::GetSoundPath(const std::string& name) {
  return FindAssetFile(name, "Sound", SoundExtensions);
}

void TVyrgSystem::PlayMusic(const TVyrMusic& music, bool force) {
  // After a fade or a stop the same name has to start again, hence the test of MusicStopped.
  // Otherwise an equal name lets the piece run on.
  if (force || MusicStopped || music.Name != CurrentMusic.Name) {
    if (music.Name == kOff) {
      golvin::StopMusic();
    } else {
      golvin::PlayMusic(GetMusicPath(music.Name).c_str());
      golvin::FadeInMusic(music.FadeIn);
    }
  }
  // Outside the branch, so a call with the playing piece and another volume changes the volume
  // without a restart.
  SetMusicVolume(music.Volume);
  SetMusicTempo(music.Tempo);
  SetMusicBalance(music.Balance);
  // Silence is recorded like a piece: after "(OFF)" the current name is "(OFF)" and MusicStopped
  // is false, so the next real piece differs by name and starts.
  CurrentMusic = music;
  MusicStopped = false;
  // Loading the piece may have taken frames: the game must not hurry to catch up.
  if (GameDraw) GameDraw->ResetTiming();
}

void TVyrgSystem::FadeOutMusic(int32_t ms) {
  if (MusicStopped) return;
  golvin::FadeOutMusic(ms);
  // Set when the fade begins, not when it ends. A second fade is therefore ignored, and playing
  // the same piece during the fade starts it afresh. CurrentMusic still names the faded piece.
  MusicStopped = true;
}

void TVyrgSystem::StopMusic() {
  // The namespace prefix is essential: an unqualified call would find this method and recurse.
  // Unlike the fade, this runs even when MusicStopped is set, so it can also cut short a fade
  // under way.
  golvin::StopMusic();
  MusicStopped = true;
}

void TVyrgSystem::PlaySound(const TVyrSound& sound) {
  if (sound.Name == kOff) return;
  golvin::PlaySound(GetSoundPath(sound.Name).c_str(), sound.Volume, sound.Tempo, sound.Balance);
}

// ---- Overrides -------------------------------------------------------------------------------

const TVyrMusic& TVyrgSystem::GetTitleMusic() const { return OverOrData(TitleMusic, Db().TitleMusic); }
const TVyrMusic& TVyrgSystem::GetBattleMusic() const { return OverOrData(BattleMusic, Db().BattleMusic); }
const TVyrMusic& TVyrgSystem::GetVictoryMusic() const { return OverOrData(VictoryMusic, Db().VictoryMusic); }
const TVyrMusic& TVyrgSystem::GetInnMusic() const { return OverOrData(InnMusic, Db().InnMusic); }
const TVyrMusic& TVyrgSystem::GetBoatMusic() const { return OverOrData(BoatMusic, Db().BoatMusic); }
const TVyrMusic& TVyrgSystem::GetShipMusic() const { return OverOrData(ShipMusic, Db().ShipMusic); }
const TVyrMusic& TVyrgSystem::GetAirshipMusic() const { return OverOrData(AirshipMusic, Db().AirshipMusic); }
const TVyrMusic& TVyrgSystem::GetGameOverMusic() const { return OverOrData(GameOverMusic, Db().GameOverMusic); }

const TVyrSound& TVyrgSystem::GetCursorSound() const { return OverOrData(CursorSound, Db().CursorSound); }
const TVyrSound& TVyrgSystem::GetDecisionSound() const { return OverOrData(DecisionSound, Db().DecisionSound); }
const TVyrSound& TVyrgSystem::GetCancelSound() const { return OverOrData(CancelSound, Db().CancelSound); }
const TVyrSound& TVyrgSystem::GetBuzzerSound() const { return OverOrData(BuzzerSound, Db().BuzzerSound); }
const TVyrSound& TVyrgSystem::GetBattleStartSound() const {
  return OverOrData(BattleStartSound, Db().BattleStartSound);
}
const TVyrSound& TVyrgSystem::GetEscapeSound() const { return OverOrData(EscapeSound, Db().EscapeSound); }
const TVyrSound& TVyrgSystem::GetEnemyAttackSound() const {
  return OverOrData(EnemyAttackSound, Db().EnemyAttackSound);
}
// The database spells this field EnemyDamagedSound, and likewise ActorDamagedSound below.
const TVyrSound& TVyrgSystem::GetEnemyDamageSound() const {
  return OverOrData(EnemyDamageSound, Db().EnemyDamagedSound);
}
const TVyrSound& TVyrgSystem::GetActorDamageSound() const {
  return OverOrData(ActorDamageSound, Db().ActorDamagedSound);
}
const TVyrSound& TVyrgSystem::GetEvasionSound() const { return OverOrData(EvasionSound, Db().EvasionSound); }
const TVyrSound& TVyrgSystem::GetEnemyDeathSound() const {
  return OverOrData(EnemyDeathSound, Db().EnemyDeathSound);
}
const TVyrSound& TVyrgSystem::GetItemUseSound() const { return OverOrData(ItemUseSound, Db().ItemUseSound); }

uint8_t TVyrgSystem::GetTeleportEraseTransition() const {
  return TransitionOrData(TeleportErase, Db().TeleportErase);
}
uint8_t TVyrgSystem::GetTeleportShowTransition() const {
  return TransitionOrData(TeleportShow, Db().TeleportShow);
}
uint8_t TVyrgSystem::GetBattleStartEraseTransition() const {
  return TransitionOrData(BattleStartErase, Db().BattleStartErase);
}
uint8_t TVyrgSystem::GetBattleStartShowTransition() const {
  return TransitionOrData(BattleStartShow, Db().BattleStartShow);
}
uint8_t TVyrgSystem::GetBattleEndEraseTransition() const {
  return TransitionOrData(BattleEndErase, Db().BattleEndErase);
}
uint8_t TVyrgSystem::GetBattleEndShowTransition() const {
  return TransitionOrData(BattleEndShow, Db().BattleEndShow);
}

// This name also decides for the wallpaper mode and the font, so the three are overridden together
// or not at all.
const std::string& TVyrgSystem::GetSystemGraphicName() const {
  return SystemGraphicName.empty() ? Db().SystemName : SystemGraphicName;
}
// The mode and the font go with the override's picture.
int32_t TVyrgSystem::GetWallpaperMode() const {
  return SystemGraphicName.empty() ? Db().WallpaperMode : WallpaperMode;
}
int32_t TVyrgSystem::GetFontKind() const {
  return SystemGraphicName.empty() ? Db().FontKind : FontKind;
}
const std::string& TVyrgSystem::GetSystem2GraphicName() const { return Db().System2Name; }

// Each setter has to name the same override and database record as its getter; otherwise a value
// would be compared with one default and read back against another.
void TVyrgSystem::SetBattleMusic(const TVyrMusic& m) { SetOverride(BattleMusic, Db().BattleMusic, m); }
void TVyrgSystem::SetVictoryMusic(const TVyrMusic& m) { SetOverride(VictoryMusic, Db().VictoryMusic, m); }
void TVyrgSystem::SetInnMusic(const TVyrMusic& m) { SetOverride(InnMusic, Db().InnMusic, m); }
void TVyrgSystem::SetBoatMusic(const TVyrMusic& m) { SetOverride(BoatMusic, Db().BoatMusic, m); }
void TVyrgSystem::SetShipMusic(const TVyrMusic& m) { SetOverride(ShipMusic, Db().ShipMusic, m); }
void TVyrgSystem::SetAirshipMusic(const TVyrMusic& m) { SetOverride(AirshipMusic, Db().AirshipMusic, m); }
void TVyrgSystem::SetGameOverMusic(const TVyrMusic& m) { SetOverride(GameOverMusic, Db().GameOverMusic, m); }

// The slot number has to match the case in MenuSound that returns this sound, because the new
// reservation is looked up there and not taken from the argument.
void TVyrgSystem::SetCursorSound(const TVyrSound& s) { SetMenuSound(0, CursorSound, Db().CursorSound, s); }
void TVyrgSystem::SetDecisionSound(const TVyrSound& s) { SetMenuSound(1, DecisionSound, Db().DecisionSound, s); }
void TVyrgSystem::SetCancelSound(const TVyrSound& s) { SetMenuSound(2, CancelSound, Db().CancelSound, s); }
void TVyrgSystem::SetBuzzerSound(const TVyrSound& s) { SetMenuSound(3, BuzzerSound, Db().BuzzerSound, s); }
void TVyrgSystem::SetBattleStartSound(const TVyrSound& s) {
  SetOverride(BattleStartSound, Db().BattleStartSound, s);
}
void TVyrgSystem::SetEscapeSound(const TVyrSound& s) { SetOverride(EscapeSound, Db().EscapeSound, s); }
void TVyrgSystem::SetEnemyAttackSound(const TVyrSound& s) {
  SetOverride(EnemyAttackSound, Db().EnemyAttackSound, s);
}
void TVyrgSystem::SetEnemyDamageSound(const TVyrSound& s) {
  SetOverride(EnemyDamageSound, Db().EnemyDamagedSound, s);
}
void TVyrgSystem::SetActorDamageSound(const TVyrSound& s) {
  SetOverride(ActorDamageSound, Db().ActorDamagedSound, s);
}
void TVyrgSystem::SetEvasionSound(const TVyrSound& s) { SetOverride(EvasionSound, Db().EvasionSound, s); }
void TVyrgSystem::SetEnemyDeathSound(const TVyrSound& s) {
  SetOverride(EnemyDeathSound, Db().EnemyDeathSound, s);
}
void TVyrgSystem::SetItemUseSound(const TVyrSound& s) { SetOverride(ItemUseSound, Db().ItemUseSound, s); }

// Transitions keep no reservation and no file, so storing the byte is all there is to do.
void TVyrgSystem::SetTeleportEraseTransition(uint8_t v) { SetTransition(TeleportErase, Db().TeleportErase, v); }
void TVyrgSystem::SetTeleportShowTransition(uint8_t v) { SetTransition(TeleportShow, Db().TeleportShow, v); }
void TVyrgSystem::SetBattleStartEraseTransition(uint8_t v) {
  SetTransition(BattleStartErase, Db().BattleStartErase, v);
}
void TVyrgSystem::SetBattleStartShowTransition(uint8_t v) {
  SetTransition(BattleStartShow, Db().BattleStartShow, v);
}
void TVyrgSystem::SetBattleEndEraseTransition(uint8_t v) {
  SetTransition(BattleEndErase, Db().BattleEndErase, v);
}
void TVyrgSystem::SetBattleEndShowTransition(uint8_t v) {
  SetTransition(BattleEndShow, Db().BattleEndShow, v);
}

void TVyrgSystem::SetSystemGraphic(const std::string& name, int32_t wallpaperMode, int32_t fontKind) {
  const TVyrSystem& db = Db();
  // One difference is enough to store all three. The database's picture with another font is kept
  // under its own name, since an empty name would make GetFontKind ignore the font.
  if (name != db.SystemName || wallpaperMode != db.WallpaperMode || fontKind != db.FontKind) {
    SystemGraphicName = name;
    WallpaperMode = wallpaperMode;
    FontKind = fontKind;
  } else {
    SystemGraphicName.clear();
    WallpaperMode = 0;
    FontKind = 0;
  }
  // Needed in both branches, as clearing an override changes the effective picture too.
  RebuildSystemGraphic();
}

// Works from the getters, so it shows overrides and defaults alike and has to run after any change
// to the name, mode or font. The board is fetched anew from GameDraw, and the previous one is kept
// while there is no GameDraw.
void TVyrgSystem::RebuildSystemGraphic() {
  const TVyrSystem& db = Db();
  // The system graphic of the older edition has no second picture and no frame and loads the
  // first name only.
  SystemGraphic->Board = GameDraw ? GameDraw->Board.get() : SystemGraphic->Board;
  // The frame picture is named only when ShowFrame is exactly 1; any other value passes an empty
  // name.
  SystemGraphic->LoadGraphics(GetSystemGraphicName(), GetSystem2GraphicName(),
                              db.ShowFrame == 1 ? db.FrameName : std::string());
  SystemGraphic->WallpaperMode = GetWallpaperMode();
  SystemGraphic->SetFontStyle(GetFontKind());
}

// ---- Menu sounds -----------------------------------------------------------------------------

const TVyrSound& TVyrgSystem::MenuSound(int slot) const {
  // Goes through the getters, so a slot follows the override or the database, whichever is in
  // force. Slot 3 is served by the default case.
  switch (slot) {
    case 0: return GetCursorSound();
    case 1: return GetDecisionSound();
    case 2: return GetCancelSound();
    default: return GetBuzzerSound();
  }
}

void TVyrgSystem::ReserveMenuSound(int slot) {
  // The path is stored because the sound may have changed by the time of the release, which must
  // name the file that was reserved. The old path is overwritten here, so a slot in use has to be
  // released first.
  reserved_[slot] = GetSoundPath(MenuSound(slot).Name);
  ReserveSound(reserved_[slot].c_str());
}

// The facade keeps one reservation a file: a file that another menu sound still uses stays.
void TVyrgSystem::ReleaseMenuSound(int slot) {
  std::string file = std::move(reserved_[slot]);
  // Emptied before the search below, or the slot would find its own file and never release it.
  reserved_[slot].clear();
  if (file.empty()) return;
  // If slots 0 and 1 use the same file, releasing slot 0 finds it in slot 1 and keeps the
  // reservation; releasing slot 1 then finds no other user and gives it up.
  if (std::find(reserved_.begin(), reserved_.end(), file) != reserved_.end()) return;
  ReleaseSound(file.c_str());
}

void TVyrgSystem::SetMenuSound(int slot, TVyrSound& over, const TVyrSound& data,
                               const TVyrSound& sound) {
  // The order matters: the release uses the old path, and the reservation reads the sound back
  // through its getter, so the override has to be set between them. Going back to the database's
  // sound thus reserves the database's file.
  ReleaseMenuSound(slot);
  SetOverride(over, data, sound);
  ReserveMenuSound(slot);
}

void TVyrgSystem::ReserveSystemSounds() {
  // Releases nothing itself; Clear empties the slots before it comes here.
  for (int slot = 0; slot < 4; ++slot) ReserveMenuSound(slot);
}

// ---- Face ------------------------------------------------------------------------------------

bool TVyrgSystem::IsFaceShown() const { return !FaceName.empty() && MessageFaceOn; }

void TVyrgSystem::LoadFaceSheet() {
  // Without a name the sheet is emptied, so the face shown before does not linger.
  if (FaceName.empty()) {
    FaceSheet.Clear();
    return;
  }
  // A cell outside the 4 x 4 grid reads what little of the file lies there: usually nothing.
  const int64_t x = static_cast<int64_t>(FaceIndex % 4) * kFaceSize;
  // The grid is counted by rows: face 6 lies in column 2, row 1, so its cell starts at x 96, y 48.
  const int64_t y = static_cast<int64_t>(FaceIndex / 4) * kFaceSize;
  const auto clampToInt = [](int64_t v) {
    // A huge FaceIndex gives a y beyond 32 bits, which is why the products are 64-bit. Clamping to
    // half the range leaves room to add the cell size without overflow.
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
  };
  FaceSheet.LoadFromFileAt(FindAssetFile(FaceName, "FaceSet", PictureExtensions),
                           Point{clampToInt(x), clampToInt(y)}, true);
  // Mirrored after loading, as the load brings the picture in unflipped. Every call reads the file
  // again, so repeated calls do not turn the face back and forth.
  if (FaceFlipped) FaceSheet.MirrorHorizontal();
}

}  // namespace golvin
