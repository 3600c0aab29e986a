/*
 * Maps the wheel's JSON reply onto two plain structs, the pair nested inside the reply.
 */
#pragma once
// The spin reply: the server's draw (segment, turns, prize) and the spins left after it.

#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/screens/panels/PrizeWheelProtocol.h"

namespace tessivane::panels {

struct WheelPair {
  int32_t first = 0;
  int32_t second = 0;  // the amount of a third-kind prize
};
ENGINE_JSON_RECORD(WheelPair, ENGINE_JSON_FIELD(first, protocol::kWheelExtraFirstMember),
                   ENGINE_JSON_FIELD(second, protocol::kWheelExtraSecondMember))

struct SpinReply {
  bool success = false;
  // Zero-based: the panel multiplies it by the segment angle, so with ten segments index 9 stops
  // at 324 degrees.
  int32_t segmentIndex = 0;
  // A wish and not a guarantee: the panel raises it to its own minimum, so 3 becomes 7 by default.
  int32_t turns = 0;
  std::string prizeKind;
  // Shown for every kind except the third, which uses extra.second.
  int32_t prizeAmount = 0;
  // The panel shows a negative count as 0.
  int32_t spinsLeft = 0;
  WheelPair extra;
};
ENGINE_JSON_RECORD(SpinReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(segmentIndex, protocol::kWheelSegmentIndexMember),
                   ENGINE_JSON_FIELD(turns, protocol::kWheelTurnsMember),
                   ENGINE_JSON_FIELD(prizeKind, protocol::kWheelPrizeKindMember),
                   ENGINE_JSON_FIELD(prizeAmount, protocol::kWheelPrizeAmountMember),
                   ENGINE_JSON_FIELD(spinsLeft, protocol::kWheelSpinsLeftMember),
                   ENGINE_JSON_FIELD(extra, protocol::kWheelExtraMember))

}  // namespace tessivane::panels
