#pragma once
// The main menu's loot-box slot controller (economy/slots).
#include "economy/slots/LootboxSlotsController.h"
