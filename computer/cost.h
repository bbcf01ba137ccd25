// The strategy library's one function, linked by import from libvelmora.so;
// the declaration and the board layout it reads live in the public header.
#pragma once
#include "computer/strategy/velmora_strategy.h"
