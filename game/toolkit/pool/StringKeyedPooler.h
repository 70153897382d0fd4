// A keyed pool with text caller keys.
#pragma once

#include <string>

#include "game/toolkit/pool/KeyedPooler.h"

class StringKeyedPooler : public KeyedPooler<std::string> {};
