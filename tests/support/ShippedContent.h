#pragma once
// A test fixture whose player reads the client's shipped resources folder.

#include "content/Content.h"
#include "engine/runtime/Player.h"

namespace testing_support {

template <class Base>
class WithShippedContent : public Base {
 protected:
  engine::PlayerOptions Options() override {
    engine::PlayerOptions options = Base::Options();
    options.resourcesFolder = content::ResourcesFolder();
    return options;
  }
};

}  // namespace testing_support
