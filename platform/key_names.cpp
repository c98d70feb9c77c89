/*
 * Translates between key names and virtual-key codes by scanning one list from the top, whichever
 * way the lookup goes. The list is built on the first lookup and stays unchanged afterwards. The
 * first match wins, so the order of the entries decides which name a code with two names gets.
 */
#include "platform/key_names.h"

#include <vector>

#include "platform/ini_file.h"
#include "platform/input_devices.h"

namespace golvin {
namespace {

struct KeyName {
  std::string name;
  int virtualKey;
};

const std::vector<KeyName>& Table() {
  static const std::vector<KeyName> table = [] {
    std::vector<KeyName> t = {
        {"Backspace", vk::Back},      {"Tab", vk::Tab},
        {"Return", vk::Return},       {"Keypad Enter", vk::Return},
        {"Pause", vk::Pause},         {"CapsLock", vk::CapsLock},
        {"Escape", vk::Escape},       {"Space", vk::Space},
        {"PageUp", vk::Prior},        {"PageDown", vk::Next},
        {"End", vk::End},             {"Home", vk::Home},
        {"Left", vk::Left},           {"Up", vk::Up},
        {"Right", vk::Right},         {"Down", vk::Down},
        {"Insert", vk::Insert},       {"Delete", vk::Delete},
        {"Keypad *", vk::Multiply},   {"Keypad +", vk::Add},
        {"Keypad -", vk::Subtract},   {"Keypad .", vk::Decimal},
        {"Keypad /", vk::Divide},     {"Numlock", vk::NumLock},
        {"ScrollLock", vk::ScrollLock}, {"Left Shift", vk::LShift},
        {"Right Shift", vk::RShift},  {"Left Ctrl", vk::LControl},
        {"Right Ctrl", vk::RControl}, {"Left Alt", vk::LMenu},
        {"Right Alt", vk::RMenu},     {";", 0xBA},
        {"=", 0xBB},                  {",", 0xBC},
        {"-", 0xBD},                  {".", 0xBE},
        {"/", 0xBF},                  {"`", 0xC0},
        {"[", 0xDB},                  {"\\", 0xDC},
        {"]", 0xDD},                  {"'", 0xDE},
    };
    for (int i = 0; i < 10; ++i) {
      // The codes run on without gaps, so i = 7 gives "7" with 0x37 and "Keypad 7" with 0x67.
      t.push_back({std::string(1, static_cast<char>('0' + i)), vk::Digit0 + i});
      t.push_back({"Keypad " + std::to_string(i), vk::Numpad0 + i});
    }
    for (int i = 0; i < 26; ++i) t.push_back({std::string(1, static_cast<char>('A' + i)), vk::LetterA + i});
    // Names count from 1, hence the - 1: F12 is 0x70 + 12 - 1 = 0x7B.
    for (int i = 1; i <= 24; ++i) t.push_back({"F" + std::to_string(i), vk::F1 + i - 1});
    return t;
  }();
  return table;
}

}  // namespace

int VirtualKeyFromName(std::string_view name) {
  for (const KeyName& k : Table()) {
    if (EqualsIgnoreAsciiCase(k.name, name)) return k.virtualKey;
  }
  return 0;
}

// Return has two entries, so 0x0D gives "Return" and never "Keypad Enter". The generic Shift, Ctrl
// and Alt codes have no entry and give an empty string.
std::string NameOfVirtualKey(int virtualKey) {
  for (const KeyName& k : Table()) {
    if (k.virtualKey == virtualKey) return k.name;
  }
  return {};
}

}  // namespace golvin
