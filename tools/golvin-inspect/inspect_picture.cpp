#include "tools/golvin-inspect/inspect_picture.h"

namespace golvin {

bool LooksLikePicture(const std::string& firstBytes) {
  return firstBytes.rfind("\x89PNG", 0) == 0 || firstBytes.rfind("XYZ1", 0) == 0 ||
         firstBytes.rfind("BM", 0) == 0;
}

int InspectPicture(const std::string&, std::ostream&, std::ostream& err) {
  err << "pictures are not read yet\n";
  return 1;
}

}  // namespace golvin
