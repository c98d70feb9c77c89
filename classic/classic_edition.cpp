/*
 * Installs the older edition's map classes first, then its field scene maker.
 */
#include "classic/classic_edition.h"

#include "classic/classic_field_scene.h"
#include "classic/classic_map.h"

namespace golvin {

void RegisterClassicEdition() {
  RegisterClassicMapClasses();
  RegisterClassicFieldScene();
}

}  // namespace golvin
