#pragma once
// Every picture of the sample game, drawn by code or from the pixel maps of the assets folder,
// written into the asset folders of a game folder.
#include <string>

#include "data/edition.h"

namespace golvin::sample {

// gameFolder ends without a slash; assets is assets/sample-game of the source tree.
void WritePictures(const std::string& gameFolder, const std::string& assets, const Edition& edition);

}  // namespace golvin::sample
