#pragma once
// The sandbox's player pictures: a GET of a picture address answers with the user's PNG or JPEG (404 when the
// user has none), and an upload replaces the picture of the session's user. The pictures start as
// the files sandbox/fixtures/core/pictures/<user id>.png.

#include "sandbox/Sandbox.h"

namespace sandbox {

// Registers the routes with the fixture pictures.
void InstallPictureEndpoints(Sandbox& server);

}  // namespace sandbox
