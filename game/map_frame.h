#pragma once
// The walkers' share of a field frame: every character of the map loses its updated-this-frame
// mark, then each is updated in the map's character order (events, hero, boat, ship, airship). A
// walker that another's passability test already updated is skipped. The field scene runs these
// two steps among its others; tools and tests run them alone.
namespace golvin {

void ClearCharacterUpdates();
void UpdateCharacters();
// Both, in that order.
void RunWalkerFrame();

}  // namespace golvin
