#pragma once
// The field frame's share of the interpreter, as the field scene will run it: the window's
// kept-open flag cleared while it closes, the characters' updated marks cleared, the parallel
// common events, the characters, the message window, then the foreground interpreter. Tests run
// it once per frame until the field scene exists.
namespace golvin::test {

void RunFieldFrame();

}  // namespace golvin::test
