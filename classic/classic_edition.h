#pragma once
// The older edition's own classes, registered once before a run of that edition: the program,
// the harness and the tests all make the same game this way.
namespace golvin {

void RegisterClassicEdition();

}  // namespace golvin
