/*
 * Passes the arguments through and returns the run's exit code.
 */
#include "harness.h"

int main(int argc, char** argv) { return golvin::HarnessMain(argc, argv); }
