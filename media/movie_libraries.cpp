/*
 * Opens the movie libraries with dlopen and looks up each listed function by name, filling one
 * static table. LoadMovieLibraries does this once and returns the table only if nothing was
 * missing; Av returns the same table without checking, so it must come second.
 */
#include "media/movie_libraries.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace golvin {

namespace {

#define GOLVIN_STRING(x) #x
// The version macro is replaced by its number before GOLVIN_STRING quotes it, which a direct #
// here would prevent.
#define GOLVIN_SONAME(library, major) "lib" #library ".so." GOLVIN_STRING(major)

MovieLibraries libraries;
const MovieLibraries* loaded = nullptr;

// The versions the program was built against; the handles stay open for the program's life.
bool Load() {
  void* avutil = dlopen(GOLVIN_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
  void* avcodec = dlopen(GOLVIN_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
  void* avformat = dlopen(GOLVIN_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
  void* swresample = dlopen(GOLVIN_SONAME(swresample, LIBSWRESAMPLE_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
  void* swscale = dlopen(GOLVIN_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
  if (avutil == nullptr || avcodec == nullptr || avformat == nullptr || swresample == nullptr ||
      swscale == nullptr) {
    return false;
  }
  bool complete = true;
#define GOLVIN_MOVIE_LOOKUP(library, name)                                   \
  libraries.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
  complete = complete && libraries.name != nullptr;
  GOLVIN_MOVIE_FUNCTIONS(GOLVIN_MOVIE_LOOKUP)
#undef GOLVIN_MOVIE_LOOKUP
  return complete;
}

}  // namespace

const MovieLibraries* LoadMovieLibraries() {
  static std::once_flag once;
  // A failed Load returns normally, so call_once counts it as done and does not try again.
  std::call_once(once, [] {
    if (Load()) loaded = &libraries;
  });
  return loaded;
}

const MovieLibraries& Av() { return libraries; }

}  // namespace golvin
