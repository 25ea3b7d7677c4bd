// The display templates of the word-search screen, registered by name with the asset archive.
#pragma once

namespace wg {

// Safe to call more than once.
void RegisterWordSearchTemplates();

}  // namespace wg
