/*
 * Finds a member's place by a linear search and pages from it to a neighbour.
 */
#include "scenes/party_members.h"

#include "game/vyrg_party_info.h"

namespace golvin {

int32_t PartyIndexOf(int32_t actorId) {
  const int32_t members = GamePartyInfo->MemberCount;
  for (int32_t i = 0; i < members; ++i)
    if (GamePartyInfo->GetMemberId(i) == actorId) return i;
  return 0;
}

int32_t NextMemberId(int32_t actorId, int32_t step) {
  const int32_t members = GamePartyInfo->MemberCount;
  // An empty party would make the remainder below divide by zero.
  if (members < 1) return actorId;
  // Adding members before the second remainder brings a negative step back into range: with 4
  // members, position 0 and step -1 give (-1 + 4) % 4 = 3.
  return GamePartyInfo->GetMemberId(((PartyIndexOf(actorId) + step) % members + members) % members);
}

}  // namespace golvin
