/*
 * Chooses the classes of the live map for the active edition: RegisterMapClasses files a class
 * table under an edition's address, and MapClasses returns that table or the shared one.
 */
#include "game/vyrg_map_classes.h"

#include "game/vyrg_event.h"
#include "game/vyrg_map.h"
#include "game/vyrg_panorama.h"
#include "game/vyrg_party.h"

namespace golvin {

namespace {
template <class C>
std::unique_ptr<C> Make() {
  return std::make_unique<C>();
}

const TVyrgMapClasses kSharedClasses{&Make<TVyrgMap>, &Make<TVyrgPanorama>, &Make<TVyrgParty>,
                                     ItemClassOf<TVyrgEventItem>()};

struct TRegistration {
  const Edition* EditionKey = nullptr;
  const TVyrgMapClasses* Classes = nullptr;
};
TRegistration registrations[2];
}  // namespace

const TVyrgMapClasses& MapClasses() {
  for (const TRegistration& r : registrations)
    if (r.EditionKey == &ActiveEdition() && r.Classes) return *r.Classes;
  return kSharedClasses;
}

void RegisterMapClasses(const Edition& edition, const TVyrgMapClasses* classes) {
  // Slots fill from the front and are never freed, so an edition's own slot is met before an empty
  // one. There is room for two editions.
  for (TRegistration& r : registrations) {
    if (r.EditionKey == &edition || !r.EditionKey) {
      r.EditionKey = &edition;
      r.Classes = classes;
      return;
    }
  }
}

}  // namespace golvin
