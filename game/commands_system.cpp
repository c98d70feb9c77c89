// Places and vehicles, the screen, pictures, walkers and waits, music, sounds and movies, the live
// map, permissions, system settings and the scene calls. Each handler hands its parameters to the
// object that owns the state; what it clamps or waits for itself is here.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/game_folder.h"
#include "data/vyr_animation.h"
#include "game/script_operands.h"
#include "game/script_world.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_character.h"
#include "game/vyrg_map.h"
#include "game/vyrg_party.h"
#include "game/vyrg_picture.h"
#include "game/vyrg_screen.h"
#include "game/vyrg_ship.h"
#include "game/vyrg_system.h"
#include "game/vyrg_teleport.h"
#include "media/melvane.h"
#include "media/nimbra_draw.h"

namespace golvin {

namespace {

// A direction parameter 1 up, 2 right, 3 down, 4 left as a walker direction, the facing
// following it; 0 or any other value leaves both.
void TurnWalker(TVyrgCharacter& c, int32_t direction) {
  if (direction < 1 || direction > 4) return;
  // Parameters count from 1 and walker directions from 0, so 3 (down) is stored as 2. It must be
  // set before the next call, which derives the facing from it.
  c.Direction = static_cast<uint8_t>(direction - 1);
  c.DirectionToFacing();
}

// Events take map 0 when placed; the hero and the vehicles keep their own map (map 0 would send
// the hero to load a map that does not exist).
int32_t PlaceMapOf(int32_t code, const TVyrgCharacter& c) { return code >= 10001 && code <= 10004 ? c.MapID : 0; }

// Also true for classes derived from TVyrgRegularScripter. TransferTo and CmdSetVehiclePlace use
// this to decide whether a map change may happen now or must be put off.
bool IsParallel(const TVyrgBaseScripter& s) { return dynamic_cast<const TVyrgRegularScripter*>(&s) != nullptr; }

// A music record from the line: the file is its string, fade-in, volume, tempo and balance the
// four parameters from first.
TVyrMusic MusicOfLine(const TVyrEventScriptLine& line, int32_t first) {
  // Playing music passes first = 0. Changing a system piece passes 1, because parameter 0 is then
  // the index of the piece.
  TVyrMusic music;
  music.Name = line.Text;
  music.FadeIn = line.GetParam(first);
  music.Volume = line.GetParam(first + 1);
  music.Tempo = line.GetParam(first + 2);
  music.Balance = line.GetParam(first + 3);
  return music;
}

// A sound record: volume, tempo and balance from first.
TVyrSound SoundOfLine(const TVyrEventScriptLine& line, int32_t first) {
  TVyrSound sound;
  sound.Name = line.Text;
  // A sound has no fade-in, so volume comes straight at first, one place earlier than in a music
  // record.
  sound.Volume = line.GetParam(first);
  sound.Tempo = line.GetParam(first + 1);
  sound.Balance = line.GetParam(first + 2);
  return sound;
}

// The system state's setter chosen by index; an index outside the table sets nothing.
template <class Value, size_t N>
void SetByIndex(void (TVyrgSystem::*const (&setters)[N])(Value), int32_t which, Value value) {
  // The sign is tested before the cast, since a negative index would become a huge size_t.
  // GameSystem is used unchecked further down, so callers must have tested it for null.
  if (which < 0 || static_cast<size_t>(which) >= N) return;
  // Taken out first: a call straight through the indexed member pointer trips GCC's bounds
  // instrumentation with an index it made up itself.
  const auto setter = setters[which];
  (GameSystem->*setter)(value);
}

}  // namespace

// The transfer of 10810 and 10830: a parallel interpreter only requests it; the others have it
// carried out at once, and a new map leaves this interpreter's frames without their event.
void TVyrgBaseScripter::TransferTo(int32_t map, int32_t x, int32_t y, int32_t direction) {
  TScriptWorld& w = ScriptWorld();
  // The request is only recorded here, so the map and the frames of this interpreter stay as they
  // are for now.
  if (IsParallel(*this)) {
    w.RequestTeleport(map, x, y, direction);
    return;
  }
  // Must be asked before ProcessTeleport, which moves the hero; afterwards the two maps would
  // compare equal and the frames would keep their old event IDs.
  const bool mapChanges = map != w.HeroMapID();
  w.ProcessTeleport(map, x, y, direction);
  if (!mapChanges) return;
  // All frames are cleared, callers as well as the running one, because event IDs belong to the
  // map that was left and could name a different event on the new one.
  for (int32_t i = 0; i < Frames.Count(); ++i) Frames.ItemByIndex(i).EventID = 0;
}

void TVyrgBaseScripter::CmdMemorizePlace(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // Without a hero the three variables keep their old values instead of being set to 0.
  if (!GameParty) return;
  TScriptWorld& w = ScriptWorld();
  w.SetVariable(line.GetParam(0), GameParty->MapID);
  w.SetVariable(line.GetParam(1), GameParty->X);
  w.SetVariable(line.GetParam(2), GameParty->Y);
}

void TVyrgBaseScripter::CmdTeleportToMemorized(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  TScriptWorld& w = ScriptWorld();
  // Parameters 0 to 2 name variables for map, X and Y, in the same order as CmdMemorizePlace fills
  // them, so the same three IDs serve both commands. Only the direction is a plain value.
  TransferTo(w.Variable(line.GetParam(0)), w.Variable(line.GetParam(1)), w.Variable(line.GetParam(2)),
             line.GetParam(3));
}

void TVyrgBaseScripter::CmdRideVehicle(TVyrgScriptData&, const TVyrEventScriptLine&) {
  if (GameParty) GameParty->BoardOrLeaveVehicle();
}

void TVyrgBaseScripter::CmdSetVehiclePlace(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // The line counts vehicles from 0 and the game from 1, so 0 to 2 become kinds 1 to 3; anything
  // else is ignored.
  const int32_t kind = line.GetParam(0) + 1;
  if (kind < 1 || kind > 3) return;
  TVyrgCharacter* walker = VehicleOfKind(kind);
  // The hero carries the vehicle it rides (onto another map, which then loads).
  if (GameParty && GameParty->Riding && GameParty->VehicleKind == kind) walker = GameParty;
  if (!walker) return;
  // Parameter 1 says how the map, X and Y in parameters 2 to 4 are to be read.
  const int32_t map = PositionValue(line, 1, 2);
  const int32_t x = PositionValue(line, 1, 3);
  const int32_t y = PositionValue(line, 1, 4);
  // A direction is taken only when the place is given as constants and the line is long enough to
  // hold one. Otherwise it is 0, which TurnWalker ignores.
  const int32_t direction = line.GetParam(1) == 0 && line.ParamCount() >= 6 ? line.GetParam(5) : 0;
  // Another map loaded now would free the live events, this parallel interpreter's own among
  // them, while it runs: the field carries the move out at the end of its frame instead, as it
  // does a transfer from a parallel event.
  if (walker == GameParty && map != GameParty->MapID && IsParallel(*this)) {
    ScriptWorld().RequestTeleport(map, x, y, direction);
    return;
  }
  walker->SetPosition(map, x, y);
  TurnWalker(*walker, direction);
}

void TVyrgBaseScripter::CmdSetEventPlace(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  TVyrgCharacter& e = CharacterByCode(line.GetParam(0), frame.EventID);
  // For an ordinary event PlaceMapOf gives 0, while the codes 10001 to 10004 keep the map they are
  // on.
  e.SetPosition(PlaceMapOf(line.GetParam(0), e), PositionValue(line, 1, 2), PositionValue(line, 1, 3));
  // As for vehicles, the direction counts only with a constant place, and here it sits one
  // parameter earlier because there is no map parameter.
  if (line.GetParam(1) == 0 && line.ParamCount() >= 5) TurnWalker(e, line.GetParam(4));
}

void TVyrgBaseScripter::CmdSwapEvents(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  TVyrgCharacter& a = CharacterByCode(line.GetParam(0), frame.EventID);
  TVyrgCharacter& b = CharacterByCode(line.GetParam(1), frame.EventID);
  // A's place is saved before a moves. Reading it afterwards would give b its own square back, and
  // both would end up in one place.
  const int32_t ax = a.X, ay = a.Y;
  a.SetPosition(PlaceMapOf(line.GetParam(0), a), b.X, b.Y);
  b.SetPosition(PlaceMapOf(line.GetParam(1), b), ax, ay);
}

void TVyrgBaseScripter::CmdGetTerrainID(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  const int32_t x = PositionValue(line, 0, 1);
  const int32_t y = PositionValue(line, 0, 2);
  // The square's lower-layer tile is found first and then its terrain. Without a map the variable
  // is still written, with 0, so the script does not go on with an old result.
  ScriptWorld().SetVariable(line.GetParam(3), GameMap ? GameMap->TerrainOf(GameMap->GetLowerTile(x, y)) : 0);
}

void TVyrgBaseScripter::CmdGetEventID(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  const int32_t x = PositionValue(line, 0, 1);
  const int32_t y = PositionValue(line, 0, 2);
  // The coordinates are read as in CmdGetTerrainID, and here too the variable gets 0 when there is
  // no map.
  ScriptWorld().SetVariable(line.GetParam(3), GameMap ? GameMap->GetEventIdAt(x, y) : 0);
}

void TVyrgBaseScripter::CmdEraseScreen(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  TScriptWorld& w = ScriptWorld();
  w.HideWindow();
  // The window is hidden in any case, but a screen already erased does not run the transition a
  // second time.
  if (w.ScreenErased()) return;
  const int32_t type = line.GetParam(0);
  // A negative type asks for the transition set in the system for teleports; 0 and above name one
  // directly. With no system object the fallback is 0.
  w.RunScreenTransition(false, type >= 0 ? type : (GameSystem ? GameSystem->GetTeleportEraseTransition() : 0));
}

void TVyrgBaseScripter::CmdShowScreen(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  TScriptWorld& w = ScriptWorld();
  w.HideWindow();
  const int32_t type = line.GetParam(0);
  // The type is chosen as in CmdEraseScreen, but with the show transition as the default. This
  // runs whether or not the screen was erased before.
  w.RunScreenTransition(true, type >= 0 ? type : (GameSystem ? GameSystem->GetTeleportShowTransition() : 0));
}

void TVyrgBaseScripter::CmdTintScreen(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  const int32_t frames = TenthsToFrames(line.GetParam(4));
  if (GameScreen) GameScreen->SetTint(line.GetParam(0), line.GetParam(1), line.GetParam(2), line.GetParam(3), frames);
  // The wait is made from the same frame count as the tint, so the two lengths agree. It applies
  // even when there is no screen object.
  if (line.GetParam(5) != 0) WaitCounter = WaitFrames(frames);
}

void TVyrgBaseScripter::CmdFlashScreen(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  const int32_t frames = TenthsToFrames(line.GetParam(4));
  const int32_t mode = line.GetParam(6);
  // Mode 0 flashes once, 1 repeats and 2 stops the flash. Any other mode does nothing and sets no
  // wait.
  if (mode == 0 || mode == 1) {
    if (GameScreen)
      GameScreen->Flash(line.GetParam(0), line.GetParam(1), line.GetParam(2), line.GetParam(3), frames, mode);
    // A repeating flash never waits.
    if (mode == 0 && line.GetParam(5) != 0) WaitCounter = WaitFrames(frames);
  } else if (mode == 2 && GameScreen) {
    GameScreen->StopFlash();
  }
}

void TVyrgBaseScripter::CmdShakeScreen(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  const int32_t mode = line.GetParam(4);
  if (mode == 0) {
    const int32_t frames = TenthsToFrames(line.GetParam(2));
    if (GameScreen) GameScreen->Shake(line.GetParam(0), line.GetParam(1), frames, 0);
    // Only the single shake can wait. The endless one leaves the wait parameter unread, as the
    // script would otherwise be held for its whole length.
    if (line.GetParam(3) != 0) WaitCounter = WaitFrames(frames);
  } else if (mode == 1) {
    // The endless shake is one of 65535 frames.
    if (GameScreen) GameScreen->Shake(line.GetParam(0), line.GetParam(1), 65535, 1);
  } else if (mode == 2 && GameScreen) {
    GameScreen->StopShake();
  }
}

void TVyrgBaseScripter::CmdPanScreen(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GameParty) return;
  switch (line.GetParam(0)) {
    // Fixing or freeing the view takes effect at once, so these two cases return before the wait
    // parameter is looked at.
    case 0: GameParty->ViewFollows = false; return;
    case 1: GameParty->ViewFollows = true; return;
    // The pan must be started before the wait below is set, because PanFramesLeft is asked about
    // the movement just begun.
    case 2: GameParty->StartPan(line.GetParam(1), line.GetParam(2), line.GetParam(3)); break;
    case 3: GameParty->ReturnPan(line.GetParam(3)); break;
    default: return;
  }
  // No minimum here: a view already at its target waits no frame.
  if (line.GetParam(4) != 0) WaitCounter = GameParty->PanFramesLeft();
}

void TVyrgBaseScripter::CmdSetWeather(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (GameScreen) GameScreen->SetWeather(line.GetParam(0), line.GetParam(1));
}

void TVyrgBaseScripter::CmdShowMapAnimation(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  // The target is passed on as a code, except 10005, which means the script's own event and is
  // replaced by that event's ID.
  int32_t target = line.GetParam(1);
  if (target == 10005) {
    CharacterByCode(10005, frame.EventID);  // the frame's event must exist
    target = frame.EventID;
  }
  if (!DbAnimations) return;
  const TVyrAnimationItem& animation = DbAnimations->ItemByID(line.GetParam(0));
  if (GameScreen) GameScreen->ShowAnimation(line.GetParam(0), false, target, line.GetParam(3) != 0);
  // Each pattern counts for 2 frames: an animation of 15 patterns holds the script for 30. The
  // product is formed in 64 bits and then cut to int32.
  if (line.GetParam(2) != 0) WaitCounter = ClampToInt32(int64_t{2} * animation.PatternCount());
}

void TVyrgBaseScripter::CmdShowPicture(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GamePictures) return;
  // Lines with at least 16 parameters carry a second value in parameter 14. Shorter ones do not,
  // so parameter 6 is used for both neighbouring arguments.
  const int32_t p = line.ParamCount() >= 16 ? 14 : 6;
  GamePictures->ItemByID(line.GetParam(0))
      .Show(line.Text, PositionValue(line, 1, 2), PositionValue(line, 1, 3), line.GetParam(4) != 0,
            line.GetParam(5), line.GetParam(6), line.GetParam(p), line.GetParam(7) != 0, line.GetParam(8),
            line.GetParam(9), line.GetParam(10), line.GetParam(11), line.GetParam(12), line.GetParam(13));
}

void TVyrgBaseScripter::CmdMovePicture(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GamePictures) return;
  // The same rule as in CmdShowPicture, but a move line keeps its second value in parameter 16 and
  // so needs at least 17 parameters.
  const int32_t p = line.ParamCount() >= 17 ? 16 : 6;
  // The length of the move is given in tenths of a second; the picture and the wait below share
  // the converted count.
  const int32_t frames = TenthsToFrames(line.GetParam(14));
  GamePictures->ItemByID(line.GetParam(0))
      .Move(PositionValue(line, 1, 2), PositionValue(line, 1, 3), line.GetParam(5), line.GetParam(6),
            line.GetParam(p), line.GetParam(8), line.GetParam(9), line.GetParam(10), line.GetParam(11),
            line.GetParam(12), line.GetParam(13), frames);
  if (line.GetParam(15) != 0) WaitCounter = WaitFrames(frames);
}

void TVyrgBaseScripter::CmdErasePicture(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (GamePictures) GamePictures->ItemByID(line.GetParam(0)).Erase();
}

void TVyrgBaseScripter::CmdSetPartyTransparency(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // The sense is reversed: parameter 0 equal to 0 hides the party and any other value shows it.
  if (GameParty) GameParty->SetHidden(line.GetParam(0) == 0);
}

void TVyrgBaseScripter::CmdFlashCharacter(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  TVyrgCharacter& c = CharacterByCode(line.GetParam(0), frame.EventID);
  const int32_t frames = TenthsToFrames(line.GetParam(5));
  c.SetFlash(line.GetParam(1), line.GetParam(2), line.GetParam(3), line.GetParam(4), frames);
  // The script waits only if asked to; otherwise the flash goes on while later commands run.
  if (line.GetParam(6) != 0) WaitCounter = WaitFrames(frames);
}

void TVyrgBaseScripter::CmdSetMoveRoute(TVyrgScriptData& frame, const TVyrEventScriptLine& line) {
  TVyrgCharacter* c = &CharacterByCode(line.GetParam(0), frame.EventID);
  // While the hero rides this vehicle, it is the hero who carries it, so the route must go to the
  // hero to move them both.
  if (GameParty && GameParty->Riding && c == VehicleOfKind(GameParty->VehicleKind)) c = GameParty;
  // The route is every parameter past the fourth, each cut to a byte; a line with four or fewer
  // parameters gives no route.
  std::vector<uint8_t> bytes;
  // The cast keeps the low 8 bits, so 300 becomes 44. Route data starts at index 4 because the
  // first four parameters are the target and the three settings passed along below.
  for (int32_t i = 4; i < line.ParamCount(); ++i) bytes.push_back(static_cast<uint8_t>(line.GetParam(i)));
  c->ForceMoveRoute(bytes.data(), bytes.size(), line.GetParam(1), line.GetParam(2) != 0, line.GetParam(3) != 0);
}

void TVyrgBaseScripter::CmdStopAllMovement(TVyrgScriptData&, const TVyrEventScriptLine&) {
  if (!GameMap) return;
  // The list may hold null entries, which are skipped.
  for (int32_t i = 0; i < GameMap->GetCharacterCount(); ++i)
    if (TVyrgCharacter* c = GameMap->GetCharacter(i)) c->CancelMoveRoute();
}

void TVyrgBaseScripter::CmdWaitForAllMovement(TVyrgScriptData&, const TVyrEventScriptLine&) {
  // Nothing is waited for inside this call; it raises the flag and returns, as the other waiting
  // commands do.
  WaitingForMovement = true;
}

void TVyrgBaseScripter::CmdWait(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // The second parameter is optional. If present and not 0, the command waits for the decision key
  // and the time in parameter 0 is ignored.
  if (line.ParamCount() >= 2 && line.GetParam(1) != 0) {
    WaitingForDecision = true;
    ScriptWorld().TakeInputSnapshot();
    return;
  }
  // The time is in tenths of a second, 6 frames each: 10 gives 60 frames. It is widened before
  // multiplying so that a very large parameter cannot overflow.
  WaitCounter = WaitFrames(int64_t{line.GetParam(0)} * 6);
}

void TVyrgBaseScripter::CmdPlayMusic(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (GameSystem) GameSystem->PlayMusic(MusicOfLine(line, 0), false);
}

void TVyrgBaseScripter::CmdFadeOutMusic(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (GameSystem) GameSystem->FadeOutMusic(line.GetParam(0));
}

void TVyrgBaseScripter::CmdMemorizeMusic(TVyrgScriptData&, const TVyrEventScriptLine&) {
  // The record is copied, so a later change of the current music does not alter what was
  // memorized.
  if (GameSystem) GameSystem->MemorizedMusic.Assign(GameSystem->CurrentMusic);
}

void TVyrgBaseScripter::CmdPlayMemorizedMusic(TVyrgScriptData&, const TVyrEventScriptLine&) {
  if (!GameSystem) return;
  // The fade-in is cleared in the memorized record itself, so it stays 0 for later calls as well.
  GameSystem->MemorizedMusic.FadeIn = 0;
  TVyrMusic music;
  // The music is played from a local copy, so the call does not work on the memorized record
  // directly.
  music.Assign(GameSystem->MemorizedMusic);
  GameSystem->PlayMusic(music, false);
}

void TVyrgBaseScripter::CmdPlaySound(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // This exact text is a command and not a file name: it silences the sounds that are playing.
  if (line.Text == "(OFF)") {
    StopSounds();
    return;
  }
  if (GameSystem) GameSystem->PlaySound(SoundOfLine(line, 0));
}

void TVyrgBaseScripter::CmdPlayMovie(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GameSystem) return;
  // A wave piece would hold the wave channels the movie's sound needs.
  const std::string musicFile = FindAssetFile(GameSystem->CurrentMusic.Name, "Music", MusicExtensions);
  // Only a RIFF file, the wave format, is stopped, and with a fade of 0. Other music, such as
  // MIDI, keeps playing through the movie.
  if (!GameSystem->CurrentMusic.Name.empty() && IsRiffFile(musicFile)) GameSystem->FadeOutMusic(0);
  const int32_t x = PositionValue(line, 0, 1);
  const int32_t y = PositionValue(line, 0, 2);
  const int32_t width = line.GetParam(3);
  const int32_t height = line.GetParam(4);
  // The wave channels are given up only after the music has been dealt with and before the movie
  // starts. From here on each way out must pass through waveBack.
  DoneWave();
  // The channels and the system sounds come back however the movie ends (outside a destructor:
  // a failure of theirs may raise).
  auto waveBack = [] {
    // The channels have to be open again before the system sounds can be reserved on them.
    InitWave();
    GameSystem->ReserveSystemSounds();
  };
  try {
    if (GameDraw) GameDraw->PlayMovie(FindAssetFile(line.Text, "Movie", MovieExtensions), x, y, width, height);
    // Time has passed and keys may have changed while the movie ran, so the input state is taken
    // anew before the script goes on.
    ScriptWorld().TakeInputSnapshot();
  } catch (...) {
    // After a failure the channels are restored and the error is passed on; the music is not
    // started again on this path.
    waveBack();
    throw;
  }
  waveBack();
  // After a normal end only: a stopped wave piece starts again, a MIDI piece goes on.
  TVyrMusic music;
  music.Assign(GameSystem->CurrentMusic);
  // Cleared in the copy only, so the piece resumes without a fade while the current record keeps
  // its own value.
  music.FadeIn = 0;
  GameSystem->PlayMusic(music, false);
}

void TVyrgBaseScripter::CmdChangeTileset(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (GameMap) GameMap->SetChipSet(line.GetParam(0));
}

void TVyrgBaseScripter::CmdChangePanorama(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GameMap) return;
  // Loop and scroll settings are stored before the picture is named at the end, so they are
  // already in place when the new panorama is set.
  GameMap->SetPanoramaHLoop(line.GetParam(0) != 0);
  GameMap->SetPanoramaVLoop(line.GetParam(1) != 0);
  GameMap->SetPanoramaHAutoScroll(line.GetParam(2) != 0);
  GameMap->SetPanoramaHSpeed(line.GetParam(3));
  GameMap->SetPanoramaVAutoScroll(line.GetParam(4) != 0);
  GameMap->SetPanoramaVSpeed(line.GetParam(5));
  GameMap->SetPanorama(line.Text);
}

void TVyrgBaseScripter::CmdChangeEncounterRate(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (GameMap) GameMap->SetEncounterSteps(line.GetParam(0));
}

void TVyrgBaseScripter::CmdSubstituteTile(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (GameMap) GameMap->SubstituteTile(line.GetParam(0), line.GetParam(1), line.GetParam(2));
}

void TVyrgBaseScripter::CmdSetTeleportTarget(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // Map 0 is no teleport target: the list keeps the escape point in its place.
  if (!GameTeleports || line.GetParam(1) == 0) return;
  // Targets are found by map ID: a parameter 0 other than 0 removes the one for that map, and 0
  // sets it. The test for map 0 above covers both, so neither can disturb the escape point.
  if (line.GetParam(0) != 0) GameTeleports->RemoveTarget(line.GetParam(1));
  else
    GameTeleports->SetTarget(line.GetParam(1), line.GetParam(2), line.GetParam(3), line.GetParam(4) != 0,
                             line.GetParam(5));
}

void TVyrgBaseScripter::CmdAllowTeleport(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // This only stores a permission and moves nobody. The escape, save and menu commands work in the
  // same way.
  if (GameSystem) GameSystem->TeleportAllowed = line.GetParam(0) != 0;
}

void TVyrgBaseScripter::CmdSetEscapeTarget(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GameTeleports) return;
  // A reference into the list, so the assignments below change the stored escape point itself and
  // no write-back is needed.
  TVyrgTeleportItem& point = GameTeleports->GetEscapePoint();
  point.MapID = line.GetParam(0);
  point.X = line.GetParam(1);
  point.Y = line.GetParam(2);
  point.SwitchOption = line.GetParam(3) != 0;
  point.SwitchID = line.GetParam(4);
}

void TVyrgBaseScripter::CmdAllowEscape(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (GameSystem) GameSystem->EscapeAllowed = line.GetParam(0) != 0;
}

void TVyrgBaseScripter::CmdAllowSave(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (GameSystem) GameSystem->SaveAllowed = line.GetParam(0) != 0;
}

void TVyrgBaseScripter::CmdAllowMenu(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (GameSystem) GameSystem->MenuAllowed = line.GetParam(0) != 0;
}

void TVyrgBaseScripter::CmdChangeVehicleGraphic(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // Counted as in CmdSetVehiclePlace: 0 to 2 in the line are kinds 1 to 3.
  const int32_t kind = line.GetParam(0) + 1;
  if (kind < 1 || kind > 3) return;
  if (TVyrgShip* ship = VehicleOfKind(kind)) {
    ship->SetGraphicOverride(line.Text, line.GetParam(1));
    // Needed after the override is stored, so that the vehicle takes on the new picture now.
    ship->RefreshGraphic();
  }
}

void TVyrgBaseScripter::CmdChangeSystemMusic(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GameSystem) return;
  // The title music has no setter.
  using Setter = void (TVyrgSystem::*)(const TVyrMusic&);
  // The order is part of the script format, since parameter 0 indexes the table: 0 is battle music
  // and 6 is game over. Moving an entry would change what existing scripts do, and an index of 7
  // sets nothing.
  static constexpr Setter kSetters[] = {
      &TVyrgSystem::SetBattleMusic, &TVyrgSystem::SetVictoryMusic, &TVyrgSystem::SetInnMusic,
      &TVyrgSystem::SetBoatMusic,   &TVyrgSystem::SetShipMusic,    &TVyrgSystem::SetAirshipMusic,
      &TVyrgSystem::SetGameOverMusic};
  // The value type is named explicitly so the record is passed by reference to the setter. Its
  // fields start at parameter 1, after the index.
  SetByIndex<const TVyrMusic&>(kSetters, line.GetParam(0), MusicOfLine(line, 1));
}

void TVyrgBaseScripter::CmdChangeSystemSound(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GameSystem) return;
  using Setter = void (TVyrgSystem::*)(const TVyrSound&);
  // Indexed by parameter 0 like the music table, with valid values 0 to 11, so new entries may
  // only go at the end.
  static constexpr Setter kSetters[] = {
      &TVyrgSystem::SetCursorSound,        &TVyrgSystem::SetDecisionSound,     &TVyrgSystem::SetCancelSound,
      &TVyrgSystem::SetBuzzerSound,        &TVyrgSystem::SetBattleStartSound,  &TVyrgSystem::SetEscapeSound,
      &TVyrgSystem::SetEnemyAttackSound,   &TVyrgSystem::SetEnemyDamageSound,  &TVyrgSystem::SetActorDamageSound,
      &TVyrgSystem::SetEvasionSound,       &TVyrgSystem::SetEnemyDeathSound,   &TVyrgSystem::SetItemUseSound};
  SetByIndex<const TVyrSound&>(kSetters, line.GetParam(0), SoundOfLine(line, 1));
}

void TVyrgBaseScripter::CmdChangeSystemGraphic(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (GameSystem) GameSystem->SetSystemGraphic(line.Text, line.GetParam(0), line.GetParam(1));
}

void TVyrgBaseScripter::CmdChangeTransition(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (!GameSystem) return;
  using Setter = void (TVyrgSystem::*)(uint8_t);
  // The entries come in pairs, erase on even and show on odd indexes: 2 is the erase at the start
  // of a battle. Entries 0 and 1 are the defaults that CmdEraseScreen and CmdShowScreen use for a
  // negative type.
  static constexpr Setter kSetters[] = {
      &TVyrgSystem::SetTeleportEraseTransition,    &TVyrgSystem::SetTeleportShowTransition,
      &TVyrgSystem::SetBattleStartEraseTransition, &TVyrgSystem::SetBattleStartShowTransition,
      &TVyrgSystem::SetBattleEndEraseTransition,   &TVyrgSystem::SetBattleEndShowTransition};
  // The setters take a byte, so only the low 8 bits of parameter 1 are kept.
  SetByIndex<uint8_t>(kSetters, line.GetParam(0), static_cast<uint8_t>(line.GetParam(1)));
}

void TVyrgBaseScripter::CmdOpenSaveMenu(TVyrgScriptData&, const TVyrEventScriptLine&) { ScriptWorld().OpenSaveScreen(); }

void TVyrgBaseScripter::CmdOpenMenu(TVyrgScriptData&, const TVyrEventScriptLine&) {
  // Only the request is stored; the menu does not open inside this call.
  if (GameSystem) GameSystem->SceneRequest = kSceneMenu;
}

void TVyrgBaseScripter::CmdReturnToTitle(TVyrgScriptData&, const TVyrEventScriptLine&) {
  // The system object is preferred for stopping the music, and the media layer is called directly
  // only when there is none.
  if (GameSystem) GameSystem->StopMusic();
  else StopMusic();
  StopSounds();
  // Comes last, after music and sounds have been stopped.
  if (GameDraw) GameDraw->Reset();
}

void TVyrgBaseScripter::CmdTeleport(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  // The direction is an optional fourth parameter; a line without it passes 0.
  TransferTo(line.GetParam(0), line.GetParam(1), line.GetParam(2), line.ParamCount() >= 4 ? line.GetParam(3) : 0);
}

void TVyrgBaseScripter::CmdGameOver(TVyrgScriptData&, const TVyrEventScriptLine&) {
  TScriptWorld& w = ScriptWorld();
  w.PlayGameOverMusic();
  // The scene must be asked for before the next line overwrites the request. Anything other than
  // battle is faded out as the field.
  w.FadeOutScene(w.SceneRequest() == kSceneBattle ? kSceneBattle : kSceneField, 3);
  w.SetSceneRequest(kSceneGameOver);
}

}  // namespace golvin
