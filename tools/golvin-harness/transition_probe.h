#pragma once
// The harness's transition probe: a scene in the title's slot that shows every screen transition
// in turn on the database's title and game-over pictures, notes where each begins, and closes
// the program.
#include <memory>
#include <ostream>

#include "media/nimbra_sheet.h"
#include "scenes/vyr_scene.h"

namespace golvin {

class TTransitionProbe : public TVyrScene {
 public:
  // Lines "W T KIND" go to log: W frame waits ended before the effect, T its type, KIND out,
  // in-dark, in-lit, or "W 0 flash" for the closing flash. Frame i of an effect is what the
  // harness's --snap W+i+1 shows.
  explicit TTransitionProbe(std::ostream& log);
  void Draw() override;
  // Runs the whole probe on its first call, then asks the program to close.
  void Update();

 private:
  void Note(int type, const char* kind);
  std::ostream& log_;
  bool done_ = false;
  TNimbraSheet title_, gameOver_;
  TNimbraSheet* shown_ = &title_;
};

}  // namespace golvin
