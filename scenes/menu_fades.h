#pragma once
// The menu screen's fades (step 20) for the windows that change member in place; nothing while
// no menu scene exists.
namespace golvin {

void MenuFadeOut();
void MenuFadeIn();

}  // namespace golvin
