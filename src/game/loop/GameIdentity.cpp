#include "loop/GameIdentity.h"

#include "BuildInfo.h"

engine::AppIdentity GameIdentity() {
    engine::AppIdentity identity;
    identity.name = "timber-isles";
    identity.version = TIMBER_VERSION;
    // The world document ships in every content folder and nowhere else.
    identity.contentMarker = "GameConfig.dat";
    identity.sourceContentDirectory = TIMBER_SOURCE_CONTENT_DIR;
    return identity;
}
