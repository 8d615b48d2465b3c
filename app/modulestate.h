// Releases the program's module state at shut-down, in a fixed order.
#pragma once

void releaseModuleState();
