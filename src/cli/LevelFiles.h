#pragma once

#include <string>

#include "level/FileState.h"
#include "level/LevelImage.h"
#include "level/SafeFile.h"

namespace tellurin::cli {

// Reads a level file into `level`, whose storage a run over many levels reuses;
// on failure prints "error: cannot open PATH: reason", stores the reason in
// `reason` when given, and returns false. `state` receives what SaveLevel
// needs to notice a change by another program.
bool LoadLevel(const std::string& path, LevelImage& level, std::string* reason = nullptr, FileState* state = nullptr);
// The same without saying anything: the result, and in `message` what LoadLevel would say.
FileResult ReadLevelQuietly(const std::string& path, LevelImage& level, std::string& message);
// Saves a level file safely; on failure prints "error: cannot save PATH: reason".
// With `asRead`, a file changed by another program since then is left alone.
bool SaveLevel(const std::string& path, const LevelImage& level, const FileState* asRead = nullptr,
               OldTail tail = OldTail::Keep);

// Why a write failed, for "cannot save NAME: ...".
std::string WriteFailureText(const FileResult& result);

}  // namespace tellurin::cli
