#pragma once
// Where an actor stands in the party, and its neighbour in party order for the screens that
// page through the members with left and right.
#include <cstdint>

namespace golvin {

// The member's position, 0 when the actor is not in the party.
int32_t PartyIndexOf(int32_t actorId);
// The actor id step places on in party order, wrapping.
int32_t NextMemberId(int32_t actorId, int32_t step);

}  // namespace golvin
