// JSON text written directly, byte for byte as the JSON library writes it (compact,
// UTF-8 kept, invalid UTF-8 replaced), for files saved often: building the
// library's value tree first costs far more than the text.
#pragma once
#include <string>

namespace engine {

// Appends `s` as a quoted JSON string.
void AppendJsonString(std::string& out, const std::string& s);

}  // namespace engine
