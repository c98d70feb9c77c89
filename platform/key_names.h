#pragma once
// Key names as the SDL library spells them ("Return", "Left Shift", "Keypad 2", "F12", "Z") and
// the virtual-key codes they stand for. Both the SDL keyboard and the harness's input scripts go
// through this one table, so a script names keys exactly as a real keyboard reports them.
#include <string>
#include <string_view>

namespace golvin {

// The virtual-key code of a key name (letter case ignored), or 0 for a name the table lacks.
int VirtualKeyFromName(std::string_view name);
// The name of a virtual-key code, empty when it has none.
std::string NameOfVirtualKey(int virtualKey);

}  // namespace golvin
