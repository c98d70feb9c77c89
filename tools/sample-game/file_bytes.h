#pragma once
#include <string>

namespace golvin::sample {

// Writes the bytes to the path (made anew); raises std::runtime_error when it cannot.
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace golvin::sample
