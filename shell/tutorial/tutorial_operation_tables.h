// The one registry of operations tutorial data may call, filled from the controllers' own tables.
#pragma once

#include "ui/tutorial/tutorial_operations.h"

namespace wg {

// Built on first use, before any scene exists; the shipped-data check and the tutorial read the same one.
const TutorialOperationRegistry& ShippedTutorialOperations();

}  // namespace wg
