// Where the program's resources (pictures, fonts, sounds, tables) are: the folder given on the
// command line, $BLOCKGAME_RESOURCES, the install layout beside the executable, or the build
// folder's resources for a program that runs from its build tree.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

struct ResourcePlaces {
    std::filesystem::path option;       // --resources (empty: not given)
    std::filesystem::path environment;  // $BLOCKGAME_RESOURCES (empty: not set)
    std::filesystem::path executable;   // the running program (empty: unknown)
    // The build tree: its program's folder and its resource folder. Only a program in that
    // very folder uses those resources, so an installed or copied program never reaches into
    // a build tree that may have moved or changed.
    std::filesystem::path buildProgramDir;
    std::filesystem::path buildResources;
};

struct ResourceSearch {
    std::filesystem::path found;       // empty when no place holds the resources
    std::vector<std::string> tried;    // every place looked at, in order, for the message
    std::filesystem::path executable;  // the program the search was for
};

// The first place that holds the resources. A folder given by the option or the environment is
// the only one tried: a choice that is wrong is reported, not quietly replaced.
ResourceSearch findResources(const ResourcePlaces& places);

// The places of this process: /proc/self/exe and the build's own folders.
ResourcePlaces resourcePlaces(const std::filesystem::path& option);

// "blockgame: no resource folder found; looked in A, B" for the error line.
std::string missingResourcesMessage(const ResourceSearch& search);

}  // namespace desktop
