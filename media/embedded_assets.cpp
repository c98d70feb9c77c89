#include "media/embedded_assets.h"

#include <cstring>

namespace golvin {

// Defined in the source that the build makes from assets/.
extern const uint8_t kAssetExFont[];
extern const size_t kAssetExFontSize;
extern const uint8_t kAssetLogo1[];
extern const size_t kAssetLogo1Size;
extern const uint8_t kAssetLogo[];
extern const size_t kAssetLogoSize;

EmbeddedAsset ExFontAsset() { return {kAssetExFont, kAssetExFontSize}; }

EmbeddedAsset LogoAsset(const Edition& edition) {
  // The newer edition's resource is "LOGO1", the older edition's "LOGO".
  if (std::strcmp(edition.LogoResource, "LOGO") == 0) return {kAssetLogo, kAssetLogoSize};
  return {kAssetLogo1, kAssetLogo1Size};
}

}  // namespace golvin
