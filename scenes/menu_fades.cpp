/*
 * Both fades go to the global menu scene with the same step.
 */
#include "scenes/menu_fades.h"

#include "scenes/vyr_menu_scene.h"

namespace golvin {

void MenuFadeOut() {
  if (MenuScene) MenuScene->FadeOut(20);
}

void MenuFadeIn() {
  if (MenuScene) MenuScene->FadeIn(20);
}

}  // namespace golvin
