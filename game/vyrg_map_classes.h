#pragma once
// The classes of the live map, its panorama, the hero and the live events for each edition. The
// older edition's versions live in classic/, which registers them; an edition without its own
// registration uses the shared classes.
#include <cstdint>
#include <memory>

#include "data/catalog_base.h"
#include "data/edition.h"

namespace golvin {

class TVyrgMap;
class TVyrgPanorama;
class TVyrgParty;

struct TVyrgMapClasses {
  std::unique_ptr<TVyrgMap> (*Map)();
  std::unique_ptr<TVyrgPanorama> (*Panorama)();
  std::unique_ptr<TVyrgParty> (*Party)();
  TItemClass Event;
};

// The classes for the active edition.
const TVyrgMapClasses& MapClasses();
// classes is not owned; nullptr returns the edition to the shared classes.
void RegisterMapClasses(const Edition& edition, const TVyrgMapClasses* classes);

}  // namespace golvin
