// The database loader on arbitrary bytes, in both editions: it either loads or raises the read
// error; nothing else may escape, crash or read out of bounds.
#include <cstddef>
#include <cstdint>

#include "data/edition.h"
#include "data/vyr_data_base.h"
#include "platform/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace golvin;
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    TEditionScope scope(*edition);
    TVyrDataBase database;
    TReadStream stream(data, size);
    try {
      database.LoadFromStream(stream);
    } catch (const EReadError&) {
    }
  }
  return 0;
}
