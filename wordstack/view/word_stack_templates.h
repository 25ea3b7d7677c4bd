// The display templates of the word-stack screen, registered by name with the asset archive.
#pragma once

namespace wg {

// Safe to call more than once.
void RegisterWordStackTemplates();

}  // namespace wg
