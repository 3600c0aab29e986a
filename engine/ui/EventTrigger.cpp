#include "engine/ui/EventTrigger.h"

namespace engine {

UIEvent<BaseEventData&>& EventTrigger::Add(EventTriggerType type) {
  triggers.push_back(Entry{type, {}});
  return triggers.back().callback;
}

void EventTrigger::Raise(EventTriggerType type, BaseEventData& data) {
  // A callback may add entries: walk by index over the entries that were there.
  const std::size_t count = triggers.size();
  for (std::size_t i = 0; i < count && i < triggers.size(); ++i) {
    if (triggers[i].eventID != type) continue;
    const UIEvent<BaseEventData&> callback = triggers[i].callback;
    callback.Invoke(data);
  }
}

}  // namespace engine
