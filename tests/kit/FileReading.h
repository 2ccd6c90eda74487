// A whole file read as another program reads it: shared for reading and writing, so that a
// file Kadrel is still writing can be read too.
#pragma once

#include <optional>
#include <string>

namespace testkit {

// The file's bytes; none when it cannot be opened or read.
std::optional<std::string> FileBytes(const std::string& path);

// The file's bytes, or a text that says why it cannot be read (for a failure message).
std::string FileContents(const std::string& path);

}  // namespace testkit
