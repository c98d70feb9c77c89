#include "scenes/vyr_save_file_scene.h"

namespace golvin {

TVyrSaveFileScene* SaveFileScene = nullptr;

}  // namespace golvin
