#pragma once
// Installs a value into a global for the life of the object and puts the old value back on exit,
// also when a test fails by an exception:
//
//   ScopedGlobal folder(GameFolder, dir.string() + "/");
//   ScopedGlobal database(LoadedDataBase, &myDataBase);
//
// ScopedInstall does the same through a setter that answers the value it replaced:
//
//   ScopedInstall world(SetScriptWorld, &myWorld);
#include <utility>

namespace golvin::test {

template <class T>
class ScopedGlobal {
 public:
  ScopedGlobal(T& global, T value) : global_(global), saved_(std::move(global)) {
    global_ = std::move(value);
  }
  ~ScopedGlobal() { global_ = std::move(saved_); }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;

 private:
  T& global_;
  T saved_;
};

template <class T>
class ScopedInstall {
 public:
  ScopedInstall(T* (*set)(T*), T* value) : set_(set), saved_(set(value)) {}
  ~ScopedInstall() { set_(saved_); }
  ScopedInstall(const ScopedInstall&) = delete;
  ScopedInstall& operator=(const ScopedInstall&) = delete;

 private:
  T* (*set_)(T*);
  T* saved_;
};

}  // namespace golvin::test
