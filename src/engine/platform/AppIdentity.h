#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Who the application is, as the platform needs to know it: the game hands this over at start,
// so the engine itself names no game.
struct AppIdentity {
    // Names the data folder, the log file ("<name>.log") and the installed content folder
    // ("share/<name>").
    std::string name;
    std::string version;
    // A file that only the content folder holds, by which an installed content folder is found.
    std::string contentMarker;
    // The content folder of the source tree, for runs from a build folder.
    std::filesystem::path sourceContentDirectory;
};

} // namespace engine
