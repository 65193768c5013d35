// The name, version and application id of this build, and the source revision it was built
// from. The values are written by the build (cmake/ProgramVersion.cmake).
#pragma once

#include <string>

namespace desktop {

extern const char* const kProgramName;
extern const char* const kProgramVersion;
// The git revision of the source checkout ("" when the sources were not a checkout).
extern const char* const kProgramRevision;
// The reverse-DNS id of the menu entry, icon and metadata; the window class carries it too, so
// the desktop matches the running window to its entry.
extern const char* const kApplicationId;

// "blockgame 1.0.0 (git 0123abc)" for --version.
std::string versionText();

}  // namespace desktop
