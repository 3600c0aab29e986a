#pragma once
// A fixture whose deterministic clock steps by `Milliseconds` a frame, so paces come out round.

#include "engine/runtime/Player.h"

namespace battle_testing {

template <class Base, int Milliseconds>
class WithFrameStep : public Base {
 protected:
  engine::PlayerOptions Options() override {
    engine::PlayerOptions options = Base::Options();
    options.frameSeconds = Milliseconds / 1000.0;
    return options;
  }
};

}  // namespace battle_testing
