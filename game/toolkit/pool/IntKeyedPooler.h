// A keyed pool with integer caller keys.
#pragma once

#include "game/toolkit/pool/KeyedPooler.h"

class IntKeyedPooler : public KeyedPooler<int> {};
