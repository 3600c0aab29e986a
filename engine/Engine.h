#pragma once
// The engine layer as scripts see it.

#include "engine/assets/Resources.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/FindObjects.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
